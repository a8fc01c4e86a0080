/*
 * Looks up the words a play script uses for keys, pad buttons and sticks in fixed tables, and
 * gives nothing for a word not listed. The parser calls these lookups to refuse bad names and the
 * runner calls them again for the value, so both go by the same tables.
 */
#include "app/PlayScriptDevices.h"

#include <array>
#include <utility>

namespace qm {
namespace {

// Compares whole names, case included, so "Enter" does not match "enter".
template <typename Value, std::size_t Count>
std::optional<Value> Named(const std::array<std::pair<std::string_view, Value>, Count>& names,
                           std::string_view name) {
    for (const auto& [known, value] : names) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyboardKey> PlayScriptDevices::KeyNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, KeyboardKey>, 8> Keys{{
        {"escape", KeyboardKey::Escape},
        {"enter", KeyboardKey::Enter},
        {"tab", KeyboardKey::Tab},
        {"space", KeyboardKey::Space},
        {"up", KeyboardKey::Up},
        {"down", KeyboardKey::Down},
        {"left", KeyboardKey::Left},
        {"right", KeyboardKey::Right},
    }};
    return Named(Keys, name);
}

// Shares "up", "down", "left" and "right" with the keys. A name added here also belongs in the
// parser's error message, which spells the list out.
std::optional<PadButton> PlayScriptDevices::ButtonNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PadButton>, 9> Buttons{{
        {"a", PadButton::A},
        {"b", PadButton::B},
        {"x", PadButton::X},
        {"y", PadButton::Y},
        {"start", PadButton::Start},
        {"up", PadButton::Up},
        {"down", PadButton::Down},
        {"left", PadButton::Left},
        {"right", PadButton::Right},
    }};
    return Named(Buttons, name);
}

std::optional<Stick> PlayScriptDevices::StickNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Stick>, 2> Sticks{{
        {"left", Stick::Left},
        {"right", Stick::Right},
    }};
    return Named(Sticks, name);
}

}  // namespace qm
