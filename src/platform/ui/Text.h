#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextAlignment.h"
#include "platform/text/TextGeometry.h"
#include "platform/text/TextLayoutSettings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

namespace qm {

class FontAsset;

// Signed-distance-field text laid out in the element's rectangle. The layout runs again when a
// property, the colour or the rectangle changes; after each layout the GeometryGenerated
// listeners may move and recolour letters in place before anything is drawn (curved narration
// does). Not a raycast target unless asked.
class Text : public Graphic {
public:
    Text();

    const std::shared_ptr<FontAsset>& Font() const { return font_; }
    void SetFont(std::shared_ptr<FontAsset> font);
    const std::string& GetText() const { return settings_.text; }
    void SetText(std::string text);
    float FontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return settings_.bold; }
    void SetBold(bool bold);
    TextAlignment Alignment() const { return settings_.alignment; }
    void SetAlignment(TextAlignment alignment);
    bool WordWrapping() const { return settings_.wordWrapping; }
    void SetWordWrapping(bool wrapping);
    TextOverflow Overflow() const { return settings_.overflow; }
    void SetOverflow(TextOverflow overflow);
    // Extra spacing in 1/100 em.
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    float CharacterSpacing() const { return settings_.characterSpacing; }
    void SetCharacterSpacing(float spacing);
    void SetMargins(float left, float top, float right, float bottom);
    bool ExtraPadding() const { return settings_.extraPadding; }
    void SetExtraPadding(bool padding);
    // In UTF-16 code units; the rest is laid out but hidden.
    int MaxVisibleCharacters() const { return settings_.maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count);

    // Lay out again (and run the listeners) before the next read or draw.
    void SetPropertiesChanged() { SetVerticesDirty(); }

    // The laid-out letters, brought up to date first.
    const TextGeometry& Geometry();
    UIEvent<TextGeometry&>& GeometryGenerated() { return geometryGenerated_; }

    const TextGeometry* DrawnText() override { return &Geometry(); }

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    template <typename Value>
    void Change(Value& field, Value value);
    void Regenerate();

    std::shared_ptr<FontAsset> font_;
    TextLayoutSettings settings_;
    TextGeometry geometry_;
    UIEvent<TextGeometry&> geometryGenerated_;
    std::uint64_t layoutFrame_ = 0;
    bool warnedWithoutFont_ = false;
};

}  // namespace qm
