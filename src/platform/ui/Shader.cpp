/*
 * Pairs a fragment shader's source text with a name; Load reads the text through Resources and
 * uses the path as the name, and nothing is compiled here.
 */
#include "platform/ui/Shader.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {

Shader::Shader(std::string name, std::string fragmentSource)
    : name_(std::move(name)), fragmentSource_(std::move(fragmentSource)) {}

std::shared_ptr<Shader> Shader::Load(Resources& resources, const std::string& path) {
    const std::shared_ptr<const std::string> source = resources.LoadText(path);
    if (!source) {
        Log::Warning("Shader not found: " + path + "; materials using it draw plainly.");
        return nullptr;
    }
    return std::make_shared<Shader>(path, *source);
}

}  // namespace qm
