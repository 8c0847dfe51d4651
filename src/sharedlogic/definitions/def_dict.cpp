/*
 * Words the exceptions for missing and bad rows, outside the dictionary template.
 */
#include "sharedlogic/definitions/def_dict.h"

#include <fmt/format.h>

#include <stdexcept>

namespace kovar {

void detail::ThrowMissingRow(TypeId row, std::string_view id) {
    throw std::out_of_range(fmt::format("There is no {} '{}'", row.Name(), id));
}

void detail::ThrowBadRowId(TypeId row, std::string_view id) {
    // Refill reports only empty and repeated ids, so one that is not empty must be a repeat.
    throw std::invalid_argument(id.empty() ? fmt::format("A {} has no Id", row.Name())
                                           : fmt::format("There is more than one {} '{}'", row.Name(), id));
}

} // namespace kovar
