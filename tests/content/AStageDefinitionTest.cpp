/*
 * Checks the stage definition's lookups on values built in memory, then its loading from JSON. The
 * lookup tests fill the fields by hand and pin which entry wins and what comes back when none
 * fits. The load tests compare a fixture field by field, send it through text and back, and feed
 * the loader unusable files. A log capture has to exist before the load it watches, as the tests
 * also check the warnings.
 */
#include <gtest/gtest.h>

#include "content/AStageDefinition.h"
#include "content/RecordJson.h"
#include "platform/LogCapture.h"
#include "support/BadJsonCorpus.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

const std::filesystem::path Fixture =
    std::filesystem::path(QUILLMERE_TEST_FIXTURES) / "content" / "AStageDefinition.json";

// The count must not be negative: the cast to an unsigned size would turn -1 into a huge length.
NarrationSequence SequenceFor(StoryBeat beat, NarrationTrigger trigger, int lineCount) {
    NarrationSequence sequence;
    sequence.beat = beat;
    sequence.trigger = trigger;
    sequence.lines.resize(static_cast<std::size_t>(lineCount));
    return sequence;
}

// A path's position becomes its slot number in a view's frames, so an empty string holds the place
// of a frame without a picture.
std::vector<Picture> Pictures(std::initializer_list<const char*> paths) {
    std::vector<Picture> pictures;
    for (const char* path : paths) {
        pictures.emplace_back(path);
    }
    return pictures;
}

TEST(AStageDefinitionTest, SequenceTakesTheFirstMatchOrAFreshEmptyOne) {
    AStageDefinition definition;
    // Both entries share the beat but differ in trigger and line count, so the checks can tell
    // which one was returned.
    definition.narration = {SequenceFor(StoryBeat::Rug, NarrationTrigger::ObjectClick, 2),
                            SequenceFor(StoryBeat::Rug, NarrationTrigger::StageEntry, 5)};
    const NarrationSequence rug = definition.Sequence(StoryBeat::Rug);
    EXPECT_EQ(rug.trigger, NarrationTrigger::ObjectClick);
    EXPECT_EQ(rug.lines.size(), 2u);

    // No entry has this beat, so a new sequence with the asked beat comes back. The size check
    // below shows that the lookup does not add it to the list.
    const NarrationSequence lilies = definition.Sequence(StoryBeat::Lilies);
    EXPECT_EQ(lilies.beat, StoryBeat::Lilies);
    EXPECT_EQ(lilies.trigger, NarrationTrigger::StageEntry);
    EXPECT_TRUE(lilies.lines.empty());
    EXPECT_EQ(definition.narration.size(), 2u);
}

TEST(AStageDefinitionTest, GetFrameFallsBackFromAlignedBedToBed) {
    // The enum value picks the slot: "bed" is in slot 3, the aligned bed's slot 4 is empty,
    // "furnished" is in slot 5. An empty slot 4 falls back to slot 3, but a list of four has no
    // slot 4 and gives an empty picture, although its slot 3 holds "d". The values 7 and -1 lie
    // just outside the seven slots.
    const std::vector<Picture> seven = Pictures({"empty", "", "", "bed", "", "furnished", ""});
    struct Case {
        std::vector<Picture> frames;
        RoomFrame frame;
        const char* picture;
    };
    const Case cases[] = {
        {seven, RoomFrame::Furnished, "furnished"},
        {seven, RoomFrame::AlignedBed, "bed"},
        {seven, RoomFrame::Bookcase, ""},
        {Pictures({"a", "", "", "", "", ""}), RoomFrame::AlignedBed, ""},  // the bed has none
        {Pictures({"a", "b", "c", "d"}), RoomFrame::AlignedBed, ""},       // no slot 4
        {Pictures({"a", "b", "c"}), RoomFrame::AlignedBed, ""},
        {{}, RoomFrame::Empty, ""},
        {seven, static_cast<RoomFrame>(7), ""},
        {seven, static_cast<RoomFrame>(-1), ""},
    };
    for (const Case& test : cases) {
        RoomViewArt view;
        view.frames = test.frames;
        EXPECT_EQ(view.GetFrame(test.frame).Path(), test.picture)
            << "frame " << static_cast<int>(test.frame) << " of " << test.frames.size();
    }
}

