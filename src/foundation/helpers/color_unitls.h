#pragma once

#include "engine/core/color.h"
#include "engine/core/color32.h"

#include <string>
#include <string_view>

namespace kovar::ColorUnitls {

/// RRGGBB or RRGGBBAA, perhaps after "#" or in square brackets. Missing digits are 0 and surplus ones are ignored.
/// If the text is not hexadecimal the result is false and `color` is white.
bool HexToColor(std::string_view hex, Color& color);

/// A hash sign and 3, 4, 6 or 8 hexadecimal digits, or a colour's name such as "red". Otherwise false, and `color`
/// is left as it was.
bool TryParseHtmlString(std::string_view text, Color& color);

/// "RRGGBB".
std::string ColorToHex(Color32 color);

} // namespace kovar::ColorUnitls
