/*
 * Plays a parsed script against the engine line by line, feeding it pointer, key and pad input and
 * stepping frames in between so that the game can react. Run hands each line to Execute, which
 * picks the method for the command; these look elements up through probe_ and return an empty
 * string on success or the reason for the failure. The first failure goes to report_ and ends the
 * run, while a quit seen between two lines ends it as a success. Elements are looked up afresh for
 * each command and in each round of a wait, since the frames between may change the screen.
 */
#include "app/PlayScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "app/PlayScriptDevices.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TapTargets.h"

namespace qm {
namespace {

constexpr double DefaultClickUntilGoneSeconds = 120.0;
constexpr double DefaultWaitForSeconds = 30.0;
constexpr double ClickRepeatSeconds = 0.25;
constexpr int DragSteps = 12;

// The whole text must be one finite number: "12px", "inf" and an empty text all give nothing, and
// so does "+1", as from_chars takes no leading plus.
std::optional<double> Number(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string NotFound(const std::string& path) {
    return "no active element '" + path + "'";
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

}  // namespace

bool PlayScriptRunner::Run(const PlayScript& script) {
    for (const PlayScriptLine& line : script.Lines()) {
        if (Quitting()) {
            break;
        }
        if (const std::string failure = Execute(line); !failure.empty()) {
            report_ << "line " << line.number << ": " << line.text << ": " << failure << '\n';
            return false;
        }
    }
    return true;
}

// Either the script's own "quit" or a quit asked of the engine. Each loop that waits checks this,
// as Frames steps nothing once the engine is quitting and the loop might otherwise never end.
bool PlayScriptRunner::Quitting() const {
    return quit_ || engine_.QuitRequested();
}

// A wait ends at its limit or when the game quits; the report says which.
std::string PlayScriptRunner::WhyTheWaitEnded(double seconds) const {
    return Quitting() ? " when the game quit" : " after " + SecondsText(seconds);
}

// Names the commands that wait for pictures first. The "pad" prefix takes in pad-click,
// pad-click-until-gone, pad-click-if and pad-drag too. The expect commands and plain waits are
// left out and run at once.
bool PlayScriptRunner::Acts(const std::string& command) {
    return command == "click" || command == "click-at" || command == "click-if" ||
           command == "click-until-gone" || command == "drag" || command == "key" ||
           command == "screenshot" || command.starts_with("pad") || command == "stick" ||
           command == "focus";
}

// A player acts on what the screen shows, so taps and pictures wait until the pictures asked
// for have arrived (only a paced window draws frames before they have).
std::string PlayScriptRunner::AwaitWholeScreen() {
    const double deadline = engine_.RealtimeSinceStartup() + DefaultWaitForSeconds;
    while (engine_.GetResources().NeededPicturesDecoding()) {
        if (engine_.RealtimeSinceStartup() >= deadline || Quitting()) {
            return "pictures on screen still decoding" + WhyTheWaitEnded(DefaultWaitForSeconds);
        }
        Frames(1);
    }
    return {};
}

std::string PlayScriptRunner::Execute(const PlayScriptLine& line) {
    const std::string& command = line.command;
    if (Acts(command)) {
        if (std::string failure = AwaitWholeScreen(); !failure.empty()) {
            return failure;
        }
    }
    // The parser has checked the argument counts, so the indexes used below exist for each
    // command.
    const auto argument = [&](std::size_t index) -> const std::string& {
        return line.arguments.at(index);
    };
    // The fallback stands in only for an absent argument. One that is present but no number gives
    // nothing, which the caller reports instead of quietly using the default.
    const auto secondsArgument = [&](std::size_t index, double fallback) -> std::optional<double> {
        return line.arguments.size() > index ? Number(argument(index)) : fallback;
    };
    if (command == "click") {
        return Click(argument(0));
    }
    if (command == "click-at") {
        return ClickAt(argument(0), argument(1));
    }
    // An absent element counts as success here, but one that is present and cannot be tapped still
    // fails through Click.
    if (command == "click-if") {
        return probe_.Find(argument(0)) != nullptr ? Click(argument(0)) : std::string();
    }
    if (command == "pad-click") {
        return PadClick(argument(0));
    }
    if (command == "pad-click-if") {
        return probe_.Find(argument(0)) != nullptr ? PadClick(argument(0)) : std::string();
    }
    if (command == "click-until-gone" || command == "pad-click-until-gone" ||
        command == "wait-for") {
        const bool clicking = command != "wait-for";
        const auto seconds =
            secondsArgument(1, clicking ? DefaultClickUntilGoneSeconds : DefaultWaitForSeconds);
        if (!seconds || *seconds < 0.0) {
            return "SECONDS must be a number of seconds";
        }
        if (command == "pad-click-until-gone") {
            return PadClickUntilGone(argument(0), *seconds);
        }
        return clicking ? ClickUntilGone(argument(0), *seconds) : WaitFor(argument(0), *seconds);
    }
    if (command == "drag") {
        return Drag(line);
    }
    if (command == "wait" || command == "frames") {
        const auto amount = Number(argument(0));
        if (!amount || *amount < 0.0) {
            return "expects a non-negative number";
        }
        // Fractions round to the nearest whole frame, halves upwards: `frames 2.5` steps three.
        command == "wait" ? Seconds(*amount) : Frames(std::llround(*amount));
        return {};
    }
    if (command == "key") {
        return PressKey(argument(0));
    }
    if (command == "pad") {
        return PressButton(*PlayScriptDevices::ButtonNamed(argument(0)));
    }
    if (command == "stick") {
        return SetStick(line);
    }
    if (command == "focus") {
        return Focus(argument(0));
    }
    if (command == "pad-drag") {
        return PadDrag(line);
    }
    if (command == "pause" || command == "resume") {
        engine_.SetApplicationPaused(command == "pause");
        Frames(1);
        return {};
    }
    if (command == "expect") {
        return probe_.Find(argument(0)) != nullptr ? std::string() : NotFound(argument(0));
    }
    if (command == "expect-not") {
        return probe_.Find(argument(0)) == nullptr ? std::string()
                                                   : "'" + argument(0) + "' is there";
    }
    if (command == "expect-text") {
        return ExpectText(argument(0), argument(1));
    }
    if (command == "screenshot") {
        // A headless run passes over the line and counts it as done, so one script serves both
        // kinds of run.
        if (!engine_.Headless()) {
            engine_.RequestScreenshot(argument(0));
            Frames(1);
        }
        return {};
    }
    quit_ = true;  // "quit"
    return {};
}

// Stops early once the engine is asked to quit, so callers cannot count on the full number of
// frames having run. A count of zero does nothing.
void PlayScriptRunner::Frames(long long count) {
    for (long long frame = 0; frame < count && !engine_.QuitRequested(); ++frame) {
        engine_.PaceFrame();
        engine_.Step(FrameSeconds);
    }
}

// Waits by a number of frames, not by the clock, so a wait shorter than half a frame steps none.
void PlayScriptRunner::Seconds(double seconds) {
    Frames(std::llround(seconds / FrameSeconds));
}

// The frame that drag positions are relative to when no other element is named. Without an active
// play area element the whole screen takes its place.
Rect PlayScriptRunner::PlayArea() const {
    if (Element* area = probe_.Find("16x9 Play Area")) {
        return probe_.ScreenBounds(*area);
    }
    return {0.0f, 0.0f, static_cast<float>(engine_.GetScreen().Width()),
            static_cast<float>(engine_.GetScreen().Height())};
}

// Down and up fall in separate frames, so the game sees the pointer held for a frame before it is
// let go. The move comes first so that the press starts with the pointer already in place.
void PlayScriptRunner::Tap(Vector2 point) {
    Input& input = engine_.GetInput();
    input.InjectPointer({Input::MousePointerId, PointerPhase::Move, point.x, point.y});
    input.InjectPointer({Input::MousePointerId, PointerPhase::Down, point.x, point.y});
    Frames(1);
    input.InjectPointer({Input::MousePointerId, PointerPhase::Up, point.x, point.y});
    Frames(1);
}

std::string PlayScriptRunner::Click(const std::string& path) {
    Element* element = probe_.Find(path);
    if (element == nullptr) {
        return NotFound(path);
    }
    const std::optional<Vector2> point = probe_.TapPoint(*element);
    if (!point) {
        return "'" + path + "' cannot be tapped anywhere (covered or refusing every point)";
    }
    Tap(*point);
    return {};
}

std::string PlayScriptRunner::ClickAt(const std::string& x, const std::string& y) {
    const auto left = Number(x);
    const auto top = Number(y);
    if (!left || !top) {
        return "click-at takes X Y in pixels from the top-left corner";
    }
    // Screenshots count rows from the top; pointers count them from the bottom.
    const auto height = static_cast<float>(engine_.GetScreen().Height());
    // On a screen 720 pixels high, `click-at 50 100` taps at x 50 and y 620.
    Tap({static_cast<float>(*left), height - static_cast<float>(*top)});
    return {};
}

// Looks before it taps, so an element that is already gone is a success, and with SECONDS at 0 one
// that is there fails without a tap. An element that cannot be tapped at the moment is not a
// failure; the next round tries again. The limit is checked once a round, so the wait can run a
// little past it.
std::string PlayScriptRunner::ClickUntilGone(const std::string& path, double seconds) {
    const double deadline = engine_.RealtimeSinceStartup() + seconds;
    while (probe_.Find(path) != nullptr) {
        if (engine_.RealtimeSinceStartup() >= deadline || Quitting()) {
            return "'" + path + "' still there" + WhyTheWaitEnded(seconds);
        }
        const double next = engine_.RealtimeSinceStartup() + ClickRepeatSeconds;
        if (Element* element = probe_.Find(path)) {
            if (const std::optional<Vector2> point = probe_.TapPoint(*element)) {
                Tap(*point);
            }
        }
        // The quarter second is counted from before the tap, so the tap's own two frames are part
        // of it. The rest gives the game time to react before the next tap.
        while (engine_.RealtimeSinceStartup() < next && !Quitting()) {
            Frames(1);
        }
    }
    return {};
}

// An element already there passes even with SECONDS at 0, as the limit is read only after a failed
// look.
std::string PlayScriptRunner::WaitFor(const std::string& path, double seconds) {
    const double deadline = engine_.RealtimeSinceStartup() + seconds;
    while (probe_.Find(path) == nullptr) {
        if (engine_.RealtimeSinceStartup() >= deadline || Quitting()) {
            return NotFound(path) + WhyTheWaitEnded(seconds);
        }
        Frames(1);
    }
    return {};
}

// Turns X and Y, given as shares of a frame, into a screen point for both kinds of drag. In a
// frame starting at x 100 and 400 wide, X 0.25 gives 200. Values below 0 or above 1 are accepted
// and land outside the frame. On failure `target` is left as it was.
std::string PlayScriptRunner::DragTarget(const PlayScriptLine& line, Vector2& target) {
    const auto x = Number(line.arguments[1]);
    const auto y = Number(line.arguments[2]);
    if (!x || !y) {
        return "X and Y must be numbers";
    }
    Rect frame = PlayArea();
    if (line.arguments.size() == 5) {
        Element* other = probe_.Find(line.arguments[4]);
        if (other == nullptr) {
            return NotFound(line.arguments[4]);
        }
        frame = probe_.ScreenBounds(*other);
    }
    target = {frame.x + frame.width * static_cast<float>(*x),
              frame.y + frame.height * static_cast<float>(*y)};
    return {};
}

std::string PlayScriptRunner::Drag(const PlayScriptLine& line) {
    const std::string& path = line.arguments[0];
    Vector2 target;
    if (std::string failure = DragTarget(line, target); !failure.empty()) {
        return failure;
    }
    Element* element = probe_.Find(path);
    if (element == nullptr) {
        return NotFound(path);
    }
    const std::optional<Vector2> grab = probe_.TapPoint(*element);
    if (!grab) {
        return "'" + path + "' cannot be grabbed anywhere";
    }
    // The grab point need not be the centre, so the pointer travels as far as the centre has to.
    // With the centre at (100, 100), the grab at (110, 95) and the target at (300, 200), it lets
    // go at (310, 195).
    const Vector2 release = *grab + (target - probe_.ScreenBounds(*element).Center());
    Input& input = engine_.GetInput();
    input.InjectPointer({Input::MousePointerId, PointerPhase::Move, grab->x, grab->y});
    input.InjectPointer({Input::MousePointerId, PointerPhase::Down, grab->x, grab->y});
    Frames(1);
    // The pointer moves in equal parts, one a frame, so the game sees a path instead of a jump:
    // step 3 of 12 is a quarter of the way and step 12 is the release point. The cast matters, as
    // whole-number division would give 0 until the last step.
    for (int step = 1; step <= DragSteps; ++step) {
        const Vector2 point = *grab + (release - *grab) * (static_cast<float>(step) / DragSteps);
        input.InjectPointer({Input::MousePointerId, PointerPhase::Move, point.x, point.y});
        Frames(1);
    }
    input.InjectPointer({Input::MousePointerId, PointerPhase::Up, release.x, release.y});
    Frames(1);
    return {};
}

std::string PlayScriptRunner::PressKey(const std::string& name) {
    const KeyboardKey key = *PlayScriptDevices::KeyNamed(name);
    // Pressed and let go in separate frames, so the game can see the key down.
    SdlVirtualDevices::PushKey(key, true);
    Frames(1);
    SdlVirtualDevices::PushKey(key, false);
    Frames(1);
    return {};
}

// Plugs the virtual pad in at the first command that needs it, so a script without pad commands
// runs with no such pad. Later calls return at once.
std::string PlayScriptRunner::EnsurePad() {
    if (devices_.PadPluggedIn()) {
        return {};
    }
    std::string failure;
    if (!devices_.PlugInPad(failure)) {
        return failure;
    }
    // The game opens the pad when it hears of it; presses before that would be lost.
    Frames(1);
    return {};
}

std::string PlayScriptRunner::PressButton(PadButton button) {
    if (std::string failure = EnsurePad(); !failure.empty()) {
        return failure;
    }
    devices_.SetButton(button, true);
    Frames(1);
    devices_.SetButton(button, false);
    Frames(1);
    return {};
}

// With a name in front, X and Y move up by one place; without one the left stick is meant. Each
// axis is checked by itself, so `stick 1 1` is accepted. Nothing here centres the stick again, so
// a script lets go with `stick 0 0`.
std::string PlayScriptRunner::SetStick(const PlayScriptLine& line) {
    const bool named = line.arguments.size() == 3;
    const auto x = Number(line.arguments[named ? 1 : 0]);
    const auto y = Number(line.arguments[named ? 2 : 1]);
    if (!x || !y || std::abs(*x) > 1.0 || std::abs(*y) > 1.0) {
        return "X and Y must be numbers from -1 to 1";
    }
    if (std::string failure = EnsurePad(); !failure.empty()) {
        return failure;
    }
    const Stick stick = named ? *PlayScriptDevices::StickNamed(line.arguments[0]) : Stick::Left;
    devices_.SetStick(stick, {static_cast<float>(*x), static_cast<float>(*y)});
    Frames(1);
    return {};
}

namespace {

// The D-pad's ways from `from` towards `to`: along the longer way first, then the shorter,
// then back along each, as a player looks around for a way there.
std::vector<PadButton> WaysTowards(const Rect& from, const Rect& to, bool slider) {
    const Vector2 delta = to.Center() - from.Center();
    const PadButton horizontal = delta.x >= 0.0f ? PadButton::Right : PadButton::Left;
    const PadButton vertical = delta.y >= 0.0f ? PadButton::Up : PadButton::Down;
    const PadButton backHorizontal = delta.x >= 0.0f ? PadButton::Left : PadButton::Right;
    const PadButton backVertical = delta.y >= 0.0f ? PadButton::Down : PadButton::Up;
    // Y grows upwards here. For a target 300 to the right and 100 below, the order is right, down,
    // up, left; for one 50 to the left and 200 above it is up, left, right, down.
    std::vector<PadButton> ways =
        std::abs(delta.x) >= std::abs(delta.y)
            ? std::vector{horizontal, vertical, backVertical, backHorizontal}
            : std::vector{vertical, horizontal, backHorizontal, backVertical};
    // Left and right move a slider's value instead.
    if (slider) {
        std::erase_if(
            ways, [](PadButton way) { return way == PadButton::Left || way == PadButton::Right; });
    }
    return ways;
}

}  // namespace

// Walks the focus to the element with single D-pad presses, finding both anew each round because a
// press can change the screen. It remembers the ways tried from each element and never repeats
// one, so it works its way out of dead ends instead of circling. The limit also counts rounds
// spent on a lost focus.
std::string PlayScriptRunner::Focus(const std::string& path) {
    constexpr int MostPresses = 80;
    // Keyed by path, not by pointer, so what was tried still counts when an element is rebuilt
    // under the same path.
    std::map<std::string, std::set<PadButton>> tried;
    bool refound = false;
    for (int press = 0; press <= MostPresses && !Quitting(); ++press) {
        Element* element = probe_.Find(path);
        if (element == nullptr) {
            return NotFound(path);
        }
        const EventSystem* events = EventSystem::Current();
        const FocusNavigator* focus = events != nullptr ? events->Focus() : nullptr;
        if (focus == nullptr) {
            return "no event system takes the pad";
        }
        // The path may name a part of a control, such as its label, while the focus stands on what
        // takes the tap. The element itself is compared only when there is no such target.
        const Element* wanted = EventSystem::TapTargetAt(element);
        const Element* focused = focus->Showing() ? focus->Focused() : nullptr;
        if (focused != nullptr && focused == (wanted != nullptr ? wanted : element)) {
            return {};
        }
        // A tap may have rebuilt the screen under the focus: it finds its place in a frame.
        if (focused == nullptr && focus->Showing()) {
            if (refound) {
                // PadClickUntilGone looks for "takes the focus" in this message to decide on
                // another try, so rewording it here means changing it there too.
                return "nothing on the screen takes the focus";
            }
            refound = true;
            Frames(1);
            continue;
        }
        refound = false;
        // The first press shows the focus where it stands.
        PadButton way = PadButton::Down;
        // While no focus shows, the press is not noted as tried, since it does not lead from any
        // known element.
        if (focused != nullptr) {
            std::set<PadButton>& triedHere = tried[focused->Path()];
            const std::vector<PadButton> ways =
                WaysTowards(focused->Transform().WorldBounds(), probe_.ScreenBounds(*element),
                            focused->GetBehaviour<Slider>() != nullptr);
            // Takes the first way not yet pressed from here, so the likeliest is tried before the
            // detours. When none is left, the search ends with a failure even if other elements
            // still have untried ways.
            const auto untried = std::find_if(ways.begin(), ways.end(), [&](PadButton candidate) {
                return !triedHere.contains(candidate);
            });
            if (untried == ways.end()) {
                return "the focus cannot get from '" + focused->Name() + "' to '" + path + "'";
            }
            way = *untried;
            triedHere.insert(way);
        }
        if (std::string failure = PressButton(way); !failure.empty()) {
            return failure;
        }
    }
    return "the focus did not reach '" + path + "' in " + std::to_string(MostPresses) + " presses";
}

// Moves the focus to the element and presses A, which goes to whatever has the focus, not to a
// point on the screen. Focus therefore has to succeed first, except for a backdrop, which cannot
// be focused and gets A directly.
std::string PlayScriptRunner::PadClick(const std::string& path) {
    Element* element = probe_.Find(path);
    if (element == nullptr) {
        return NotFound(path);
    }
    const EventSystem* events = EventSystem::Current();
    const FocusNavigator* focus = events != nullptr ? events->Focus() : nullptr;
    const Element* target = EventSystem::TapTargetAt(element);
    // A backdrop takes A only while nothing else can take the focus.
    if (focus != nullptr && target != nullptr && !focus->TakesFocus(*target) &&
        EventSystem::IsBackdrop(*target)) {
        // With another element focused, A would go to that one, so the line fails instead of
        // pressing something the script did not name.
        if (const Element* focused = focus->Focused(); focused != nullptr && focus->Showing()) {
            return "'" + path + "' is the page's backdrop while '" + focused->Name() +
                   "' has the focus";
        }
        return PressButton(PadButton::A);
    }
    if (std::string failure = Focus(path); !failure.empty()) {
        return failure;
    }
    return PressButton(PadButton::A);
}

// Until the focus can stand on it (a menu held by an animation takes no taps yet), A waits.
std::string PlayScriptRunner::PadClickUntilGone(const std::string& path, double seconds) {
    const double deadline = engine_.RealtimeSinceStartup() + seconds;
    while (Element* element = probe_.Find(path)) {
        if (engine_.RealtimeSinceStartup() >= deadline || Quitting()) {
            return "'" + path + "' still there" + WhyTheWaitEnded(seconds);
        }
        const double next = engine_.RealtimeSinceStartup() + ClickRepeatSeconds;
        if (TapTargets::Tappable(*element) || EventSystem::TapTargetAt(element) != nullptr) {
            // Only the failure that nothing takes the focus is passed over and tried again after
            // the pause. Any other ends the wait at once, even with time left.
            if (std::string failure = PadClick(path);
                !failure.empty() && failure.find("takes the focus") == std::string::npos) {
                return failure;
            }
        }
        while (engine_.RealtimeSinceStartup() < next && !Quitting()) {
            Frames(1);
        }
    }
    return {};
}

// Lifts with A, carries with the left stick until the element's centre is there, drops with A.
std::string PlayScriptRunner::PadDrag(const PlayScriptLine& line) {
    const std::string& path = line.arguments[0];
    // Worked out once, before the lift, so the drag does not follow an OTHER that moves while the
    // element is carried.
    Vector2 target;
    if (std::string failure = DragTarget(line, target); !failure.empty()) {
        return failure;
    }
    if (std::string failure = Focus(path); !failure.empty()) {
        return failure;
    }
    if (std::string failure = PressButton(PadButton::A); !failure.empty()) {
        return failure;
    }
    constexpr float CloseEnoughPixels = 2.0f;
    constexpr double MostSeconds = 10.0;
    // The pixels a fully pushed stick covers in one frame, which turns the distance left into a
    // stick push below.
    const float fullSpeed = FocusNavigator::ScreensPerSecond *
                            static_cast<float>(engine_.GetScreen().Height()) *
                            static_cast<float>(FrameSeconds);
    bool arrived = false;
    for (long long frame = 0; frame < std::llround(MostSeconds / FrameSeconds) && !Quitting();
         ++frame) {
        // The position is measured again each frame, so the push corrects itself instead of
        // relying on a path worked out beforehand.
        Element* element = probe_.Find(path);
        if (element == nullptr) {
            return NotFound(path) + " while it was carried";
        }
        const Vector2 delta = target - probe_.ScreenBounds(*element).Center();
        if (delta.Length() < CloseEnoughPixels) {
            arrived = true;
            break;
        }
        // Pushed as far as one frame's way there needs, never less than the dead zone.
        Vector2 push = delta / fullSpeed;
        const float length = push.Length();
        // Changes the length and keeps the direction. If a full push covers 12 pixels a frame, 30
        // pixels to go is 2.5 and is cut to 1, while 9 to go stays at 0.75. The length is not zero
        // here, as distances under two pixels have left the loop.
        push = push * (std::clamp(length, FocusNavigator::StickDeadZone * 1.25f, 1.0f) / length);
        devices_.SetStick(Stick::Left, push);
        Frames(1);
    }
    // Centred a frame before the drop, so the last push does not carry on into it.
    devices_.SetStick(Stick::Left, {});
    Frames(1);
    // A is pressed even when the element did not arrive, so that later lines do not start with it
    // still lifted. The failure to arrive is reported afterwards.
    if (std::string failure = PressButton(PadButton::A); !failure.empty()) {
        return failure;
    }
    return arrived ? std::string()
                   : "'" + path + "' did not get there in " + SecondsText(MostSeconds);
}

// The text must match exactly, case and spaces included. An element without text fails even when
// the expected text is empty, and a mismatch reports what is shown.
std::string PlayScriptRunner::ExpectText(const std::string& path, const std::string& text) {
    Element* element = probe_.Find(path);
    if (element == nullptr) {
        return NotFound(path);
    }
    const std::optional<std::string> shown = probe_.TextOf(*element);
    if (!shown) {
        return "'" + path + "' has no text";
    }
    return *shown == text ? std::string() : "text is \"" + *shown + "\"";
}

}  // namespace qm
