/*
 * Caches what an element draws as a mesh and refills it only on demand. Setters that change a
 * value mark the vertices dirty, and the next Mesh call checks that flag and compares the current
 * rectangle with the one used last. An element's parts have a single slot for a graphic, claimed
 * on registering and released on unregistering.
 */
#include "platform/ui/Graphic.h"

#include "platform/Log.h"
#include "platform/ui/Element.h"

namespace qm {

void Graphic::SetColor(const Color& color) {
    if (color_ == color) {
        return;
    }
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture_ == texture) {
        return;
    }
    texture_ = std::move(texture);
    SetVerticesDirty();
}

Rect Graphic::GetRect() const {
    return GetElement().Transform().LocalRect();
}

// Asking consumes the flag and records the rectangle, so a caller that gets true must rebuild what
// it draws.
bool Graphic::TakeDirty() {
    const Rect rect = GetRect();
    const bool dirty = verticesDirty_ || rect != meshRect_;
    verticesDirty_ = false;
    meshRect_ = rect;
    return dirty;
}

const UIMesh& Graphic::Mesh() {
    if (TakeDirty()) {
        mesh_.Clear();
        PopulateMesh(mesh_);
    }
    return mesh_;
}

void Graphic::PopulateMesh(UIMesh& mesh) {
    AddQuad(mesh, GetRect(), Color32::From(color_), {0.0f, 0.0f, 1.0f, 1.0f});
}

void Graphic::AddQuad(UIMesh& mesh, const Rect& rect, Color32 color, const Rect& uvRect) {
    // Indices count from the vertices already present, so one mesh can hold several quads: with 4
    // there, the triangles are 4, 5, 6 and 6, 7, 4.
    const std::uint32_t first = mesh.VertexCount();
    mesh.AddVertex({rect.XMin(), rect.YMin(), 0.0f}, color, {uvRect.XMin(), uvRect.YMin()});
    mesh.AddVertex({rect.XMin(), rect.YMax(), 0.0f}, color, {uvRect.XMin(), uvRect.YMax()});
    mesh.AddVertex({rect.XMax(), rect.YMax(), 0.0f}, color, {uvRect.XMax(), uvRect.YMax()});
    mesh.AddVertex({rect.XMax(), rect.YMin(), 0.0f}, color, {uvRect.XMax(), uvRect.YMin()});
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
}

void Graphic::Register(ElementParts& parts) {
    if (!ClaimPart(parts.graphic, this)) {
        Log::Warning("Element '" + GetElement().Path() +
                     "' already has a graphic; the one added later is not drawn.");
    }
}

void Graphic::Unregister(ElementParts& parts) {
    ReleasePart(parts.graphic, this);
}

}  // namespace qm
