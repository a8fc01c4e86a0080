/*
 * Opens files through FileReader, checking positioned reads on a regular file and the refusal of
 * everything else that is tried. A refused open must fill in the reason and leave the reader
 * closed.
 */
#include "platform/FileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Streams such as the film's seek back and forth and ask for the size.
TEST(FileReaderTest, SeeksAndReadsARegularFileAndTellsItsSize) {
    test::TemporaryDirectory directory;
    const fs::path file = directory.Path() / "clip.bin";
    test::WriteFileText(file, "0123456789");
    FileReader reader;
    std::string failure;
    ASSERT_TRUE(reader.Open(file, failure)) << failure;
    EXPECT_TRUE(FileReader::Exists(file));
    EXPECT_EQ(reader.Size(), 10);
    std::array<std::uint8_t, 4> bytes{};
    // Four of the ten bytes remain from offset 6, exactly filling the buffer and leaving the
    // position at the end.
    ASSERT_TRUE(reader.Seek(6));
    EXPECT_EQ(reader.Read(bytes), 4U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "6789");
    EXPECT_EQ(reader.Read(bytes), 0U) << "past the end";
    // Seeking back works after a read has hit the end.
    ASSERT_TRUE(reader.Seek(2));
    // The span's length limits the read: two bytes are taken, and the rest of the buffer keeps its
    // older content.
    EXPECT_EQ(reader.Read(std::span(bytes).first(2)), 2U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "23");
}

// What is not a regular file neither exists for the reader nor opens, and never blocks it.
TEST(FileReaderTest, RefusesWhatIsNotARegularFileAtOnceWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"directory", [](const fs::path& file) { fs::create_directory(file); }, "Is a directory"},
        {"fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& refused : cases) {
        // A new directory for each case, as all of them use the same file name for a different
        // kind of thing.
        test::TemporaryDirectory directory;
        const fs::path file = directory.Path() / "thing";
        refused.make(file);
        FileReader reader;
        std::string failure;
        // The fifo has no writer, so an ordinary blocking open for reading would hang the test
        // here.
        EXPECT_FALSE(reader.Open(file, failure)) << refused.name;
        EXPECT_EQ(failure, refused.reason) << refused.name;
        EXPECT_FALSE(reader.IsOpen()) << refused.name;
        EXPECT_FALSE(FileReader::Exists(file)) << refused.name;
    }
}

}  // namespace
}  // namespace qm
