/*
 * Counts heap allocations by replacing the global new and delete operators for the whole test
 * program, then checks that a settled screen needs none. The test builds a screen of clipped,
 * shadowed images, runs a few frames so that buffers can grow, and compares the counter before and
 * after further frames. Each frame moves the pointer, steps the engine and rebuilds the draw list.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Engine.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"
#include "support/TestSupport.h"

namespace {
// Atomic because the operators below can be called from more than one thread at once.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // Operator new must return a non-null pointer even for zero bytes, whereas malloc(0) may
    // return null, so at least one byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    ++allocations;
    // This form reports failure by returning null instead of throwing.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which does the counting, so an array is counted once.
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    // The memory came from malloc, so each delete form has to hand it to free.
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace qm::test {
namespace {

// Once a screen has been drawn, drawing it again and moving the mouse over it allocate nothing.
TEST(SteadyFrameAllocationTest, AnUnchangedScreenIsBatchedAndHoveredWithoutAllocating) {
    TemporaryDirectory directory;
    EngineOptions options;
    options.dataDirectory = directory.Path();
    Engine engine(options);
    auto& camera = engine.CreateObject("UI Camera").AddBehaviour<Camera>();
    engine.CreateObject("EventSystem").AddBehaviour<EventSystem>();
    auto& root = engine.CreateObject<Element>("Canvas");
    auto& canvas = root.AddBehaviour<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    for (int index = 0; index < 20; ++index) {
        Element& panel = root.AddElement("Panel");
        panel.Transform().SetArea({0.05f * static_cast<float>(index), 0, 0.05f, 1});
        // Every other panel is tilted, so that both ways of clipping are exercised: a scissor
        // rectangle for upright masks and the stencil for turned ones.
        panel.Transform().SetRotationDegrees(index % 2 == 0 ? 0.0f : 10.0f);
        panel.AddBehaviour<RectMask>();
        Element& face = panel.AddElement("Face");
        face.Transform().SetArea({0, 0, 1, 0.5f});
        face.AddBehaviour<Image>();
        face.AddBehaviour<Shadow>();
    }
    // Both live outside the frame function so that the capacity they gain is kept from frame to
    // frame.
    DrawListBuilder builder;
    DrawList list;
    const auto frame = [&](int index) {
        // The pointer is somewhere new each frame: x is 10 at index 0, 130 at index 3 and 370 at
        // index 9.
        const float x = 10.0f + static_cast<float>(index) * 40.0f;
        engine.GetInput().InjectPointer({Input::MousePointerId, PointerPhase::Move, x, 10});
        engine.Step(1.0 / 60);
        builder.Build(engine, list);
    };
    for (int index = 0; index < 3; ++index) {
        frame(index);  // buffers reach their size
    }

    const long before = allocations.load();
    for (int index = 3; index < 10; ++index) {
        frame(index);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    // Guards against passing on an empty screen, where there would be nothing to allocate for.
    EXPECT_GT(list.batches.size(), 20U);
}

}  // namespace
}  // namespace qm::test
