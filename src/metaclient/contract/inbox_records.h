/*
 * Carries messages to and from the inbox as plain records. ServerMessage is shared by sending and
 * reading: Data is raw bytes, and MessageType is the label that goes with them.
 */
#pragma once

// The backend contract: the inbox of messages from the backend.

#include "metaclient/contract/nullable.h"

namespace kovar::S {

struct ServerMessage {
    NullableBytes Data;
    NullableString MessageType;

    KOVAR_FIELDS(AtKey<1>, Data, MessageType)
};

struct SendServerMessage {
    std::optional<ServerMessage> Message;

    KOVAR_FIELDS(AtKey<1>, Message)
};

struct SendServerMessageResponse {
    bool MessageSent = false;

    KOVAR_FIELDS(AtKey<1>, MessageSent)
};

struct SendMessageResponse {
    bool MessageSent = false;

    KOVAR_FIELDS(AtKey<1>, MessageSent)
};

struct ClearServerMessagesInbox {
    // The call has no arguments, so its presence in a Request says everything.
    KOVAR_FIELDS()
};

struct GetServerMessagesInbox {
    bool GetBroadcasts = false;
    std::int64_t LastSeenBroadcastSerialId = 0;
    NullableString SystemLanguage;
    int Sequence = 0;
    std::int64_t StateBirthday = 0;

    KOVAR_FIELDS(AtKey<1>, GetBroadcasts, LastSeenBroadcastSerialId, SystemLanguage, Sequence, StateBirthday)
};

struct ServerMessagesInbox {
    // Present and empty by default, which the backend tells from nil.
    NullableList<ServerMessage> Messages{std::in_place};

    KOVAR_FIELDS(AtKey<1>, Messages)
};

} // namespace kovar::S
