// A handheld's 1280 x 800 screen: the whole 16:9 frame shows between two bands, and every text
// of every screen the whole-game script meets stands at least 9 pixels high, measured on the
// rendered frame: each screen is drawn with its texts and without them, and the rows where the
// two differ inside a text's rectangle are its lines of ink. The frames are kept in
// build/dev/test-artifacts/SixteenByTen/ for people to look at.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/PlayScript.h"
#include "app/PlayScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/UIRenderer.h"
#include "platform/text/TextGeometry.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiProbe.h"
#include "session/GameSession.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr int Width = 1280;
constexpr int Height = 800;
constexpr int SmallestText = 9;
const fs::path Script = fs::path(QUILLMERE_TEST_FIXTURES) / ".." / "e2e" / "whole-game.play";

// The menus the whole-game script never opens, visited where it passes: on the title, in the
// room and in the escape.
struct Visit {
    const char* before;  // the script's line it goes before
    const char* lines;
};
const Visit Visits[] = {
    {"click-until-gone NewGame",
     "wait 4\nclick Settings\nwait-for CloseSettings\nclick CloseSettings\nclick SaveList\n"
     "wait-for CloseSaves\nclick CloseSaves\n"},
    {"click-until-gone ContinueNarration 90",
     "key escape\nwait-for Resume\nclick Settings\nwait-for CloseSettings\nclick CloseSettings\n"
     "click SaveProgress\nwait-for DismissNotice\nclick DismissNotice\nclick ExitGame\n"
     "wait-for CancelExit\nclick CancelExit\nclick Resume\n"},
    {"click cabinet",
     "click Menu\nwait-for Continue\nclick Settings\nwait-for CloseSettings\n"
     "click CloseSettings\nclick SaveProgress\nwait-for DismissNotice\nclick DismissNotice\n"
     "click ExitGame\nwait-for CancelExit\nclick CancelExit\nclick Continue\n"},
};

fs::path Folder() {
    return fs::path(QUILLMERE_BINARY).parent_path().parent_path() / "test-artifacts" /
           "SixteenByTen";
}

struct Shown {
    Text* text;
};

// Counts as the text's visible characters do, in UTF-16 code units.
int Utf16Length(const std::string& text) {
    int length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        length += (byte & 0xC0) != 0x80 ? 1 : 0;
        length += byte >= 0xF0 ? 1 : 0;
    }
    return length;
}

// The texts drawn whole now: active, with something to say, some opacity and every character
// revealed (a text being typed is measured once it is all there).
std::vector<Shown> ShownTexts(Engine& engine) {
    std::vector<Shown> shown;
    std::vector<Canvas*> canvases;
    Canvas::EnabledCanvases(engine, canvases);
    std::function<void(Element&)> visit = [&](Element& element) {
        if (!element.ActiveSelf() || element.IsDestroyed()) {
            return;
        }
        auto* text = dynamic_cast<Text*>(element.GetGraphic());
        if (text != nullptr && text->IsActiveAndEnabled() && !text->GetText().empty() &&
            text->GetColor().a > 0.0f &&
            text->MaxVisibleCharacters() >= Utf16Length(text->GetText())) {
            shown.push_back({text});
        }
        for (const auto& child : element.Children()) {
            if (auto* childElement = dynamic_cast<Element*>(child.get())) {
                visit(*childElement);
            }
        }
    };
    for (Canvas* canvas : canvases) {
        if (auto* root = dynamic_cast<Element*>(&canvas->Object())) {
            visit(*root);
        }
    }
    return shown;
}

class SixteenByTenTest : public ::testing::Test {
protected:
    SixteenByTenTest() : engine_(Options()) {}

    EngineOptions Options() {
        EngineOptions options;
        options.dataDirectory = data_.Path();
        options.headless = false;
        options.windowWidth = Width;
        options.windowHeight = Height;
        options.fixedStep = PlayScriptRunner::FrameSeconds;
        return options;
    }

    void SetUp() override {
        AudioEngine::AddTo(engine_);
        std::string failure;
        ASSERT_TRUE(engine_.Start(failure)) << failure;
        UIRenderer::AddTo(engine_);
        engine_.DrawOnlyScreenshots(true);
        GameScenes::Register(engine_, session_);
        ASSERT_TRUE(engine_.Scenes().LoadNow(GameScenes::FirstScene));
        fs::create_directories(Folder());
    }

