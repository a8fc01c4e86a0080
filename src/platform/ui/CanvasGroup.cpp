/*
 * Limits a group's alpha: 1.5 is stored as 1.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace qm {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace qm
