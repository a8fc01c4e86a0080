#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

namespace qm {

// The orthographic UI camera: it sees the whole window in screen pixels, clears it with its
// colour (which also paints the bands around the play area) and draws only elements whose
// layer is in its mask.
class Camera : public Behaviour {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    const Color& ClearColor() const { return clearColor_; }
    void SetClearColor(const Color& color) { clearColor_ = color; }
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const;

    // Screen pixels to world units and back; the UI's world is laid out in screen pixels.
    Vector2 ScreenToWorld(Vector2 screenPoint) const { return screenPoint; }
    Vector2 WorldToScreen(Vector2 worldPoint) const { return worldPoint; }

private:
    Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t cullingMask_ = AllLayers;
};

}  // namespace qm
