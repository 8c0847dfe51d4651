/*
 * Turns an error code into its enumerator's name, or into its decimal number when no enumerator
 * has that value.
 */
#include "match/connection/loadbalancing/master_server_protocol.h"

#include "engine/core/enum_names.h"

namespace kovar::MasterServerProtocol {

std::string ErrorCodeName(ErrorCode code) {
    const std::string_view name = EnumNames::Of<ErrorCode>().NameOf(static_cast<std::int32_t>(code));
    return name.empty() ? std::to_string(static_cast<std::int32_t>(code)) : std::string(name);
}

} // namespace kovar::MasterServerProtocol
