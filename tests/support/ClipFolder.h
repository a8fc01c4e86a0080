#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace qm::test {

// A temporary folder of tiny clips made with the ffmpeg command line.
class ClipFolder {
public:
    std::filesystem::path Path(const std::string& name) const { return directory_.Path() / name; }

protected:
    void Make(const std::string& name, const std::string& ffmpegArguments) {
        const std::string command = "ffmpeg -hide_banner -loglevel error -y " + ffmpegArguments +
                                    " \"" + Path(name).string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

private:
    TemporaryDirectory directory_;
};

}  // namespace qm::test