    std::shared_ptr<Texture> Shoot(const std::string& name) {
        const fs::path file = Folder() / (name + ".png");
        fs::remove(file);
        engine_.RequestScreenshot(file);
        engine_.Step(PlayScriptRunner::FrameSeconds);
        return Resources::DecodeImage(file, name);
    }

    // Draws the screen with and without its texts and measures each text's shortest line.
    void Measure(const std::string& name, std::ostringstream& small) {
        const std::vector<Shown> shown = ShownTexts(engine_);
        const std::shared_ptr<Texture> with = Shoot(name);
        std::vector<Color> colours;
        for (const Shown& text : shown) {
            colours.push_back(text.text->GetColor());
            Color hidden = colours.back();
            hidden.a = 0.0f;
            text.text->SetColor(hidden);
        }
        const std::shared_ptr<Texture> without = Shoot(name + "-without-text");
        for (std::size_t index = 0; index < shown.size(); ++index) {
            shown[index].text->SetColor(colours[index]);
        }
        ASSERT_TRUE(with && without);
        ASSERT_EQ(with->Width(), Width);
        for (const Shown& text : shown) {
            const int height = ShortestLine(*with, *without, *text.text);
            const std::string said = text.text->GetText();
            if (height > 0 && height < SmallestText) {
                small << name << ": \"" << said.substr(0, 40) << "\" ("
                      << text.text->GetElement().Name() << ") is " << height << " px high\n";
            }
            if (height > 0) {
                measured_.insert(said);
            }
        }
        ++screens_;
    }

    // Where the two frames differ inside the text's own letters (their quads as drawn, so a
    // neighbour's ink is left out), piled up along the text's upward edge (so a turned text is
    // measured as it reads) and grouped into lines.
    static int ShortestLine(const Texture& with, const Texture& without, Text& text) {
        const std::array<Vector2, 4> corners = text.GetElement().Transform().WorldCorners();
        const Vector2 upEdge = corners[1] - corners[0];
        if (upEdge.Length() < 1.0f) {
            return 0;
        }
        const Vector2 up = upEdge / upEdge.Length();
        const TextGeometry* geometry = text.DrawnText();
        if (geometry == nullptr) {
            return 0;
        }
        const Affine2D& toScreen = text.GetElement().Transform().LocalToWorld();
        const auto& a = with.Pixels();
        const auto& b = without.Pixels();
        std::vector<std::uint8_t> seen(static_cast<std::size_t>(Width) * Height, 0);
        std::map<int, int> inkAt;  // pixels of ink at each distance along `up`
        for (const TextCharacterInfo& character : geometry->characters) {
            if (!character.isVisible || character.vertexIndex < 0) {
                continue;
            }
            const GlyphMesh& mesh =
                geometry->meshes[static_cast<std::size_t>(character.materialIndex)];
            float left = Width;
            float right = 0.0f;
            float bottom = Height;
            float top = 0.0f;
            for (int corner = 0; corner < 4; ++corner) {
                const Vector3& local =
                    mesh.positions[static_cast<std::size_t>(character.vertexIndex + corner)];
                const Vector2 point = toScreen.Apply({local.x, local.y});
                left = std::min(left, point.x);
                right = std::max(right, point.x);
                bottom = std::min(bottom, point.y);
                top = std::max(top, point.y);
            }
            // Picture rows count from the top, screen points from the bottom.
            const int firstRow = std::clamp(Height - static_cast<int>(top) - 1, 0, Height);
            const int lastRow = std::clamp(Height - static_cast<int>(bottom) + 1, 0, Height);
            const int firstColumn = std::clamp(static_cast<int>(left), 0, Width);
            const int lastColumn = std::clamp(static_cast<int>(right) + 1, 0, Width);
            for (int row = firstRow; row < lastRow; ++row) {
                for (int column = firstColumn; column < lastColumn; ++column) {
                    const std::size_t pixel = static_cast<std::size_t>(row) * Width + column;
                    if (seen[pixel] != 0) {
                        continue;
                    }
                    seen[pixel] = 1;
                    const std::size_t at = pixel * 4;
                    bool ink = false;
                    for (int channel = 0; channel < 3; ++channel) {
                        ink = ink || std::abs(a[at + channel] - b[at + channel]) > 40;
                    }
                    if (ink) {
                        const Vector2 offset = Vector2{static_cast<float>(column) + 0.5f,
                                                       static_cast<float>(Height - row) - 0.5f} -
                                               corners[0];
                        ++inkAt[static_cast<int>(std::floor(offset.x * up.x + offset.y * up.y))];
                    }
                }
            }
        }
        int shortest = 0;
        int run = 0;
        int last = 0;
        for (const auto& [at, count] : inkAt) {
            // A one-pixel gap inside a line (a letter's hollow) joins it.
            if (run > 0 && at - last > 2) {
                shortest = shortest == 0 ? run : std::min(shortest, run);
                run = 0;
            }
            run = run == 0 ? 1 : run + (at - last);
            last = at;
        }
        if (run > 0) {
            shortest = shortest == 0 ? run : std::min(shortest, run);
        }
        return shortest;
    }

