#pragma once

struct SwsContext;

namespace qm {

class Texture;
struct DecodedPicture;

// Where a picture lands when fitted inside a target: whole, centred, aspect kept.
struct PixelRect {
    int x = 0;  // from the left
    int y = 0;  // from the top
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

PixelRect FitInside(int pictureWidth, int pictureHeight, int targetWidth, int targetHeight);

// Draws pictures into a target texture, fitted inside it, with opaque black bars around.
// A target of the picture's own size takes the picture's pixels as they are, without a copy.
class PictureFitter {
public:
    PictureFitter() = default;
    ~PictureFitter();
    PictureFitter(const PictureFitter&) = delete;
    PictureFitter& operator=(const PictureFitter&) = delete;

    void Draw(DecodedPicture& picture, Texture& target);

private:
    void DrawScaled(const DecodedPicture& picture, Texture& target, const PixelRect& area);

    SwsContext* context_ = nullptr;
};

}  // namespace qm
