#include "stage_b/HoverAskAhead.h"

namespace qm {

void HoverAskAhead::OnPointerEnter(const PointerInfo& /*event*/) {
    askAhead_();
}

}  // namespace qm
