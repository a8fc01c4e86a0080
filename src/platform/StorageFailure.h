#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace qm {

// Why a file of the player's could not be written, so the game can tell the player in words
// what happened instead of one notice for every cause. The message stays English, for the log.
class StorageFailure : public std::runtime_error {
public:
    enum class Kind {
        Other,
        InUse,            // another copy of the game owns the data directory
        ReadOnly,         // the folder or file may not be written
        NoDataDirectory,  // there is nowhere to keep the player's files
        TooLarge,         // the file would be too large to read back
        KeptTooLarge,     // a file there is too large to read; it is kept, not written over
        Full,             // the storage is full
    };

    StorageFailure(Kind kind, const std::string& message);

    Kind Reason() const { return kind_; }

    // The kind of any failure a write may throw: a StorageFailure's own, or one read from a
    // system error's code; Other for the rest.
    static Kind KindOf(const std::exception& failure);

private:
    Kind kind_;
};

}  // namespace qm
