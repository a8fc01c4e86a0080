/*
 * Flattens the element trees of the enabled canvases into one list of vertices, indices, batches
 * and items. Visit walks each tree depth first and hands its state (alpha, scissor, stencil depth,
 * camera) down by value, so a change made for one subtree does not reach its siblings. EmitGraphic
 * picks the batch's state, Emit writes the geometry, then AddBatch and AddItem record what was
 * just appended, which is why they run after the vertices and indices are in. Neighbouring batches
 * may merge, but each emitted piece keeps its own item, the unit by which DamageTracker compares
 * frames.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/text/TextGeometry.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"

namespace qm {
namespace {

// A graphic's own mesh.
struct MeshSource {
    // A reference, so the source must not outlive the mesh; it is used within one emit call.
    const UIMesh& mesh;
    std::size_t VertexCount() const { return mesh.vertices.size(); }
    Vector2 Position(std::size_t index) const {
        return {mesh.vertices[index].position.x, mesh.vertices[index].position.y};
    }
    Color32 ColorAt(std::size_t index) const { return mesh.vertices[index].color; }
    Vector2 Uv(std::size_t index) const { return mesh.vertices[index].uv; }
    std::size_t IndexCount() const { return mesh.indices.size(); }
    std::uint32_t Index(std::size_t index) const { return mesh.indices[index]; }
};

// One atlas page of laid-out letters: quads of four vertices, two triangles each.
struct TextSource {
    const GlyphMesh& mesh;
    std::size_t VertexCount() const { return mesh.positions.size(); }
    Vector2 Position(std::size_t index) const {
        return {mesh.positions[index].x, mesh.positions[index].y};
    }
    Color32 ColorAt(std::size_t index) const { return mesh.colors[index]; }
    Vector2 Uv(std::size_t index) const { return mesh.uvs[index]; }
    std::size_t IndexCount() const { return mesh.positions.size() / 4 * 6; }
    // Index 7 is the second corner of the second quad: 7 / 6 * 4 = 4, plus corners[1] = 1, gives
    // vertex 5.
    std::uint32_t Index(std::size_t index) const {
        static constexpr std::array<std::uint32_t, 6> corners{0, 1, 2, 2, 3, 0};
        return static_cast<std::uint32_t>(index / 6 * 4) + corners[index % 6];
    }
};

// The running hash feeds into each step, so the order of the values counts as well as the values.
template <typename Value>
void Mix(std::size_t& hash, const Value& value) {
    hash ^= std::hash<Value>{}(value) + 0x9e3779b97f4a7c15ULL + (hash << 6U) + (hash >> 2U);
}

// Hashes the raw memory, so Item must have no padding: stray bytes there would make equal items
// look different.
template <typename Item>
void MixBytes(std::size_t& hash, const Item* items, std::size_t count) {
    Mix(hash, std::string_view(reinterpret_cast<const char*>(items), count * sizeof(Item)));
}

// Everything of a batch's state that decides pixels, with the values its material gives.
void MixState(std::size_t& hash, const DrawBatch& batch) {
    Mix(hash, static_cast<int>(batch.kind));
    Mix(hash, static_cast<int>(batch.shader));
    // A later texture can sit at a freed one's address, so the pointer compared in DrawItem is
    // backed by the serial.
    Mix(hash, batch.texture != nullptr ? batch.texture->Serial() : 0);
    Mix(hash, static_cast<const void*>(batch.material));
    Mix(hash, batch.sdfSpread);
    for (const int edge : {batch.scissor.x, batch.scissor.y, batch.scissor.width,
                           batch.scissor.height, batch.stencilDepth}) {
        Mix(hash, edge);
    }
    if (batch.material != nullptr) {
        // The material's address stays the same when a property is set, so the values themselves
        // have to go in.
        for (const Material::FloatProperty& property : batch.material->Floats()) {
            Mix(hash, property.value);
        }
    }
}

// Edges rounded to whole pixels, as the scissor needs them.
ScissorRect PixelBounds(const Rect& bounds) {
    // The size comes from the rounded edges, not from a rounded width, so rectangles that share an
    // edge also share its pixel. From 10.4 to 20.6 gives 10 to 21, a width of 11, where rounding
    // 10.2 would give 10.
    const auto left = static_cast<int>(std::lround(bounds.XMin()));
    const auto bottom = static_cast<int>(std::lround(bounds.YMin()));
    return {left, bottom, static_cast<int>(std::lround(bounds.XMax())) - left,
            static_cast<int>(std::lround(bounds.YMax())) - bottom};
}

}  // namespace

Color32 DrawListBuilder::Paint::Apply(Color32 color) const {
    constexpr float unit = 1.0f / 255.0f;
    if (!shadow && factor == Color{}) {
        return color;
    }
    // A shadow takes its colour from the effect and only its alpha from the vertex: effect alpha
    // 0.5 over vertex alpha 128 gives about 0.25. The graphic's tint and group alpha then multiply
    // it like any other colour.
    const Color base = shadow
                           ? shadowColor.WithAlpha(shadowColor.a * color.a * unit)
                           : Color{color.r * unit, color.g * unit, color.b * unit, color.a * unit};
    return Color32::From(base * factor);
}

void DrawListBuilder::Build(Engine& engine, DrawList& list) {
    list_ = &list;
    list.Clear();
    list.screenWidth = engine.GetScreen().Width();
    list.screenHeight = engine.GetScreen().Height();
    Canvas::EnabledCanvases(engine, canvases_);
    list.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // The first canvas with an event camera decides the clear colour; with none it stays opaque
    // black.
    for (const Canvas* canvas : canvases_) {
        if (const Camera* camera = canvas->EventCamera()) {
            list.clearColor = camera->ClearColor();
            break;
        }
    }
    for (Canvas* canvas : canvases_) {
        State state;
        state.scissor = {0, 0, list.screenWidth, list.screenHeight};
        state.camera = canvas->EventCamera();
        Visit(canvas->GetElement(), state);
    }
}

// Draws the element before its children, so that they cover it. An inactive or destroyed element,
// or a group faded to nothing, ends the walk for its whole subtree.
void DrawListBuilder::Visit(Element& element, State state) {
    if (!element.ActiveSelf() || element.IsDestroyed()) {
        return;
    }
    if (const CanvasGroup* group = element.Parts().group;
        group != nullptr && group->IsActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
        state.alpha *= group->Alpha();
        if (state.alpha <= 0.0f) {
            return;
        }
    }
    Graphic* graphic = element.GetGraphic();
    // A layer the camera does not see hides this graphic alone; the children are still visited and
    // tested by their own layers.
    if (graphic != nullptr && graphic->IsActiveAndEnabled() &&
        (state.camera == nullptr || state.camera->SeesLayer(element.Layer()))) {
        EmitGraphic(element, *graphic, state);
    }
    if (element.ChildCount() == 0) {
        return;
    }
    // Comes after the element's own graphic, which its mask therefore does not clip, and after the
    // childless return, so a mask with nothing to clip costs no stencil quads.
    const bool stenciled = PushMask(element, state);
    // Nothing below could show. PushMask pushes no stencil when the scissor is empty, so returning
    // here leaves no push without its pop.
    if (state.scissor.Empty()) {
        return;
    }
    for (const auto& child : element.Children()) {
        if (auto* childElement = dynamic_cast<Element*>(child.get())) {
            Visit(*childElement, state);
        }
    }
    if (stenciled) {
        // PushMask has raised the depth in this copy of the state, so the pop carries one more
        // than the push: for an outermost mask the push has 0, the children 1 and the pop 1.
        EmitStencil(element, BatchKind::StencilPop, state);
    }
}

void DrawListBuilder::EmitGraphic(Element& element, Graphic& graphic, const State& state) {
    Paint paint;
    paint.factor = graphic.Tint() * Color{1.0f, 1.0f, 1.0f, state.alpha};
    DrawBatch batch;
    batch.scissor = state.scissor;
    batch.stencilDepth = state.stencilDepth;
    if (const TextGeometry* text = graphic.DrawnText()) {
        batch.shader = BatchShader::Sdf;
        // Each atlas page is its own texture and so needs its own batch and item.
        for (const GlyphMesh& mesh : text->meshes) {
            if (!mesh.positions.empty() && mesh.atlas) {
                batch.texture = mesh.atlas.get();
                batch.sdfSpread = mesh.sdfSpread;
                EmitWithShadow(element, TextSource{mesh}, paint, batch);
            }
        }
        return;
    }
    batch.texture = graphic.MainTexture();
    // A graphic with no texture at all goes on and is drawn plain white.
    if (batch.texture != nullptr && !batch.texture->IsReady()) {
        ++list_->picturesWaiting;
        return;  // a picture still decoding is drawn once it arrives
    }
    // A material without a shader is left out of the batch, which then stays Plain and can merge
    // with other plain ones.
    if (const Material* material = graphic.GetMaterial().get();
        material != nullptr && material->GetShader()) {
        batch.shader = BatchShader::Material;
        batch.material = material;
    }
    EmitWithShadow(element, MeshSource{graphic.Mesh()}, paint, batch);
}

// Emits the same geometry twice when there is a shadow, the shadow first so that the graphic lies
// over it.
template <typename Source>
void DrawListBuilder::EmitWithShadow(Element& element, const Source& source, const Paint& paint,
                                     const DrawBatch& batch) {
    const Affine2D& toScreen = element.Transform().LocalToWorld();
    if (const Shadow* shadow = element.Parts().shadow;
        shadow != nullptr && shadow->IsActiveAndEnabled()) {
        Paint shadowPaint = paint;
        shadowPaint.shadow = true;
        shadowPaint.shadowColor = shadow->EffectColor();
        shadowPaint.offset = shadow->EffectDistance();
        Emit(source, toScreen, shadowPaint, batch);
    }
    Emit(source, toScreen, paint, batch);
}

// Appends the source's geometry in screen coordinates, or nothing at all when no vertex would
// show. One vertex with some alpha is enough to keep the whole mesh, since colours blend across
// its triangles.
template <typename Source>
void DrawListBuilder::Emit(const Source& source, const Affine2D& toScreen, const Paint& paint,
                           DrawBatch batch) {
    const std::size_t count = source.VertexCount();
    // Equal to count means invisible, which is also how it stays when the paint itself has no
    // alpha.
    std::size_t firstVisible = count;
    if (paint.factor.a > 0.0f && (!paint.shadow || paint.shadowColor.a > 0.0f)) {
        for (firstVisible = 0; firstVisible < count; ++firstVisible) {
            if (source.ColorAt(firstVisible).a > 0) {
                break;
            }
        }
    }
    if (firstVisible == count || source.IndexCount() == 0) {
        return;  // nothing to see: invisible hotspots cost no fill
    }
    const auto base = static_cast<std::uint32_t>(list_->vertices.size());
    const std::size_t firstIndex = list_->indices.size();
    for (std::size_t index = 0; index < count; ++index) {
        // The offset is added before the transform, so a shadow's distance scales and turns with
        // its element.
        list_->vertices.push_back({toScreen.Apply(source.Position(index) + paint.offset),
                                   source.Uv(index), paint.Apply(source.ColorAt(index))});
    }
    const std::size_t indexCount = source.IndexCount();
    for (std::size_t index = 0; index < indexCount; ++index) {
        // Sources number their vertices from 0, the list from its start: with 8 vertices already
        // there, source index 5 becomes 13.
        list_->indices.push_back(base + source.Index(index));
    }
    AddBatch(batch, static_cast<std::uint32_t>(indexCount));
    AddItem(batch, base, firstIndex);
}

// Clips the children to the element's rectangle: a scissor around it, and the stencil as
// well when the rectangle is turned.
bool DrawListBuilder::PushMask(Element& element, State& state) {
    // True only when a stencil quad was pushed, which the caller must then pop. The scissor may
    // have been narrowed even when this returns false.
    const RectMask* mask = element.Parts().mask;
    if (mask == nullptr || !mask->IsActiveAndEnabled()) {
        return false;
    }
    // Intersecting with the inherited scissor means a nested mask can only narrow the area. For a
    // turned rectangle this is the box around it, and the stencil cuts off the corners.
    state.scissor = state.scissor.Intersection(PixelBounds(element.Transform().WorldBounds()));
    if (element.Transform().LocalToWorld().IsAxisAligned() || state.scissor.Empty()) {
        return false;
    }
    // The quad goes out with the outer depth, so it is itself clipped by the masks around it; only
    // then does the depth rise for the children.
    EmitStencil(element, BatchKind::StencilPush, state);
    ++state.stencilDepth;
    return true;
}

void DrawListBuilder::EmitStencil(Element& element, BatchKind kind, const State& state) {
    const auto base = static_cast<std::uint32_t>(list_->vertices.size());
    const std::size_t firstIndex = list_->indices.size();
    for (const Vector2& corner : element.Transform().WorldCorners()) {
        list_->vertices.push_back({corner, {}, Color32{}});
    }
    list_->indices.insert(list_->indices.end(),
                          {base, base + 1, base + 2, base + 2, base + 3, base});
    DrawBatch batch;
    batch.kind = kind;
    batch.scissor = state.scissor;
    batch.stencilDepth = state.stencilDepth;
    AddBatch(batch, 6);
    // The mask's quad is an item too, so turning or moving a mask counts as damage even when the
    // children's own vertices stay put.
    AddItem(batch, base, firstIndex);
}

// The pixels the item's triangles can touch (whole pixels around them, within its clip) and
// what they show: its vertices, their order and its batch's state.
void DrawListBuilder::AddItem(const DrawBatch& batch, std::size_t firstVertex,
                              std::size_t firstIndex) {
    // Takes everything from firstVertex to the end of the list, so it must run before anything
    // else is appended. There must be at least one vertex, or the limits below would keep their
    // extreme starting values; both callers see to that.
    const std::size_t vertexCount = list_->vertices.size() - firstVertex;
    float left = std::numeric_limits<float>::max();
    float bottom = left;
    float right = std::numeric_limits<float>::lowest();
    float top = right;
    for (std::size_t index = firstVertex; index < list_->vertices.size(); ++index) {
        const Vector2& position = list_->vertices[index].position;
        left = std::min(left, position.x);
        right = std::max(right, position.x);
        bottom = std::min(bottom, position.y);
        top = std::max(top, position.y);
    }
    // One pixel more on each side than the rounding needs: from 10.2 to 20.7 covers 9 to 22, a
    // width of 13.
    const auto x = static_cast<int>(std::floor(left)) - 1;
    const auto y = static_cast<int>(std::floor(bottom)) - 1;
    const ScissorRect around{x, y, static_cast<int>(std::ceil(right)) + 1 - x,
                             static_cast<int>(std::ceil(top)) + 1 - y};
    DrawItem item;
    item.bounds = around.Intersection(batch.scissor);
    item.texture = batch.texture;
    MixState(item.hash, batch);
    MixBytes(item.hash, list_->vertices.data() + firstVertex, vertexCount);
    for (std::size_t index = firstIndex; index < list_->indices.size(); ++index) {
        // Relative to the item's first vertex, so that an item drawn earlier can gain or lose
        // vertices without changing the hash of those after it.
        Mix(item.hash, list_->indices[index] - static_cast<std::uint32_t>(firstVertex));
    }
    list_->items.push_back(item);
}

// Expects the batch's indices to be the last ones in the list. They then follow directly on the
// previous batch's range, and merging only has to raise its count: 12 indices from 24 on, plus 6,
// become 18 from 24 on.
void DrawListBuilder::AddBatch(const DrawBatch& batch, std::uint32_t indexCount) {
    std::vector<DrawBatch>& batches = list_->batches;
    // Only the last batch is tried, as joining an earlier one would change the drawing order.
    // Stencil batches stay separate, each being a step of its own.
    if (!batches.empty() && batches.back().kind == BatchKind::Draw &&
        batches.back().SameState(batch)) {
        batches.back().indexCount += indexCount;
        return;
    }
    DrawBatch& added = batches.emplace_back(batch);
    // The indices are already in: with 30 in the list and 6 of them new, the batch starts at 24.
    added.firstIndex = static_cast<std::uint32_t>(list_->indices.size()) - indexCount;
    added.indexCount = indexCount;
}

}  // namespace qm
