#pragma once

#include "engine/core/bytes.h"

#include <optional>
#include <string>

namespace kovar {

/// The standard alphabet, with padding and without line breaks.
std::string ToBase64(ByteView bytes);
/// Empty unless `text` is in that form.
std::optional<Bytes> FromBase64(std::string_view text);

} // namespace kovar
