#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "support/TestSupport.h"

namespace qm::test {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The audio tests' bank: events named after what they test, on the build's generated cues.
inline std::filesystem::path AudioFixtureAssets() {
    return std::filesystem::path(QUILLMERE_TEST_FIXTURES) / "audio";
}

// A started headless engine on these assets (the real ones when empty) and the generated pack.
class AudioTestEngine {
public:
    explicit AudioTestEngine(const std::filesystem::path& assets = AudioFixtureAssets()) {
        EngineOptions options;
        options.assetsDirectory = assets;
        options.dataDirectory = data_.Path();
        engine_ = std::make_unique<Engine>(options);
        AudioEngine::AddTo(*engine_);
        std::string failure;
        EXPECT_TRUE(engine_->Start(failure)) << failure;
    }

    Engine& Get() { return *engine_; }

private:
    TemporaryDirectory data_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace qm::test
