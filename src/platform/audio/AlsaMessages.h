#pragma once

namespace qm {

// The desktop's sound library prints its own lines to stderr when there is no sound card,
// before SDL reports the same failure; the game says it once, in its own warning.
class AlsaMessages {
public:
    static void Silence();
};

}  // namespace qm
