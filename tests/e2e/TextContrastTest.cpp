// Every text a player reads, on every screen of both stages, against what is drawn under it: the
// whole game by its play script in an offscreen window, with the title's, the pause menus' and
// the memories' panels on the way. After every step each text on top of the screen (not under a
// dim, a scrim or the black fade) is measured letter by letter: its ink, as its letters are
// coloured, against the median of the frame drawn with every text hidden, under that letter.
// The worst letter of a text must reach 4.5:1. The frames of failing screens are kept in
// build/<preset>/test-artifacts/TextContrast/.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/PlayScript.h"
#include "app/PlayScriptRunner.h"
#include "content/NarrationWaitMark.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/UIRenderer.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "session/GameSession.h"
#include "support/ContrastRatio.h"
#include "support/ShortFilms.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr double WantedContrast = 4.5;
constexpr int Width = 1280;
constexpr int Height = 720;
// A plain box at least this opaque, drawn over a letter, hides it: the dims, scrims and fades.
constexpr float CoveringAlpha = 0.5f;

const fs::path Script = fs::path(QUILLMERE_TEST_FIXTURES) / ".." / "e2e" / "whole-game.play";

// A tap on each element in turn, a second apart.
std::string Taps(std::initializer_list<const char*> elements) {
    std::string lines;
    for (const char* element : elements) {
        lines += std::string("click ") + element + "\nwait 1\n";
    }
    return lines;
}

// A stage's pause menu and the panels behind it, from the button that opens it.
std::string PausePanels(const char* menuButton) {
    return Taps({menuButton, "Settings", "CloseSettings", "SaveProgress", "DismissNotice",
                 "ExitGame", "CancelExit"});
}

// Panels the whole-game walk does not open, opened where it passes: after the line `after`.
struct Detour {
    const char* after;
    std::string lines;
};

std::vector<Detour> Detours() {
    return {
        // The title once the moth has landed: settings, and the memories with no save yet.
        {"wait-for NewGame",
         "wait 10\n" + Taps({"Settings", "CloseSettings", "SaveList", "CloseSaves"})},
        // The room's pause menu; then the title with a game held and a save: the new-game,
        // load and delete confirmations, and back.
        {"click-until-gone ContinueQuote 30",
         "wait 4\n" + PausePanels("MenuButton") + "click ReturnHome\nwait 10\n" +
             Taps({"NewGame", "CancelRestart", "SaveList", "LoadSave0", "CancelLoad", "DeleteSave0",
                   "CancelDelete", "CloseSaves", "ContinueGame"}) +
             "wait 3\n"},
        {R"(wait-for "B Frame" 10)", "wait 2\n" + PausePanels("Menu") + Taps({"Continue"})},
        // The memories after the ending, with the saves of both stages.
        {"expect-not ContinueGame", "wait 2\n" + Taps({"SaveList", "CloseSaves"})},
    };
}

double Luminance(const Color& colour) {
    return test::RelativeLuminance(colour.r, colour.g, colour.b);
}

// The luminance of a frame's pixel, from a table: the frames hold millions of them.
double PixelLuminance(const std::uint8_t* rgb) {
    static const std::array<std::array<double, 256>, 3> parts = [] {
        std::array<std::array<double, 256>, 3> table{};
        for (int value = 0; value < 256; ++value) {
            const double channel = value / 255.0;
            table[0][value] = test::RelativeLuminance(channel, 0.0, 0.0);
            table[1][value] = test::RelativeLuminance(0.0, channel, 0.0);
            table[2][value] = test::RelativeLuminance(0.0, 0.0, channel);
        }
        return table;
    }();
    return parts[0][rgb[0]] + parts[1][rgb[1]] + parts[2][rgb[2]];
}

double Contrast(const Color& a, const Color& b) {
    return test::ContrastRatio(Luminance(a), Luminance(b));
}

