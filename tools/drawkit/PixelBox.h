#pragma once

namespace qm::art {

// A rectangle of a picture in pixels from the top-left: where a hotspot's object is painted.
struct PixelBox {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;

    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
    double CentreX() const { return x + w * 0.5; }
    double CentreY() const { return y + h * 0.5; }
};

}  // namespace qm::art
