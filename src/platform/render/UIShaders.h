#pragma once

#include <string>

namespace qm {

// The GLSL ES 3.00 sources of the UI renderer.
struct UIShaders {
    static std::string Vertex();
    // Texture times vertex colour; plain colours draw with a white texture.
    static std::string Plain();
    // Letters: the distance in the atlas's red channel, 128/255 on the outline, with an edge
    // about one screen pixel wide at any scale.
    static std::string Sdf();
    // A fragment shader from a body (a material's source) after the shared preamble.
    static std::string Fragment(const std::string& body);
};

}  // namespace qm
