#pragma once

#include <exception>
#include <string>

namespace qm {

// What the player reads when a save or a deletion of a memory did not happen: what stopped it
// and, where the player can do something, what. A full disk, or a cause the game cannot tell,
// keeps the plain request to check the storage.
class StorageNotice {
public:
    // Above the memories when the newest save file is too large to read.
    static constexpr const char* TooLargeToRead = "存档文件太大，无法读取，已原样保留";

    static std::string ForSave(const std::exception& failure);
    static std::string ForDeletion(const std::exception& failure);
};

}  // namespace qm
