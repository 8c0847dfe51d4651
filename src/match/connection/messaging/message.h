#pragma once

// The records of a message connection. Each travels as a frame: three bytes of body length, big-endian, then the
// body, the MessagePack array [Type, Data, Tag, Answer]. Type 0 is the ping; a tag of 1 or more pairs a request with
// its answer.

#include "engine/core/event.h"
#include "engine/io/record.h"

#include <memory>
#include <optional>
#include <vector>

namespace kovar::Messaging {

struct Message {
    std::int32_t Type = 0;
    std::optional<Bytes> Data;
    std::int32_t Tag = 0;
    bool Answer = false;

    KOVAR_FIELDS(Type, Data, Tag, Answer)
    bool operator==(const Message&) const = default;
};

/// The largest body: what three bytes of length can say.
inline constexpr std::size_t MaxSize = 16'777'215;

Bytes WriteBody(const Message& message);
/// An array of any length: the first four elements fill the fields, the rest are skipped. Throws std::runtime_error
/// for anything else.
Message ReadBody(ByteView body);
/// The record as JSON, its data in Base64, for the log.
std::string Dump(const Message& message);

class IAnswerContext {
public:
    virtual ~IAnswerContext() = default;
    virtual bool AnswerSent() const = 0;
    /// Whether the answer was written. A request is answered at most once.
    virtual bool Answer(int type, Bytes data) = 0;
};

/// A record as a dispatcher receives it.
struct MessageFrom {
    struct Message Message;
    /// Who delivered it; a client sets 0.
    int Sender = 0;
    /// Null when no answer can be given.
    std::shared_ptr<IAnswerContext> AnswerContext;
};

class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    virtual void Handle(int sender, const std::optional<Bytes>& data, int tag,
                        const std::shared_ptr<IAnswerContext>& answerContext) = 0;
    virtual void Error(int tag) = 0;
};

class IMessageSender {
public:
    virtual ~IMessageSender() = default;
    virtual bool IsValid() const = 0;
    virtual void Notify(int target, int type, Bytes data) = 0;
    virtual void Notify(const std::vector<int>& targets, int type, const Bytes& data) = 0;
    /// Returns the request's tag. The handler, which may be null, gets the answer.
    virtual int Request(int target, int type, Bytes data, std::shared_ptr<IMessageHandler> answerHandler) = 0;
};

/// One end of a message connection, as its user hears it. Everything is raised on the main thread.
class IMessageProviderEvents {
public:
    virtual ~IMessageProviderEvents() = default;

    /// A record that answers nothing; with a context to answer through when it is a request (tag 1 or more).
    Event<const Message&, const std::shared_ptr<IAnswerContext>&> OnMessage;
    Event<> OnConnected;
    Event<> OnConnectionError;
    Event<> OnDisconnected;

    virtual bool IsConnected() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

} // namespace kovar::Messaging
