#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Sequence.h"

namespace qm {

class Behaviour;
class Texture;

// The storyboard pages the second stage holds: those the screen on show draws and those one
// action away, asked for ahead so that they decode before they are needed. A page is full
// screen, so any other one is let go as soon as no frame draws it any more.
class BStagePages {
public:
    static constexpr const char* Folder = "BStage/Pages/";

    explicit BStagePages(Behaviour& owner);

    // A page by name ("38", "CupsDoorOpen"), now part of the shown set; nullptr when there is
    // no such page (remembered, so the folder is looked in once).
    std::shared_ptr<Texture> Shown(const std::string& name);
    // Starts decoding pages the player may soon need and holds them with the shown ones.
    void AskAhead(const std::vector<std::string>& names);
    // Once a screen is built: keeps what it showed and what was asked ahead for it, and lets
    // every other page go.
    void KeepShownAndAhead();
    bool IsHeld(const std::string& name) const { return held_.contains(name); }
    std::size_t HeldCount() const { return held_.size(); }

private:
    Sequence UnloadLater(std::string name, std::shared_ptr<Texture> texture);

    Behaviour& owner_;
    std::map<std::string, std::shared_ptr<Texture>> held_;
    std::set<std::string> wanted_;
};

}  // namespace qm