Color Over(const Color& ink, const Color& ground) {
    const auto mix = [&](float top, float under) { return top * ink.a + under * (1.0f - ink.a); };
    return {mix(ink.r, ground.r), mix(ink.g, ground.g), mix(ink.b, ground.b), 1.0f};
}

// One letter as drawn: its box in screen pixels (origin bottom-left) and its ink.
struct Letter {
    std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    Rect box;                        // around the corners
    Color ink;
    char32_t character = 0;

    // Whether the point lies inside the letter's quad, however it is turned.
    bool Covers(Vector2 point) const {
        bool left = false;
        bool right = false;
        for (std::size_t i = 0; i < 4; ++i) {
            const Vector2 a = corners[i];
            const Vector2 b = corners[(i + 1) % 4];
            const float side = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
            left = left || side > 0.0f;
            right = right || side < 0.0f;
        }
        return !(left && right);
    }
    Vector2 Centre() const { return (corners[0] + corners[2]) * 0.5f; }
};

struct ShownText {
    std::string path;
    std::string text;
    Text* graphic = nullptr;
    std::vector<Letter> letters;
};

// A text's worst letter against the frame without texts.
struct Reading {
    double contrast = 1e9;
    Letter worst;
    Color ground;
    int offScreen = 0;
};

class Frame {
public:
    explicit Frame(const Texture& picture) : picture_(picture) {}

    // The pixel of median luminance under the letter, clipped to the frame; none outside it.
    std::optional<Color> Ground(const Letter& letter) const {
        const Rect& box = letter.box;
        const int left = std::max(0, static_cast<int>(std::floor(box.XMin())));
        const int right = std::min(picture_.Width(), static_cast<int>(std::ceil(box.XMax())));
        const int bottom = std::max(0, static_cast<int>(std::floor(box.YMin())));
        const int top = std::min(picture_.Height(), static_cast<int>(std::ceil(box.YMax())));
        std::vector<std::pair<double, const std::uint8_t*>> pixels;
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                if (!letter.Covers({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) {
                    continue;
                }
                const std::uint8_t* pixel = At(x, picture_.Height() - 1 - y);
                pixels.emplace_back(PixelLuminance(pixel), pixel);
            }
        }
        if (pixels.empty()) {
            return std::nullopt;
        }
        const auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
        std::nth_element(pixels.begin(), middle, pixels.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::uint8_t* pixel = middle->second;
        return Color{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1.0f};
    }

private:
    const std::uint8_t* At(int x, int row) const {
        return &picture_.Pixels()[(static_cast<std::size_t>(row) * picture_.Width() + x) *
                                  static_cast<std::size_t>(picture_.Channels())];
    }

    const Texture& picture_;
};

// What the screen draws, in drawing order: the texts on top and the plain boxes that cover.
class ScreenTexts {
public:
    explicit ScreenTexts(Engine& engine) {
        std::vector<Canvas*> canvases;
        Canvas::EnabledCanvases(engine, canvases);
        for (Canvas* canvas : canvases) {
            Visit(canvas->GetElement(), 1.0f, false);
        }
        for (ShownText& text : texts_) {
            std::erase_if(text.letters,
                          [&](const Letter& letter) { return Covered(text, letter); });
        }
        std::erase_if(texts_, [](const ShownText& text) { return text.letters.empty(); });
    }

    std::vector<ShownText>& Texts() { return texts_; }
    // Equal for two screens that draw the same things in the same places.
    std::uint64_t Fingerprint() const { return fingerprint_; }
    // Hides or shows every text measured and every sign beside them.
    void Show(bool shown) {
        for (ShownText& text : texts_) {
            text.graphic->SetEnabled(shown);
        }
        for (Text* sign : signs_) {
            sign->SetEnabled(shown);
        }
    }

private:
    struct Cover {
        Rect bounds;
        std::size_t drawnAfterTexts;  // how many texts were drawn before it
    };

