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

std::string UIShaders::Sdf() {
    return Fragment(R"(void main() {
    float distance = texture(_MainTex, v_uv).r;
    float edge = max(fwidth(distance) * 0.7, 1e-4);
    float coverage = smoothstep(0.5019608 - edge, 0.5019608 + edge, distance);
    fragColor = vec4(v_color.rgb, v_color.a * coverage);
}
)");
}

std::string UIShaders::Fragment(const std::string& body) {
    return std::string(Version) + FragmentInputs + body;
}

}  // namespace qm
