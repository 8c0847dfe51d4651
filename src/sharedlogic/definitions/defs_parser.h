#pragma once

#include "engine/io/json_record.h"

namespace kovar::DefsParser {

/// Reads a page as a spreadsheet exports it: any cell may be a string, an empty cell is 0 or an enumeration's first
/// member, and a null text is empty. Throws SerializationError.
inline void PopulateObject(std::string_view json, ValueRef target) {
    PopulateFromJson(json, target, {.SheetCells = true});
}

} // namespace kovar::DefsParser