    void Visit(Element& element, float alpha, bool mark) {
        if (!element.ActiveSelf() || element.IsDestroyed()) {
            return;
        }
        if (const CanvasGroup* group = element.Parts().group;
            group != nullptr && group->IsActiveAndEnabled()) {
            alpha *= group->Alpha();
        }
        if (alpha <= 0.0f) {
            return;
        }
        // The wait mark is a sign, not something to read.
        mark = mark || element.Name() == NarrationWaitMark::ElementName;
        if (Graphic* graphic = element.GetGraphic();
            graphic != nullptr && graphic->IsActiveAndEnabled()) {
            if (!mark) {
                Remember(element, *graphic, alpha);
            }
            if (auto* text = dynamic_cast<Text*>(graphic)) {
                if (mark) {
                    signs_.push_back(text);
                } else {
                    Add(element, *text, alpha);
                }
            } else if (IsCover(*graphic, alpha)) {
                covers_.push_back({element.Transform().WorldBounds(), texts_.size()});
            }
        }
        for (const auto& child : element.Children()) {
            if (auto* childElement = dynamic_cast<Element*>(child.get())) {
                Visit(*childElement, alpha, mark);
            }
        }
    }

    // What a graphic shows, folded into the screen's fingerprint: where, in which colour, which
    // picture and which letters.
    void Remember(Element& element, const Graphic& graphic, float alpha) {
        const Rect bounds = element.Transform().WorldBounds();
        const Color colour = graphic.GetColor() * graphic.Tint();
        for (const float value : {bounds.x, bounds.y, bounds.width, bounds.height, colour.r,
                                  colour.g, colour.b, colour.a * alpha}) {
            Fold(static_cast<std::uint64_t>(std::lround(value * 64.0f)));
        }
        Fold(reinterpret_cast<std::uintptr_t>(graphic.MainTexture()));
        if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
            Fold(std::hash<std::string>{}(text->GetText()));
            Fold(static_cast<std::uint64_t>(text->MaxVisibleCharacters()));
        }
    }
    void Fold(std::uint64_t value) { fingerprint_ = (fingerprint_ ^ value) * 1099511628211ULL; }

    static bool IsCover(const Graphic& graphic, float alpha) {
        return dynamic_cast<const Image*>(&graphic) != nullptr && !graphic.GetTexture() &&
               graphic.GetColor().a * graphic.Tint().a * alpha >= CoveringAlpha;
    }

    void Add(Element& element, Text& text, float alpha) {
        ShownText shown{element.Path(), text.GetText(), &text, {}};
        const TextGeometry& geometry = text.Geometry();
        const Affine2D& toScreen = element.Transform().LocalToWorld();
        const Color factor = text.Tint() * Color{1.0f, 1.0f, 1.0f, alpha};
        for (const TextCharacterInfo& info : geometry.characters) {
            if (!info.isVisible || info.vertexIndex < 0) {
                continue;
            }
            const GlyphMesh& mesh = geometry.meshes[static_cast<std::size_t>(info.materialIndex)];
            const auto first = static_cast<std::size_t>(info.vertexIndex);
            const Color32 vertex = mesh.colors[first];
            const Color ink =
                Color{vertex.r / 255.0f, vertex.g / 255.0f, vertex.b / 255.0f, vertex.a / 255.0f} *
                factor;
            if (ink.a <= 0.02f) {
                continue;
            }
            Letter letter{{}, {}, ink, info.character};
            for (std::size_t corner = 0; corner < 4; ++corner) {
                const Vector3& local = mesh.positions[first + corner];
                letter.corners[corner] = toScreen.Apply({local.x, local.y});
                letter.box = corner == 0 ? Rect{letter.corners[0].x, letter.corners[0].y, 0, 0}
                                         : Grown(letter.box, letter.corners[corner]);
            }
            shown.letters.push_back(letter);
        }
        texts_.push_back(std::move(shown));
    }

    static Rect Grown(const Rect& box, Vector2 point) {
        const float left = std::min(box.XMin(), point.x);
        const float bottom = std::min(box.YMin(), point.y);
        const float right = std::max(box.XMax(), point.x);
        const float top = std::max(box.YMax(), point.y);
        return {left, bottom, right - left, top - bottom};
    }

