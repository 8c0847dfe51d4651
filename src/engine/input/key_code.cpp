/*
 * Computes cap texts from the enum's order: letters, digits and function keys by their distance
 * from the first of their group, the rest from a table. The tests run upwards, so each may assume
 * that the earlier groups are already ruled out.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string_view>

namespace kovar {

std::string KeyCapText(KeyCode key) {
    const auto past = [key](KeyCode first) { return static_cast<int>(key) - static_cast<int>(first); };
    if (key == KeyCode::None || key >= KeyCode::Count) {
        return {};
    }
    if (key <= KeyCode::Z) {
        return {static_cast<char>('A' + past(KeyCode::A))};
    }
    if (key <= KeyCode::Alpha9) {
        return std::to_string(past(KeyCode::Alpha0));
    }
    if (key <= KeyCode::F12) {
        return "F" + std::to_string(past(KeyCode::F1) + 1);
    }
    constexpr auto names = std::to_array<std::string_view>(
        {"ESC", "ENTER", "ENTER", "SPC", "TAB",   "BKSP",  "DEL",  "HOME", "END", "PGUP", "PGDN", "`",   "-",   "=",
         "←",   "→",     "↑",     "↓",   "SHIFT", "SHIFT", "CTRL", "CTRL", "ALT", "ALT",  "?",    "LMB", "RMB", "MMB"});
    // Catches a missing entry but not a swapped one: the table must follow the enum from Escape to
    // MouseMiddle.
    static_assert(names.size() == static_cast<size_t>(KeyCode::Count) - static_cast<size_t>(KeyCode::Escape));
    return std::string(names[past(KeyCode::Escape)]);
}

} // namespace kovar
