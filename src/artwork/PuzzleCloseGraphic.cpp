/*
 * Runs the base image's creation first, then applies the "Close" artwork.
 */
#include "artwork/PuzzleCloseGraphic.h"

#include "artwork/InGameNavigationArtwork.h"

namespace qm {

void PuzzleCloseGraphic::OnCreated() {
    RawImage::OnCreated();
    InGameNavigationArtwork::Configure(*this, "Close");
}

}  // namespace qm