TEST(AStageDefinitionTest, PetalsAndContentBoundsLookups) {
    AStageDefinition definition;
    EXPECT_EQ(definition.PetalCount(), 2);
    definition.petals.clear();
    EXPECT_EQ(definition.PetalCount(), 0);

    const Picture tile("Art/Tile");
    // The same picture is listed twice with different bounds to pin that the first wins. A picture
    // without bounds gets the whole unit rectangle.
    definition.contentBounds = {{tile, {0.1f, 0.2f, 0.5f, 0.5f}},
                                {tile, {0.0f, 0.0f, 0.25f, 0.25f}}};
    EXPECT_EQ(definition.ContentUV(tile), (Rect{0.1f, 0.2f, 0.5f, 0.5f}));
    EXPECT_EQ(definition.ContentUV(Picture("Art/Other")), (Rect{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(AStageDefinitionTest, LoadsTheAssetKeepingDefaultsOfMissingKeys) {
    LogCapture log;
    const std::optional<AStageDefinition> loaded = AStageDefinition::Load(Fixture);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(log.Entries().empty());
    const AStageDefinition& definition = *loaded;

    EXPECT_TRUE(definition.HasTypography());
    ASSERT_EQ(definition.latinFont->fallbacks.size(), 1u);
    EXPECT_EQ(definition.latinFont->fallbacks[0].faceIndex, 2);
    EXPECT_FALSE(definition.font);
    EXPECT_FLOAT_EQ(definition.charactersPerSecond, 25.0f);
    EXPECT_FLOAT_EQ(definition.sentenceMinReadSeconds, 1.5f);
    EXPECT_EQ(definition.bedsideHotspot, (Rect{0.755f, 0.25f, 0.08f, 0.29f}));
    EXPECT_TRUE(definition.lilyClickToColor);
    EXPECT_TRUE(definition.lilyArtworkInRoom);
    EXPECT_EQ(definition.titleBackground, Picture("Title/Background"));
    EXPECT_TRUE(definition.quoteBackground.IsEmpty());
    EXPECT_EQ(definition.letters.size(), 3u);
    EXPECT_EQ(definition.solvedSound, "Audio/Solved");

    // The null entry is a missing sequence; the first rug sequence wins.
    ASSERT_EQ(definition.narration.size(), 2u);
    const NarrationSequence rug = definition.Sequence(StoryBeat::Rug);
    EXPECT_EQ(rug.trigger, NarrationTrigger::ObjectClick);
    ASSERT_EQ(rug.lines.size(), 1u);
    EXPECT_EQ(rug.lines[0].area, (Rect{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(rug.lines[0].fontSize, 40);
    EXPECT_FLOAT_EQ(rug.lines[0].curve, 6.5f);
    EXPECT_FALSE(rug.lines[0].retainLayoutBreaks);

    ASSERT_EQ(definition.views.size(), 1u);
    EXPECT_EQ(definition.views[0].label, "正面");
    EXPECT_EQ(definition.views[0].GetFrame(RoomFrame::Rug), Picture("Room/Rug"));
    EXPECT_TRUE(definition.views[0].GetFrame(RoomFrame::Bookcase).IsEmpty());
    // A default definition has two petals, so the zero has to come from the fixture.
    EXPECT_EQ(definition.PetalCount(), 0);
    EXPECT_EQ(definition.ContentUV(Picture("Room/Bed")), (Rect{0.25f, 0.0f, 0.5f, 1.0f}));
}

TEST(AStageDefinitionTest, WritingAndReadingGiveTheSameDefinition) {
    const AStageDefinition loaded = *AStageDefinition::Load(Fixture);
    const std::string text = RecordJson::Text(loaded);
    // Comparing the two texts shows a field that is written but lost on reading. The ordered JSON
    // type keeps the keys in the order of the text.
    EXPECT_EQ(RecordJson::Text(AStageDefinition::FromJson(nlohmann::ordered_json::parse(text))),
              text);
    // With position 0, rfind can match only at the start, so this pins the first keys, their order
    // and that an unset font is written as null.
    EXPECT_EQ(text.rfind(R"({"font":null,"chineseFont":{"asset":"Fonts/SerifCJK",)", 0), 0u);
}

TEST(AStageDefinitionTest, UnusableFilesGiveNoDefinitionAndOneWarning) {
    test::TemporaryDirectory directory;
    const std::filesystem::path file = directory.Path() / "AStageDefinition.json";
    const std::string shipped = test::ReadFileText(
        std::filesystem::path(QUILLMERE_DEFAULT_ASSETS_DIR) / "Content" / "AStageDefinition.json");
    std::vector<test::BadJsonCase> cases = test::UnusableJsonFiles(shipped);
    for (test::BadJsonCase& wrong : test::WronglyTypedKeys(shipped)) {
        cases.push_back(std::move(wrong));
    }
    // The message must give the whole path to the value, list indexes included, not just the outer
    // key.
    cases.push_back({"nested wrong type", R"({"narration": [{"lines": [{"fontSize": "large"}]}]})",
                     R"(Invalid value for "narration[0].lines[0].fontSize": expected a 32-bit)"});
    cases.push_back({"no file", "", "the file cannot be read: No such file or directory."});
    for (const test::BadJsonCase& test : cases) {
        // The cases share one path. Without this, the "no file" case would find the text of the
        // case before it.
        std::filesystem::remove(file);
        if (test.name != "no file") {
            test::WriteFileText(file, test.text);
        }
        // A new capture for each case keeps the warnings of earlier loads out of the count.
        LogCapture log;
        EXPECT_FALSE(AStageDefinition::Load(file)) << test.name;
        test::ExpectOneWarning(log, "Could not read the A Stage definition " + file.string() + ": ",
                               test);
    }
}

}  // namespace
}  // namespace qm
