#pragma once

#include <memory>

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/ui/UIComponent.h"
#include "platform/ui/UIMesh.h"

namespace qm {

class Material;
class Texture;
struct TextGeometry;

// Something an element draws: at most one per element. Subclasses fill a mesh in the element's
// local units when it is dirty (a property changed or the rectangle's size did); the renderer
// reads the mesh every frame. Disabled graphics neither draw nor take raycasts.
class Graphic : public UIComponent {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);

    // Whether raycasts can hit it; an invisible hotspot is a transparent raycast target.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Null draws with the built-in shader.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // A multiplier a button's colour transition sets; not part of the mesh.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    void SetVerticesDirty() { verticesDirty_ = true; }

    // The texture the mesh's uvs point into; null draws plain vertex colours.
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Texture* MainTexture() const { return texture_.get(); }
    // The mesh, filled again first when dirty or when the rectangle changed size.
    const UIMesh& Mesh();
    // Text graphics draw laid-out letters instead of a mesh.
    virtual const TextGeometry* DrawnText() { return nullptr; }

    // The element's rectangle in local units.
    Rect GetRect() const;
    // The rectangle as drawn; no pixel snapping is done, so it equals GetRect().
    Rect PixelAdjustedRect() const { return GetRect(); }

protected:
    // Default: one quad over the rectangle in the graphic's colour, uvs 0..1.
    virtual void PopulateMesh(UIMesh& mesh);
    static void AddQuad(UIMesh& mesh, const Rect& rect, Color32 color, const Rect& uvRect);
    // True once after the graphic was marked dirty or its rectangle changed size.
    bool TakeDirty();

    void Register(ElementParts& parts) override;
    void Unregister(ElementParts& parts) override;

private:
    Color color_;
    Color tint_;
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Texture> texture_;
    UIMesh mesh_;
    Rect meshRect_;
    bool verticesDirty_ = true;
};

}  // namespace qm
