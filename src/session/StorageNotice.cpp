/*
 * Turns a storage exception into the sentence the player reads: a fixed opening for a save or a
 * deletion, then a reason chosen by the failure's kind.
 */
#include "session/StorageNotice.h"

#include "platform/StorageFailure.h"

namespace qm {
namespace {

// Why, after "保存失败，" or "删除失败，".
std::string Reason(const std::exception& failure) {
    switch (StorageFailure::KindOf(failure)) {
        case StorageFailure::Kind::InUse:
            return "游戏正在另一个窗口中运行，请关闭它后重试";
        case StorageFailure::Kind::ReadOnly:
            return "存档文件夹是只读的，无法写入";
        case StorageFailure::Kind::NoDataDirectory:
            return "这台设备上没有可以存放存档的文件夹";
        case StorageFailure::Kind::TooLarge:
            return "存档太多，请先在回放存档中删除一些";
        // The same words as TooLargeToRead in the header, held in a separate literal, so new
        // wording belongs in both.
        case StorageFailure::Kind::KeptTooLarge:
            return "存档文件太大，无法读取，已原样保留";
        case StorageFailure::Kind::Full:
        case StorageFailure::Kind::Other:
            break;
    }
    return "请检查设备存储空间后重试";
}

}  // namespace

std::string StorageNotice::ForSave(const std::exception& failure) {
    return "保存失败，" + Reason(failure);
}

std::string StorageNotice::ForDeletion(const std::exception& failure) {
    return "删除失败，" + Reason(failure);
}

}  // namespace qm
