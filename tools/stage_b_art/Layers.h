#pragma once

// A picture painted one object at a time, each through a layer of its own, so it is known which
// pixels every object covers and which of them still show once all is painted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Art.h"
#include "PictureText.h"

namespace qm::stageb {

// Pixels of the picture from the top-left, inclusive; empty while right < left.
struct PixelBounds {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left; }
    void Add(int x, int y);
    void Add(const PixelBounds& other);
};

// Where an object's look shows on a picture: its name, the box round the pixels of it that
// still show, and which pixels of that box they are.
struct Appearance {
    std::string look;
    // Which object of the game it is (a room's "bedroomKey"), when the painter was told, and
    // what family of look that object is painted as.
    std::string object;
    std::string family;
    PixelBounds box;
    std::vector<std::uint8_t> mask;  // one byte a pixel of the box, 255 where it shows
    double turn = 0.0;
    double squash = 1.0;
    // How much of its box lies inside the picture, and whether it keeps its own proportions.
    double inPicture = 1.0;
    bool proportioned = true;
    // The room's light that fell on it (white where none was laid over the picture).
    Rgb light{1, 1, 1};
};

class LayeredPicture {
public:
    explicit LayeredPicture(const ArtCanvas& canvas);

    // Paints the object through a layer onto the canvas, in the canvas's current user space;
    // returns the pixels it covers at least half (its own paint, not its soft shadow). `object`
    // names the object of the game it shows, the same in every picture of it.
    PixelBounds Paint(const Placed& placed, const std::string& object = {});
    // Notes the light about to fall on every object painted so far: the mean of `lightAt` over
    // the pixels each covers.
    void NoteLight(const std::function<Rgb(int, int)>& lightAt);
    // Every object painted with a look, as much of it as shows now.
    std::vector<Appearance> Appearances() const;
    // The texts the objects wrote that still show whole: inside the picture and not covered by
    // what was painted over them.
    std::vector<WrittenText> Texts() const;

private:
    struct Layer {
        std::string look;
        std::string object;
        std::string family;
        double turn;
        double squash;
        double inPicture;
        bool proportioned;
        PixelBounds ink;
        std::optional<Rgb> light;
        std::vector<WrittenText> texts;
    };

    const ArtCanvas& canvas_;
    std::vector<std::uint16_t> owner_;
    std::vector<Layer> layers_;
};

}  // namespace qm::stageb
