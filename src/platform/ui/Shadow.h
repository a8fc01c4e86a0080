#pragma once

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/ui/UIComponent.h"

namespace qm {

// A drop shadow: the graphic drawn once more beneath itself, shifted by the offset (local
// units) in the shadow colour, its alpha times the graphic's own.
class Shadow : public UIComponent {
public:
    const Color& EffectColor() const { return color_; }
    void SetEffectColor(const Color& color) { color_ = color; }
    Vector2 EffectDistance() const { return distance_; }
    void SetEffectDistance(Vector2 distance) { distance_ = distance; }

protected:
    void Register(ElementParts& parts) override { ClaimPart(parts.shadow, this); }
    void Unregister(ElementParts& parts) override { ReleasePart(parts.shadow, this); }

private:
    Color color_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 distance_{1.0f, -1.0f};
};

}  // namespace qm