    bool Covered(const ShownText& text, const Letter& letter) const {
        const std::size_t index = static_cast<std::size_t>(&text - texts_.data());
        const Vector2 centre = letter.Centre();
        return std::any_of(covers_.begin(), covers_.end(), [&](const Cover& cover) {
            return cover.drawnAfterTexts > index && cover.bounds.Contains(centre);
        });
    }

    std::vector<ShownText> texts_;
    std::vector<Text*> signs_;
    std::vector<Cover> covers_;
    std::uint64_t fingerprint_ = 1469598103934665603ULL;
};

Reading Read(const ShownText& text, const Frame& frame) {
    Reading reading;
    for (const Letter& letter : text.letters) {
        const std::optional<Color> ground = frame.Ground(letter);
        const Vector2 centre = letter.Centre();
        if (!ground || centre.x < 0 || centre.y < 0 || centre.x > Width || centre.y > Height) {
            ++reading.offScreen;
            continue;
        }
        const double contrast = Contrast(Over(letter.ink, *ground), *ground);
        if (contrast < reading.contrast) {
            reading = {contrast, letter, *ground, reading.offScreen};
        }
    }
    return reading;
}

// "#RRGGBB", with "@alpha" when the colour is not opaque.
std::string Hex(const Color& colour) {
    char text[32];
    const auto byte = [](float value) { return static_cast<int>(std::lround(value * 255.0f)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.r), byte(colour.g),
                  byte(colour.b));
    std::string hex = text;
    if (colour.a < 0.995f) {
        std::snprintf(text, sizeof text, "@%.2f", colour.a);
        hex += text;
    }
    return hex;
}

// The whole-game script with the detours in place.
std::string Walk() {
    const std::vector<Detour> detours = Detours();
    std::istringstream whole(test::ReadFileText(Script));
    std::ostringstream walk;
    std::string line;
    while (std::getline(whole, line)) {
        walk << line << '\n';
        for (const Detour& detour : detours) {
            if (line == detour.after) {
                walk << detour.lines;
            }
        }
    }
    return walk.str();
}

class TextContrastWalk {
public:
    TextContrastWalk() : engine_(Options(data_.Path(), films_.Path())) {
        AudioEngine::AddTo(engine_);
        std::string failure;
        started_ = engine_.Start(failure);
        EXPECT_TRUE(started_) << failure;
        if (!started_) {
            return;
        }
        UIRenderer::AddTo(engine_);
        engine_.DrawOnlyScreenshots(true);
        GameScenes::Register(engine_, session_);
        EXPECT_TRUE(engine_.Scenes().LoadNow(GameScenes::FirstScene));
        fs::remove_all(Artifacts());
        fs::create_directories(Artifacts());
    }

    bool Started() const { return started_; }

    // Plays the lines one at a time, measuring the screen after each that acts or waits.
    void Play(const PlayScript& script) {
        for (const PlayScriptLine& line : script.Lines()) {
            std::string error;
            const std::optional<PlayScript> one = PlayScript::Parse(line.text, error);
            ASSERT_TRUE(one.has_value()) << error;
            std::ostringstream report;
            PlayScriptRunner runner(engine_, report);
            ASSERT_TRUE(runner.Run(*one)) << report.str();
            if (line.command != "expect" && line.command != "expect-not" &&
                line.command != "expect-text") {
                Measure(line);
            }
        }
    }

    int Screens() const { return screens_; }
    int TextsRead() const { return textsRead_; }
    struct Failure {
        std::string what;
        std::string first;
        int screens = 0;
    };
    const std::vector<Failure>& Failures() const { return failures_; }

private:
    static EngineOptions Options(const fs::path& data, const fs::path& films) {
        EngineOptions options;
        options.dataDirectory = data;
        options.headless = false;
        options.windowWidth = Width;
        options.windowHeight = Height;
        options.fixedStep = PlayScriptRunner::FrameSeconds;
        // The film's texts are its own pictures; it is read at one second, not eighty.
        options.resourcesOverlay = films;
        return options;
    }

