#include "platform/render/UIShaders.h"

namespace qm {
namespace {

// mediump moves edge pixels on some drivers; every stage runs at highp.
constexpr const char* Version = "#version 300 es\nprecision highp float;\n";

constexpr const char* FragmentInputs = R"(in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
)";

}  // namespace

std::string UIShaders::Vertex() {
    return std::string(Version) + R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    // Texture rows are uploaded top first, while v counts from the bottom.
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string UIShaders::Plain() {
    return Fragment(R"(void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
)");
}

// Four taps on a rotated grid inside the pixel, each a quarter of it with a half-pixel edge
// ramp. Drawn smaller than the atlas (past about 1.5 atlas pixels per screen pixel), a stroke
// thinner than a pixel would fade to grey between two rows: there the outline grows by a sixth
// of a pixel and a pixel keeps part of what its strongest tap sees. Near and above the baked
// size the taps alone decide, so large text stays crisp.
std::string UIShaders::Sdf() {
    return Fragment(R"(uniform float u_sdfSpread;
const float Outline = 128.0 / 255.0;
const vec2 Taps[4] = vec2[4](vec2(-0.125, -0.375), vec2(0.375, -0.125), vec2(0.125, 0.375),
                             vec2(-0.375, 0.125));
void main() {
    vec2 dx = dFdx(v_uv);
    vec2 dy = dFdy(v_uv);
    vec2 atlasSize = vec2(textureSize(_MainTex, 0));
    float atlasPerPixel = max(0.5 * (length(dx * atlasSize) + length(dy * atlasSize)), 1e-4);
    float toPixels = 255.0 / 128.0 * u_sdfSpread / atlasPerPixel;
    float minified = smoothstep(1.4, 1.9, atlasPerPixel);
    float darken = 0.15 * minified;
    float area = 0.0;
    float strongest = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 at = v_uv + Taps[i].x * dx + Taps[i].y * dy;
        float inside = (texture(_MainTex, at).r - Outline) * toPixels + darken;
        float tap = clamp(inside * 2.0 + 0.5, 0.0, 1.0);
        area += 0.25 * tap;
        strongest = max(strongest, tap);
    }
    float coverage = max(area, 0.6 * minified * strongest);
    fragColor = vec4(v_color.rgb, v_color.a * coverage);
}
)");
}

std::string UIShaders::Fragment(const std::string& body) {
    return std::string(Version) + FragmentInputs + body;
}

}  // namespace qm
