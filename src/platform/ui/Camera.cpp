/*
 * Tests a layer against the culling mask, checking the range first because shifting by 32 or more
 * is undefined.
 */
#include "platform/ui/Camera.h"

namespace qm {

bool Camera::SeesLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask_ & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace qm
