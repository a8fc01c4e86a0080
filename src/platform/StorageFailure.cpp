/*
 * Sorts a caught exception into a storage failure kind: a StorageFailure brings its own, a
 * std::system_error (std::filesystem's errors included) is judged by its error code, and the rest
 * become Other.
 */
#include "platform/StorageFailure.h"

#include <cerrno>
#include <system_error>

namespace qm {
namespace {

StorageFailure::Kind KindOfCode(const std::error_code& code) {
    // Numbers are comparable with errno constants only in these categories; another category may
    // use the same number for something else.
    if (code.category() != std::generic_category() && code.category() != std::system_category()) {
        return StorageFailure::Kind::Other;
    }
    switch (code.value()) {
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageFailure::Kind::ReadOnly;
        case ENOSPC:
        case EDQUOT:
            return StorageFailure::Kind::Full;
        default:
            return StorageFailure::Kind::Other;
    }
}

}  // namespace

StorageFailure::StorageFailure(Kind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

StorageFailure::Kind StorageFailure::KindOf(const std::exception& failure) {
    if (const auto* storage = dynamic_cast<const StorageFailure*>(&failure)) {
        return storage->Reason();
    }
    // ENOSPC in the generic category, for example, comes out as Full.
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
        return KindOfCode(system->code());
    }
    return Kind::Other;
}

}  // namespace qm