    static fs::path Artifacts() {
        return fs::path(QUILLMERE_BINARY).parent_path().parent_path() / "test-artifacts" /
               "TextContrast";
    }

    void Measure(const PlayScriptLine& line) {
        ScreenTexts screen(engine_);
        // A step that changed nothing on screen (a wait on a still one) was read already.
        if (screen.Texts().empty() || screen.Fingerprint() == lastScreen_) {
            return;
        }
        lastScreen_ = screen.Fingerprint();
        const fs::path file = Artifacts() / ("line-" + std::to_string(line.number) + ".png");
        screen.Show(false);
        engine_.RequestScreenshot(file);
        engine_.Step(PlayScriptRunner::FrameSeconds);
        screen.Show(true);
        const std::shared_ptr<Texture> picture = Resources::DecodeImage(file, file.string());
        ASSERT_NE(picture, nullptr) << file;
        const Frame frame(*picture);
        ++screens_;
        bool failed = false;
        for (const ShownText& text : screen.Texts()) {
            ++textsRead_;
            const Reading reading = Read(text, frame);
            if (reading.contrast >= WantedContrast && reading.offScreen == 0) {
                continue;
            }
            failed = true;
            Note(text, reading, line);
        }
        if (!failed) {
            fs::remove(file);
        }
    }

    // One entry a text, with the first screen it failed on and how many it failed on.
    void Note(const ShownText& text, const Reading& reading, const PlayScriptLine& line) {
        std::string shown = text.text;
        std::replace(shown.begin(), shown.end(), '\n', '/');
        const std::string what = text.path + " \"" + shown + "\"";
        const auto known =
            std::find_if(failures_.begin(), failures_.end(),
                         [&](const Failure& failure) { return failure.what == what; });
        if (known != failures_.end()) {
            ++known->screens;
            return;
        }
        std::ostringstream first;
        first << "first after line " << line.number << " (" << line.text << ")";
        if (reading.offScreen > 0) {
            first << ", " << reading.offScreen << " letters off the screen";
        }
        if (reading.contrast < WantedContrast) {
            first << ", " << reading.contrast << ":1 at \""
                  << Utf8::Encode({&reading.worst.character, 1}) << "\" (" << reading.worst.box.x
                  << ", " << Height - reading.worst.box.YMax() << " from the top-left), ink "
                  << Hex(reading.worst.ink) << " on " << Hex(reading.ground);
        }
        failures_.push_back({what, first.str(), 1});
    }

    test::TemporaryDirectory data_;
    test::ShortFilms films_;
    GameSession session_;
    Engine engine_;
    bool started_ = false;
    int screens_ = 0;
    int textsRead_ = 0;
    std::uint64_t lastScreen_ = 0;
    std::vector<Failure> failures_;
};

TEST(TextContrastTest, EveryTextOnEveryScreenReadsAtFourAndAHalfToOne) {
    TextContrastWalk walk;
    ASSERT_TRUE(walk.Started());
    std::string error;
    const std::optional<PlayScript> script = PlayScript::Parse(Walk(), error);
    ASSERT_TRUE(script.has_value()) << error;
    walk.Play(*script);
    std::ostringstream failures;
    for (const TextContrastWalk::Failure& failure : walk.Failures()) {
        failures << failure.what << ": on " << failure.screens << " screens, " << failure.first
                 << '\n';
    }
    EXPECT_TRUE(walk.Failures().empty()) << walk.Failures().size() << " texts read too faintly on "
                                         << walk.Screens() << " screens:\n"
                                         << failures.str();
    // The walk must have seen the game, not an empty window.
    EXPECT_GT(walk.Screens(), 80);
    EXPECT_GT(walk.TextsRead(), 300);
}

}  // namespace
}  // namespace qm
