/*
 * Checks what CurvedNarrationText does to letter quads after layout: a sine wave across the
 * element, a scatter and fade on dismissal, and the opacity of the sentence being revealed.
 * Letters builds the quads by hand, so expected positions can be worked out on paper; Bent sends a
 * copy through the GeometryGenerated event, and the tests compare the result with the original.
 * Settings stay on the fixture's one component until changed, so their order within a test
 * matters. The last test lays out real text and counts layouts instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "artwork/UiScene.h"
#include "content/CurvedNarrationText.h"
#include "platform/text/FontAsset.h"

namespace qm::test {
namespace {

constexpr float Width = 400.0f;
constexpr float Pi = std::numbers::pi_v<float>;

// Letters of 20 × 30 units with their centres at the given x, in an element 400 wide.
TextGeometry Letters(std::initializer_list<float> centres, std::uint8_t alpha = 255) {
    TextGeometry geometry;
    geometry.rect = {-200.0f, -50.0f, Width, 100.0f};
    geometry.meshes.resize(1);
    GlyphMesh& mesh = geometry.meshes[0];
    int index = 0;
    for (const float x : centres) {
        TextCharacterInfo info;
        info.character = U'字';
        info.isVisible = true;
        info.index = index;
        // Taken before the corners are added, so it is the index of the letter's first vertex: 0,
        // 4, 8 and so on.
        info.vertexIndex = static_cast<int>(mesh.positions.size());
        geometry.characters.push_back(info);
        // Corners run bottom left, top left, top right, bottom right. The tests rely on this: 0
        // and 3 span the bottom edge, 0 and 2 are opposite.
        mesh.positions.insert(
            mesh.positions.end(),
            {{x - 10, -15, 0}, {x - 10, 15, 0}, {x + 10, 15, 0}, {x + 10, -15, 0}});
        mesh.colors.insert(mesh.colors.end(), 4, Color32{200, 180, 160, alpha});
        ++index;
    }
    return geometry;
}

Vector3 Corner(const TextGeometry& geometry, int letter, int corner) {
    return geometry.meshes[0].positions[static_cast<std::size_t>(letter * 4 + corner)];
}

float Distance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class CurvedNarrationTextTest : public ::testing::Test {
protected:
    CurvedNarrationTextTest()
        : text_(UiScene::Area(scene_.Root(), "Narration", {0, 0, 0.5f, 0.2f})
                    .AddBehaviour<CurvedNarrationText>()) {}

    // Runs the letter transform on a copy, as the renderer's notification does.
    TextGeometry Bent(TextGeometry geometry) {
        text_.GeometryGenerated().Invoke(geometry);
        return geometry;
    }

    // Must stay declared before text_, which refers to a behaviour living in this scene: members
    // are initialised in order of declaration.
    UiScene scene_;
    CurvedNarrationText& text_;
};

TEST_F(CurvedNarrationTextTest, StraightTextAtRestIsLeftExactlyAsLaidOut) {
    const TextGeometry laidOut = Letters({-150, -20, 37.5f, 190});
    const TextGeometry bent = Bent(laidOut);
    // Compared exactly, without a tolerance, so even a rounding change in a letter at rest fails.
    EXPECT_EQ(bent.meshes[0].positions, laidOut.meshes[0].positions);
    EXPECT_EQ(bent.meshes[0].colors, laidOut.meshes[0].colors);
}

TEST_F(CurvedNarrationTextTest, LettersRideTheWaveAndTiltAlongIt) {
    constexpr float Curve = 12.0f;
    // The left edge is at -200, so θ = (x + 200) / 400 × 2π, and a letter's centre is raised by
    // the curve times sin θ.
    text_.SetCurve(Curve);
    // A quarter of the way in (θ = π/2) and half way (θ = π).
    const TextGeometry bent = Bent(Letters({-100, 0}));
    EXPECT_NEAR(Corner(bent, 0, 0).y, -15 + Curve, 1e-3f) << "raised by the curve";
    EXPECT_NEAR(Corner(bent, 0, 3).y, Corner(bent, 0, 0).y, 1e-3f) << "not tilted";
    const Vector3 left = Corner(bent, 1, 0);
    const Vector3 right = Corner(bent, 1, 3);
    // Opposite corners average to the letter's centre, which stays at 0 because sin π = 0, however
    // the letter is turned.
    EXPECT_NEAR((left.y + Corner(bent, 1, 2).y) / 2, 0.0f, 1e-3f) << "keeps its height";
    // The tilt follows the slope of the wave at the centre, 12 × 2π / 400 × cos π ≈ -0.188, or
    // about -10.7 degrees.
    EXPECT_NEAR(std::atan2(right.y - left.y, right.x - left.x), std::atan(-Curve * 2 * Pi / Width),
                1e-4f);
    EXPECT_NEAR(Distance(left, right), 20.0f, 1e-3f) << "turned, not stretched";
}

TEST_F(CurvedNarrationTextTest, DismissShrinksTurnsDriftsAndFadesEveryLetter) {
    const TextGeometry laidOut = Letters({-150, -20, 37.5f, 190});
    text_.SetDismiss(1.0f);
    const TextGeometry gone = Bent(laidOut);
    for (int letter = 0; letter < 4; ++letter) {
        // The diagonal gives the size whatever the turn: √(20² + 30²) ≈ 36.06 shrinks to about
        // 11.54.
        EXPECT_NEAR(Distance(Corner(gone, letter, 0), Corner(gone, letter, 2)),
                    0.32f * Distance(Corner(laidOut, letter, 0), Corner(laidOut, letter, 2)),
                    1e-3f);
        // Drift and turn are computed from the letter's number, counted from 1, so the scatter is
        // the same on every run.
        const float n = static_cast<float>(letter + 1);
        const float centreX = (Corner(gone, letter, 0).x + Corner(gone, letter, 2).x) / 2;
        const float centreY = (Corner(gone, letter, 0).y + Corner(gone, letter, 2).y) / 2;
        EXPECT_NEAR(centreX - (Corner(laidOut, letter, 0).x + 10), 23 * std::sin(12.9898f * n),
                    1e-3f);
        EXPECT_NEAR(centreY, 18 * std::cos(4.17f * n), 1e-3f);
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(gone.meshes[0].colors[static_cast<std::size_t>(letter * 4 + corner)].a, 0);
        }
    }
    const Vector3 a = Corner(gone, 0, 0);
    const Vector3 b = Corner(gone, 0, 3);
    EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x) * 180 / Pi, 22 * std::sin(12.9898f), 1e-3f);

    struct Clamp {
        float progress;
        float same;
    };
    // Progress is held between 0 and 1. Bent returns its own copy, so the second SetDismiss cannot
    // alter outside.
    for (const Clamp clamp : {Clamp{1.7f, 1.0f}, Clamp{-0.5f, 0.0f}}) {
        text_.SetDismiss(clamp.progress);
        const TextGeometry outside = Bent(laidOut);
        text_.SetDismiss(clamp.same);
        EXPECT_EQ(outside.meshes[0].positions, Bent(laidOut).meshes[0].positions);
    }
}

TEST_F(CurvedNarrationTextTest, RevealedSentenceTakesItsOpacityRoundedHalfToEven) {
    // The end is exclusive: letters 1 and 2 are being revealed and letter 0 comes before them. At
    // four vertices a letter, colours 0, 4 and 8 are the first of each.
    text_.SetSentenceReveal(1, 3, 0.5f);
    struct Case {
        std::uint8_t alpha;
        std::uint8_t inSentence;
    };
    // 127.5 → 128, 2.5 → 2, 1.5 → 2, 3.5 → 4.
    for (const Case c : {Case{255, 128}, Case{5, 2}, Case{3, 2}, Case{7, 4}}) {
        const TextGeometry bent = Bent(Letters({-150, -100, -50}, c.alpha));
        EXPECT_EQ(bent.meshes[0].colors[0].a, c.alpha) << "before the sentence";
        EXPECT_EQ(bent.meshes[0].colors[4].a, c.inSentence);
        EXPECT_EQ(bent.meshes[0].colors[8].a, c.inSentence);
        EXPECT_EQ(bent.meshes[0].colors[4].r, 200) << "colour itself is kept";
    }
    EXPECT_EQ(text_.MaxVisibleCharacters(), 3);
}

TEST_F(CurvedNarrationTextTest, LettersBeyondTheRevealedEndAreLeftAlone) {
    text_.SetCurve(30.0f);
    text_.SetSentenceReveal(0, 2, 0.25f);
    const TextGeometry laidOut = Letters({-150, -100, -50, 0});
    const TextGeometry bent = Bent(laidOut);
    // Letter 1 stands at θ = π/2, the top of the wave, so this shows that the curve is at work on
    // revealed letters.
    EXPECT_NE(Corner(bent, 1, 0).y, Corner(laidOut, 1, 0).y);
    for (int corner = 8; corner < 16; ++corner) {
        const auto at = static_cast<std::size_t>(corner);
        EXPECT_EQ(bent.meshes[0].positions[at], laidOut.meshes[0].positions[at]);
        EXPECT_EQ(bent.meshes[0].colors[at], laidOut.meshes[0].colors[at]);
    }
}

TEST_F(CurvedNarrationTextTest, ElementsNarrowerThanOneUnitUseAWidthOfOne) {
    text_.SetCurve(1.0f);
    TextGeometry geometry = Letters({0.25f});
    geometry.rect = {0.0f, 0.0f, 0.2f, 1.0f};
    // θ = 0.25 / 1 × 2π = π/2: raised by the whole curve.
    EXPECT_NEAR(Corner(Bent(geometry), 0, 0).y, -15 + 1.0f, 1e-4f);
}

TEST_F(CurvedNarrationTextTest, BendsOnlyWhileEnabled) {
    text_.SetCurve(12.0f);
    const TextGeometry laidOut = Letters({-100});
    text_.SetEnabled(false);
    EXPECT_EQ(Bent(laidOut).meshes[0].positions, laidOut.meshes[0].positions);
    text_.SetEnabled(true);
    // The curve set before disabling still applies, with no second SetCurve.
    EXPECT_NE(Bent(laidOut).meshes[0].positions, laidOut.meshes[0].positions);
}

TEST_F(CurvedNarrationTextTest, RepeatedRevealDoesNotLayOutAgain) {
    FontDescriptor serif;
    serif.asset = "Fonts/Serif";
    text_.SetFont(FontAsset::Get(scene_.GetEngine().GetResources(), serif));
    ASSERT_NE(text_.Font(), nullptr);
    text_.SetText("夜深了，烛火还亮着。");
    text_.SetFontSize(40);
    int layouts = 0;
    text_.GeometryGenerated().AddListener([&](TextGeometry&) { ++layouts; });
    text_.Geometry();
    // Later counts are relative to this one, so the test does not depend on how many layouts the
    // setup took.
    const int first = layouts;
    text_.SetSentenceReveal(0, 5, 0.5f);
    text_.Geometry();
    EXPECT_EQ(layouts, first + 1);
    // Floats just above 0.5 are about 6e-8 apart, so adding 1e-8 rounds back to 0.5 and the call
    // repeats the same values.
    text_.SetSentenceReveal(0, 5, 0.5f + 1e-8f);
    text_.Geometry();
    EXPECT_EQ(layouts, first + 1) << "same reveal, no new layout";
    text_.SetSentenceReveal(0, 6, 0.5f);
    text_.Geometry();
    EXPECT_EQ(layouts, first + 2);
}

}  // namespace
}  // namespace qm::test
