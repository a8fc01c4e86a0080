#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class Engine;
class Texture;

// Carries pictures the next scene draws across its load, which lets go of every picture
// nothing holds, and lets them go itself once that scene has had a frame to take them. So a
// picture asked for before the load is not decoded again after it.
class PictureCarrier : public Behaviour {
public:
    static constexpr const char* ObjectName = "Pictures for the next scene";

    // Asks for the pictures and holds them on an object of its own that outlives scene loads;
    // nothing in a headless run, which would only hold the memory.
    static void Carry(Engine& engine, const std::vector<std::string>& paths);

    // Holds the pictures until a frame or two after the engine leaves `scene`.
    PictureCarrier(std::vector<std::shared_ptr<Texture>> pictures, std::string scene)
        : pictures_(std::move(pictures)), scene_(std::move(scene)) {}

protected:
    double NextUpdateDue() const override;
    void Update() override;

private:
    std::vector<std::shared_ptr<Texture>> pictures_;
    std::string scene_;
    std::int32_t framesInNextScene_ = 0;
};

}  // namespace qm
