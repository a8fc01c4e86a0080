/*
 * Hands out font file contents from a process-wide cache of weak references, so a file is read
 * again only after its last holder let go.
 */
#include "platform/text/FontFileBytes.h"

#include <map>
#include <mutex>

#include "platform/Resources.h"

namespace qm {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<const std::string>> files;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const std::string> FontFileBytes::Get(const std::string& file,
                                                      std::string& failure) {
    Cache& cache = TheCache();
    // Held during the read too, so threads wanting the same file wait for one read instead of each
    // starting their own.
    const std::lock_guard lock(cache.mutex);
    std::weak_ptr<const std::string>& entry = cache.files[file];
    if (std::shared_ptr<const std::string> bytes = entry.lock()) {
        return bytes;
    }
    std::optional<std::string> read = Resources::ReadFile(file, failure, Limit);
    if (!read) {
        return nullptr;
    }
    auto bytes = std::make_shared<const std::string>(std::move(*read));
    entry = bytes;
    return bytes;
}

}  // namespace qm
