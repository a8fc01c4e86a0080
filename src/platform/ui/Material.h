#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Shader;

// A shader with named float properties, shared by the graphics that draw with it.
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader);

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }

    struct FloatProperty {
        std::string name;
        float value = 0.0f;
    };
    void SetFloat(std::string_view name, float value);
    // The value, or `fallback` when the property was never set.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    const std::vector<FloatProperty>& Floats() const { return floats_; }

private:
    const FloatProperty* Find(std::string_view name) const;

    std::shared_ptr<const Shader> shader_;
    std::vector<FloatProperty> floats_;
};

}  // namespace qm
