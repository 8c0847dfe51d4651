/*
 * Throws the error for a null handle, its message derived from the accessor's signature.
 */
#include "engine/core/handle.h"

#include "engine/core/type_id.h"

#include <string>

namespace kovar::detail {

void ThrowNullHandle(const char* accessor) {
    throw NullHandleError("Null handle to " + std::string(TemplateArgumentOf(accessor)));
}

} // namespace kovar::detail
