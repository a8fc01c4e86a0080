#pragma once

#include <ostream>
#include <string>

#include "app/PlayScript.h"
#include "platform/sdl/SdlVirtualDevices.h"
#include "platform/ui/UiProbe.h"

namespace qm {

class Engine;

// Plays a script against the running game the way a tester would: every tap and drag goes
// through the real input queue and event system, every key and pad button through SDL's event
// queue (a virtual pad), and time moves in fixed 1/60 s frames.
class PlayScriptRunner {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    PlayScriptRunner(Engine& engine, std::ostream& report)
        : engine_(engine), probe_(engine), report_(report) {}

    // True when every line held; otherwise the failing line and the reason are reported.
    bool Run(const PlayScript& script);

private:
    // Empty when the line held, else what failed.
    std::string Execute(const PlayScriptLine& line);
    static bool Acts(const std::string& command);
    std::string AwaitWholeScreen();
    std::string Click(const std::string& path);
    // X, Y: pixels from the top-left corner of the screen, as a screenshot shows them.
    std::string ClickAt(const std::string& x, const std::string& y);
    std::string ClickUntilGone(const std::string& path, double seconds);
    std::string WaitFor(const std::string& path, double seconds);
    std::string Drag(const PlayScriptLine& line);
    std::string ExpectText(const std::string& path, const std::string& text);
    std::string PressKey(const std::string& name);
    std::string PressButton(PadButton button);
    std::string SetStick(const PlayScriptLine& line);
    std::string Focus(const std::string& path);
    // A tap with the pad: the focus onto it and A, or A alone on a backdrop (which nothing
    // else takes while it is the only target).
    std::string PadClick(const std::string& path);
    std::string PadClickUntilGone(const std::string& path, double seconds);
    std::string PadDrag(const PlayScriptLine& line);
    // Plugged in at the first pad line, a frame before its first press.
    std::string EnsurePad();
    // Where a drag line's element should land: X, Y of the play area or of OTHER.
    std::string DragTarget(const PlayScriptLine& line, Vector2& target);

    void Frames(long long count);
    void Seconds(double seconds);
    void Tap(Vector2 point);
    bool Quitting() const;
    std::string WhyTheWaitEnded(double seconds) const;
    // The play area's screen rectangle ("16x9 Play Area"), else the whole screen.
    Rect PlayArea() const;

    Engine& engine_;
    UiProbe probe_;
    std::ostream& report_;
    SdlVirtualDevices devices_;
    bool quit_ = false;
};

}  // namespace qm
