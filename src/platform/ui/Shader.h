#pragma once

#include <memory>
#include <string>

namespace qm {

class Resources;

// A fragment shader of GLSL ES 3.00 for UI materials. The source gives the body after this
// preamble, which the renderer adds:
//   #version 300 es / precision highp float;
//   in vec2 v_uv; in vec4 v_color; uniform sampler2D _MainTex; out vec4 fragColor;
// and declares its own `uniform float` properties (such as `_DarkInk`), which materials set.
class Shader {
public:
    Shader(std::string name, std::string fragmentSource);

    const std::string& Name() const { return name_; }
    const std::string& FragmentSource() const { return fragmentSource_; }

    // A text resource ("Shaders/NumberInk" → Shaders/NumberInk.frag); null with a warning when
    // it is missing.
    static std::shared_ptr<Shader> Load(Resources& resources, const std::string& path);

private:
    std::string name_;
    std::string fragmentSource_;
};

}  // namespace qm
