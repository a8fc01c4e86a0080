/*
 * Gathers layout settings and turns them into letter geometry on demand. Setters store a value and
 * mark the vertices dirty; Regenerate does the layout, reached through PopulateMesh or from
 * Geometry while glyphs are pending.
 */
#include "platform/ui/Text.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/text/FontAsset.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Element.h"

namespace qm {

Text::Text() {
    SetRaycastTarget(false);
}

template <typename Value>
void Text::Change(Value& field, Value value) {
    // Setting an equal value again costs no new layout. Fonts compare by pointer, not by content.
    if (field != value) {
        field = std::move(value);
        SetVerticesDirty();
    }
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
    Change(font_, std::move(font));
}

void Text::SetText(std::string text) {
    Change(settings_.text, std::move(text));
}

void Text::SetFontSize(float size) {
    Change(settings_.fontSize, size);
}

void Text::SetBold(bool bold) {
    Change(settings_.bold, bold);
}

void Text::SetAlignment(TextAlignment alignment) {
    Change(settings_.alignment, alignment);
}

void Text::SetWordWrapping(bool wrapping) {
    Change(settings_.wordWrapping, wrapping);
}

void Text::SetOverflow(TextOverflow overflow) {
    Change(settings_.overflow, overflow);
}

void Text::SetLineSpacing(float spacing) {
    Change(settings_.lineSpacing, spacing);
}

void Text::SetCharacterSpacing(float spacing) {
    Change(settings_.characterSpacing, spacing);
}

void Text::SetMargins(float left, float top, float right, float bottom) {
    Change(settings_.marginLeft, left);
    Change(settings_.marginTop, top);
    Change(settings_.marginRight, right);
    Change(settings_.marginBottom, bottom);
}

void Text::SetExtraPadding(bool padding) {
    Change(settings_.extraPadding, padding);
}

void Text::SetMaxVisibleCharacters(int count) {
    Change(settings_.maxVisibleCharacters, count);
}

const TextGeometry& Text::Geometry() {
    Mesh();
    // Glyphs still on their way in are picked up by laying out again, once a frame.
    const std::uint64_t frame = GetEngine().FrameCount();
    // Regenerate stamps layoutFrame_, so further reads in the same frame return the geometry as it
    // is.
    if (geometry_.glyphsPending && frame != layoutFrame_) {
        Regenerate();
    }
    return geometry_;
}

void Text::PopulateMesh(UIMesh& /*mesh*/) {
    // The mesh passed in is left untouched; the letters go into geometry_, which DrawnText hands
    // out.
    Regenerate();
}

void Text::Regenerate() {
    layoutFrame_ = GetEngine().FrameCount();
    settings_.rect = GetRect();
    settings_.color = Color32::From(GetColor());
    if (!font_) {
        // Without a font the old letters are dropped but the rectangle stays current, and the
        // listeners are not run. The warning comes once per component, and not while the text is
        // empty.
        geometry_.Clear();
        geometry_.rect = settings_.rect;
        if (!settings_.text.empty() && !warnedWithoutFont_) {
            warnedWithoutFont_ = true;
            Log::Warning("Text '" + GetElement().Path() + "' has no font asset; it shows nothing.");
        }
        return;
    }
    TextLayout::Layout(*font_, settings_, geometry_);
    // Set before the listeners run, so they can place letters against the current rectangle.
    geometry_.rect = settings_.rect;
    // Listeners edit geometry_ itself; the next layout rebuilds it, so they run after each one to
    // apply their changes again.
    geometryGenerated_.Invoke(geometry_);
}

}  // namespace qm
