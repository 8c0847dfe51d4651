#pragma once

#include "engine/core/bytes.h"

#include <istream>
#include <iterator>

namespace kovar::BinaryUtils {

/// All that is left in the stream, however much: not for outside input.
inline Bytes ReadAllBytes(std::istream& reader) {
    return {std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
}

} // namespace kovar::BinaryUtils
