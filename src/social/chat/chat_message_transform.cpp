/*
 * Builds a transform only from a key and IV that AesCbc::FromText accepts, and otherwise returns
 * nullopt.
 */
#include "social/chat/chat_message_transform.h"

namespace kovar::chat {

std::optional<ChatMessageTransform> ChatMessageTransform::FromText(std::string_view key, std::string_view iv) {
    std::optional<AesCbc> cipher = AesCbc::FromText(key, iv);
    return cipher ? std::optional<ChatMessageTransform>(ChatMessageTransform(*cipher)) : std::nullopt;
}

} // namespace kovar::chat
