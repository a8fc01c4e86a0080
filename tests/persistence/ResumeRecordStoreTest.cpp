#include <gtest/gtest.h>

#include "persistence/ResumeRecordStore.h"
#include "platform/LogCapture.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

// The write runs in the pause handler: a failure is a warning and false, never an exception.
TEST(ResumeRecordStoreTest, AWriteThatCannotHappenWarnsInsteadOfThrowing) {
    TemporaryDirectory data;
    const auto notADirectory = data.Path() / "plain-file";
    WriteFileText(notADirectory, "x");
    LogCapture log;
    EXPECT_FALSE(ResumeRecordStore(notADirectory).Write(ResumeRecord{}));
    EXPECT_TRUE(log.ContainsPrefix(LogLevel::Warning, "Could not write the resume record: "));
}

TEST(ResumeRecordStoreTest, RemovingAMissingRecordIsQuiet) {
    TemporaryDirectory data;
    LogCapture log;
    ResumeRecordStore(data.Path()).Remove();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace qm::test
