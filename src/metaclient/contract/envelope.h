#pragma once

// What travels to and from the backend, as the body of an HTTP POST to <DynamicURL>/<method>:
//
//     call      | MD5(key, rest), 16 bytes | DataCollection { Request, Data, State } |
//     answer                               | DataCollection { Response, Data }       |
//
// All records are MessagePack; Request and Response are nested as bytes. Answers are not signed.

#include "metaclient/contract/nullable.h"
#include "metaclient/contract/response_code.h"

namespace kovar::S {

struct DataCollection {
    NullableBytes Request;
    NullableBytes Response;
    /// By method: a CommandBatch, a UserProfile, a DefsData or the answer's own record.
    NullableBytes Data;
    /// With a batch: the client's profile.
    NullableBytes State;

    KOVAR_FIELDS(AtKey<1>, Request, Response, Data, State)
};

/// An update of the balance data.
struct DefsData {
    NullableList<std::string> PageName{std::in_place};
    /// The rows of each page, in the order of PageName.
    NullableList<std::string> Json{std::in_place};
    int Version = 0;

    KOVAR_FIELDS(AtKey<1>, PageName, Json, Version)
};

struct Response {
    S::ResponseCode ResponseCode{};
    NullableString ServerStackTrace;
    NullableBytes PlayerId;
    Ticks Timestamp = 0;
    std::optional<S::DefsData> DefsData;
    /// 0 if none is planned.
    Ticks MaintenanceTimestamp = 0;
    NullableBytes Inbox;
    bool Banned = false;
    /// The reason for BANNED, a HashMismatchInfo for HASH_CHECK_FAILED, and otherwise text for the log.
    NullableString DebugInfo;
    std::int64_t SessionId = 0;
    NullableBytes ActualUserProfile;
    /// The player's identity for the chat: a secret.
    NullableBytes Token;
    int ShortId = 0;

    KOVAR_FIELDS(AtKey<1>, ResponseCode, ServerStackTrace, PlayerId, Timestamp, AtKey<6>, DefsData,
                 MaintenanceTimestamp, Inbox, Banned, DebugInfo, SessionId, ActualUserProfile, Token, ShortId)
};

/// Travels as JSON.
struct HashMismatchInfo {
    NullableString Commands;
    NullableString Client;
    NullableString Server;

    KOVAR_FIELDS(Commands, Client, Server)
};

} // namespace kovar::S