    bool HasNewText() {
        for (const Shown& text : ShownTexts(engine_)) {
            if (!measured_.contains(text.text->GetText())) {
                return true;
            }
        }
        return false;
    }

    test::TemporaryDirectory data_;
    GameSession session_;
    Engine engine_;
    std::set<std::string> measured_;
    int screens_ = 0;
};

TEST_F(SixteenByTenTest, TheWholeFrameShowsAndEveryTextIsAtLeastNinePixelsHigh) {
    UiProbe probe(engine_);
    engine_.Step(PlayScriptRunner::FrameSeconds);
    Element* area = probe.Find("16x9 Play Area");
    ASSERT_NE(area, nullptr);
    const Rect frame = probe.ScreenBounds(*area);
    EXPECT_NEAR(frame.x, 0, 0.5f);
    EXPECT_NEAR(frame.y, 40, 0.5f);
    EXPECT_NEAR(frame.width, 1280, 0.5f);
    EXPECT_NEAR(frame.height, 720, 0.5f);
    // Nothing is drawn in the bands; the frame's edge rows are drawn.
    const std::shared_ptr<Texture> first = Shoot("bands");
    ASSERT_NE(first, nullptr);
    const auto rowLight = [&](int row) {
        int light = 0;
        for (int column = 0; column < Width; ++column) {
            const std::uint8_t* pixel =
                &first->Pixels()[(static_cast<std::size_t>(row) * Width + column) * 4];
            light = std::max({light, int{pixel[0]}, int{pixel[1]}, int{pixel[2]}});
        }
        return light;
    };
    for (const int band : {0, 39, 760, 799}) {
        EXPECT_LE(rowLight(band), 2) << "row " << band;
    }
    for (const int edge : {40, 759}) {
        EXPECT_GT(rowLight(edge), 10) << "row " << edge;
    }

    // Every line of the script up to the film, one at a time, with the menus' visits; a screen
    // is measured when it shows a text not measured yet.
    std::ifstream file(Script);
    std::string line;
    std::vector<std::string> lines;
    std::set<const Visit*> visited;
    while (std::getline(file, line) && line.find("# The ending film plays") != 0) {
        for (const Visit& visit : Visits) {
            if (line.find(visit.before) == 0 && visited.insert(&visit).second) {
                std::istringstream extra(visit.lines);
                for (std::string added; std::getline(extra, added);) {
                    lines.push_back(added);
                }
            }
        }
        lines.push_back(line);
    }
    EXPECT_EQ(visited.size(), std::size(Visits))
        << "the script changed where the menus are visited";
    std::ostringstream report;
    std::ostringstream small;
    PlayScriptRunner runner(engine_, report);
    int number = 0;
    for (const std::string& text : lines) {
        ++number;
        std::string error;
        const std::optional<PlayScript> step = PlayScript::Parse(text, error);
        ASSERT_TRUE(step) << error;
        ASSERT_TRUE(runner.Run(*step)) << "step " << number << ": " << report.str();
        if (!step->Lines().empty() && HasNewText()) {
            Measure("step-" + std::to_string(number), small);
        }
    }
    EXPECT_GT(screens_, 10);
    EXPECT_EQ(small.str(), "");
}

}  // namespace
}  // namespace qm
