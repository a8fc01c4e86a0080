#pragma once

#include <filesystem>
#include <string_view>

namespace qm {

// Writes whole files so that a crash or power loss leaves either the old or the new content:
// the text goes to a companion file that is flushed to disk, renamed over the target, and the
// directory is flushed after. No step follows a symbolic link or writes into an existing file:
// a planted link is replaced, never written through.
class AtomicFile {
public:
    // Throws std::system_error with the system's reason when any step up to the rename fails;
    // the target is untouched then and the companion file is gone. A failed directory flush
    // after the rename is only logged: the new content is in place.
    static void Write(const std::filesystem::path& target, std::string_view text,
                      const std::filesystem::path& temporary);
    static void Write(const std::filesystem::path& target, std::string_view text);

    // Creates the file afresh (whatever had its name, a link included, is removed first, and
    // the creation is exclusive) and flushes its content to disk. Throws on failure, leaving
    // no file of that name behind.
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
