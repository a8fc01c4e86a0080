#pragma once

namespace qm {

// What a resource path is asked for as; each kind has its own file endings.
enum class ResourceKind { Texture, Text, Json, Video, Audio, Font };

}  // namespace qm
