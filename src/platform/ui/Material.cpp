/*
 * Keeps named float values in a list searched from the front; setting a name again overwrites its
 * entry, so names stay unique.
 */
#include "platform/ui/Material.h"

#include "platform/ui/Shader.h"

namespace qm {

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

// The result points into the vector, so a SetFloat that adds a name may invalidate it.
const Material::FloatProperty* Material::Find(std::string_view name) const {
    for (const FloatProperty& property : floats_) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    for (FloatProperty& property : floats_) {
        if (property.name == name) {
            property.value = value;
            return;
        }
    }
    floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const FloatProperty* found = Find(name);
    return found != nullptr ? found->value : fallback;
}

}  // namespace qm
