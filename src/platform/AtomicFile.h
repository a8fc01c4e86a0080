#pragma once

#include <filesystem>
#include <string_view>

namespace qm {

// Writes whole files so that a crash or power loss leaves either the old or the new content:
// the text goes to a companion file that is flushed to disk, renamed over the target, and the
// directory is flushed after.
class AtomicFile {
public:
    // Throws std::runtime_error with the system's reason when any step fails; the target is
    // untouched then.
    static void Write(const std::filesystem::path& target, std::string_view text,
                      const std::filesystem::path& temporary);
    static void Write(const std::filesystem::path& target, std::string_view text);

    // Flushes the file's content to disk; throws on failure.
    static void WriteAndSync(const std::filesystem::path& file, std::string_view text);
    static void SyncDirectory(const std::filesystem::path& directory);

    // Test seam: the hook hears every step that changes the disk ("open", "write", "fsync",
    // "close", "rename", "unlink", "fsync directory") before it runs; a non-zero answer fails
    // that step with the answer as errno. Callers that rename or unlink around these calls
    // announce their steps with Step.
    using StepHook = int (*)(const char* step, const std::filesystem::path& path);
    static void SetStepHook(StepHook hook);
    // Throws like the failed system call when the hook fails this step.
    static void Step(const char* step, const std::filesystem::path& path);
};

}  // namespace qm
