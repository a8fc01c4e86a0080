#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

constexpr float PlayWidth = 1920.0f;
constexpr float PlayHeight = 1080.0f;
constexpr float CellSize = 80.0f;  // play-area units; the row of cells sits mid-height

struct Letter {
    const char* text;
    float size;
};

// Horizontal hairlines of the Chinese face at the narration's size, and the Latin face's thin
// strokes at the size of small captions.
constexpr std::array<Letter, 9> Letters{{{"一", 36.0f},
                                         {"二", 36.0f},
                                         {"三", 36.0f},
                                         {"并", 36.0f},
                                         {"上", 36.0f},
                                         {"e", 24.0f},
                                         {"f", 24.0f},
                                         {"i", 24.0f},
                                         {"t", 24.0f}}};

struct CellInk {
    float share = 0.0f;  // of the cell's pixels, those at least half dark
    // The longest run of half-dark pixels in one row, as a share of the letter's width.
    float strongestRow = 0.0f;
};

using Row = std::array<CellInk, Letters.size()>;

std::filesystem::path ArtefactDirectory() {
    return std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() / "test-artifacts";
}

// The darkness of one screenshot pixel, 0 for the white paper and 1 for black ink.
float Darkness(const Texture& shot, int column, int row) {
    const std::uint8_t red =
        shot.Pixels()[(static_cast<std::size_t>(row) * static_cast<std::size_t>(shot.Width()) +
                       static_cast<std::size_t>(column)) *
                      4U];
    return 1.0f - static_cast<float>(red) / 255.0f;
}

CellInk Measure(const Texture& shot, int left, int top, int size) {
    int dark = 0;
    int inkLeft = size;
    int inkRight = -1;
    int longestRun = 0;
    for (int y = 0; y < size; ++y) {
        int run = 0;
        for (int x = 0; x < size; ++x) {
            const float darkness = Darkness(shot, left + x, top + y);
            if (darkness > 0.2f) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
            run = darkness >= 0.5f ? run + 1 : 0;
            dark += darkness >= 0.5f ? 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    CellInk ink;
    ink.share = static_cast<float>(dark) / static_cast<float>(size * size);
    if (inkRight >= inkLeft) {
        ink.strongestRow =
            static_cast<float>(longestRun) / static_cast<float>(inkRight - inkLeft + 1);
    }
    return ink;
}

// Black letters on white paper in a play area fitted into a window of the given size, as the
// game fits its own; one cell per letter.
Row RenderLetters(int width, int height) {
    TemporaryDirectory directory;
    EngineOptions options;
    options.headless = false;
    options.windowWidth = width;
    options.windowHeight = height;
    options.dataDirectory = directory.Path();
    Engine engine(options);
    std::string failure;
    EXPECT_TRUE(engine.Start(failure)) << failure;
    UIRenderer::AddTo(engine);
    const float scale =
        std::min(static_cast<float>(width) / PlayWidth, static_cast<float>(height) / PlayHeight);
    Camera& camera = engine.CreateObject("UI Camera").AddBehaviour<Camera>();
    Element& canvasElement = engine.CreateObject<Element>("Canvas");
    auto& canvas = canvasElement.AddBehaviour<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetScaleFactor(scale);
    Element& play = canvasElement.AddElement("Play Area");
    play.Transform().SetSizeDelta({PlayWidth, PlayHeight});
    Element& paper = play.AddElement("Paper");
    paper.Transform().SetArea({0, 0, 1, 1});
    paper.AddBehaviour<Image>().SetColor({1, 1, 1, 1});

    FontDescriptor serif;
    serif.asset = "Fonts/Serif";
    const std::shared_ptr<FontAsset> font = FontAsset::Get(engine.GetResources(), serif);
    std::array<Text*, Letters.size()> labels{};
    for (std::size_t i = 0; i < Letters.size(); ++i) {
        Element& cell = play.AddElement(Letters[i].text);
        cell.Transform().SetArea({(100.0f + static_cast<float>(i) * (CellSize + 20.0f)) / PlayWidth,
                                  0.5f, CellSize / PlayWidth, CellSize / PlayHeight});
        Text& label = cell.AddBehaviour<Text>();
        label.SetFont(font);
        label.SetText(Letters[i].text);
        label.SetFontSize(Letters[i].size);
        label.SetColor({0, 0, 0, 1});
        label.SetAlignment(TextAlignment::Center);
        labels[i] = &label;
    }
    // Letters the asset lacks arrive from the rasteriser a few frames later.
    const auto pending = [&labels] {
        return std::any_of(labels.begin(), labels.end(),
                           [](Text* label) { return label->Geometry().glyphsPending; });
    };
    for (int frame = 0; frame < 400 && pending(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(pending());
    const std::filesystem::path file =
        ArtefactDirectory() /
        ("sdf_strokes_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    engine.RequestScreenshot(file);
    engine.Step(1.0 / 60.0);
    const std::shared_ptr<Texture> shot = Resources::DecodeImage(file, "strokes");
    Row row{};
    if (shot == nullptr) {
        ADD_FAILURE() << "no screenshot at " << width << "x" << height;
        return row;
    }
    const int size = static_cast<int>(CellSize * scale);
    for (std::size_t i = 0; i < Letters.size(); ++i) {
        const float x = 100.0f + static_cast<float>(i) * (CellSize + 20.0f);
        const int left =
            static_cast<int>(static_cast<float>(width) / 2.0f + (x - PlayWidth / 2.0f) * scale);
        const int top = static_cast<int>(static_cast<float>(height) / 2.0f - CellSize * scale);
        row[i] = Measure(*shot, left, top, size);
    }
    return row;
}

// Drawn smaller than the atlas bakes them, letters keep every stroke: each covers at least
// nearly the share of its cell that it covers at 1920 x 1080, and the one stroke of "一" still
// reads as a line across it.
TEST(SdfStrokeTest, SmallWindowsKeepEveryStrokeOfTheLetters) {
    const Row reference = RenderLetters(1920, 1080);
    for (std::size_t i = 0; i < Letters.size(); ++i) {
        ASSERT_GT(reference[i].share, 0.002f) << Letters[i].text << " shows at 1920x1080";
    }
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {800, 450}}) {
        const Row row = RenderLetters(width, height);
        for (std::size_t i = 0; i < Letters.size(); ++i) {
            EXPECT_GE(row[i].share, reference[i].share * 0.8f)
                << Letters[i].text << " at " << width << "x" << height;
        }
        EXPECT_GE(row[0].strongestRow, 0.8f) << "the stroke of 一 at " << width << "x" << height;
    }
}

}  // namespace
}  // namespace qm::test
