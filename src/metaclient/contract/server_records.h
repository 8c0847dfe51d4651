/*
 * Wraps a Request with the raw data, the state and the host address around it, and defines the
 * answer to it.
 */
#pragma once

// The backend's own view of a call.

#include "metaclient/contract/envelope.h"
#include "metaclient/contract/request.h"

namespace kovar {

struct ServerRequest {
    std::optional<S::Request> Request;
    NullableBytes Data;
    NullableBytes State;
    NullableString HostAddr;

    KOVAR_FIELDS(AtKey<1>, Request, Data, State, HostAddr)
};

struct ServerResponse {
    // Starts at 0, which is no named code, until it is set.
    S::ResponseCode ResponseCode{};
    Guid PlayerId;
    NullableBytes Data;
    NullableBytes ActualUserProfile;
    NullableString DebugInfo;
    NullableBytes Token;
    int ShortId = 0;

    KOVAR_FIELDS(ResponseCode, PlayerId, Data, ActualUserProfile, DebugInfo, Token, ShortId)
};

} // namespace kovar
