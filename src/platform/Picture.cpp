/*
 * Looks up a picture's texture through Resources, without asking for empty paths.
 */
#include "platform/Picture.h"

#include "platform/Resources.h"

namespace qm {

std::shared_ptr<Texture> Picture::Resolve(Resources& resources) const {
    if (IsEmpty()) {
        return nullptr;
    }
    return resources.LoadTexture(path_);
}

}  // namespace qm
