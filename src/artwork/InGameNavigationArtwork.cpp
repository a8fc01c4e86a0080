/*
 * Puts a named picture on a raw image, and builds the child element that carries an arrow in the
 * same way.
 */
#include "artwork/InGameNavigationArtwork.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Element.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"

namespace qm {

void InGameNavigationArtwork::Configure(RawImage& image, const std::string& pictureName) {
    const std::string path = "Interface/" + pictureName;
    std::shared_ptr<Texture> texture = image.GetEngine().GetResources().LoadTexture(path);
    // A missing picture is only logged; the image stays in place without a texture.
    if (!texture) {
        Log::Warning("Missing interface picture " + path + "; showing a plain square.");
    }
    image.SetTexture(std::move(texture));
    image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // Keeps the picture from catching taps meant for the button under it.
    image.SetRaycastTarget(false);
    // Each call adds another fitter, so call this once per image.
    auto& fitter = image.GetElement().AddBehaviour<RatioFitter>();
    fitter.SetMode(AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
}

RawImage& InGameNavigationArtwork::AddArrow(Element& parent, bool left) {
    Element& artwork = parent.AddElement("Room navigation artwork");
    artwork.Transform().SetArea({0.0f, 0.0f, 1.0f, 1.0f});
    auto& image = artwork.AddBehaviour<RawImage>();
    Configure(image, left ? "NavigateLeft" : "NavigateRight");
    return image;
}

}  // namespace qm
