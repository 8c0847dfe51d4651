/*
 * Names the answers a backend call can get and wraps one of them in an exception.
 */
#pragma once

#include "engine/core/enum_names.h"

#include <stdexcept>

namespace kovar::S {

enum class ResponseCode {
    // Starts at 1, so a value-initialised code of 0 matches no name.
    UNDEFINED_RESPONSE = 1,
    OK,
    HASH_CHECK_FAILED,
    COMMAND_NOT_FOUND,
    BAD_SIGNATURE,
    SERVER_EXCEPTION,
    EMPTY_REQUEST,
    INCOMPLETE_REQUEST,
    WRONG_CLIENT_VERSION,
    INVALID_COMMAND_RIZURUV,
    WRONG_COMMAND_ORDER,
    LOST_COMMANDS,
    UNKNOWN_SHARED_LOGIC_EXCEPTION,
    WRONG_REQUEST_SERIAL_NUMBER,
    SERVER_MAINTENANCE,
    USER_STATE_SIZE_OVERFLOW,
    // Skips 17: USER_STATE_SIZE_OVERFLOW is 16, and BANNED goes on at 19.
    WRONG_SESSION = 18,
    BANNED,
    WRONG_REQUEST_DATA,
    EMPTY_SOCIAL_ID,
    UNSUPPORTED_COMMANDS
};

/// A failure that the backend is to answer with a particular code.
class ResponseException : public std::runtime_error {
public:
    // The base is built first and copies debugMessage before it is moved into the member. Without
    // a message what() gives the code's name, while DebugMessage stays empty.
    explicit ResponseException(S::ResponseCode code, std::optional<std::string> debugMessage = {})
        : std::runtime_error(debugMessage.value_or(EnumName(code))), ResponseCode(code),
          DebugMessage(std::move(debugMessage)) {}

    S::ResponseCode ResponseCode;
    std::optional<std::string> DebugMessage;
};

} // namespace kovar::S
