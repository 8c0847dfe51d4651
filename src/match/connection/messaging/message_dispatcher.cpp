/*
 * Looks up the handler for a record's type and runs it, either on the calling thread or on a pool,
 * while counting and timing the work. Dispatch does the lookup and hands the record to Process,
 * which each kind of dispatcher implements; both end in Handle, where a handler's exception is
 * caught and counted. Records without a handler and failed ones go to the error listeners. The
 * handler table has no lock, so it must not change while records are dispatched; the time samples
 * and the listeners have one each.
 */
#include "match/connection/messaging/message_dispatcher.h"

#include "engine/core/console.h"

#include <stdexcept>

namespace kovar::Messaging {

void BaseMessageDispatcher::DispatcherStatistics::AddTime(int messageType, Stopwatch start) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A tick is 100 ns, so 1.5 ms, which is 1,500,000 ns, is added as 15,000 ticks.
    const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
    const std::scoped_lock guard(_handleTimesLock);
    auto found = _handleTimes.find(messageType);
    if (found == _handleTimes.end()) {
        found = _handleTimes.try_emplace(messageType, TicksPerMinute, 60'000).first;
    }
    found->second.Add(ticks);
}

std::vector<BaseMessageDispatcher::RequestStats> BaseMessageDispatcher::DispatcherStatistics::GetRequestsStats() {
    const std::scoped_lock guard(_handleTimesLock);
    std::vector<RequestStats> stats;
    for (auto& [type, samples] : _handleTimes) {
        stats.push_back({type, samples.GetSnapshot()});
    }
    return stats;
}

BaseMessageDispatcher::~BaseMessageDispatcher() = default;

void BaseMessageDispatcher::RegisterHandler(int messageType, std::shared_ptr<IMessageHandler> messageHandler) {
    // try_emplace leaves an existing entry alone, so the first handler survives the throw.
    if (!_messageHandlers.try_emplace(messageType, std::move(messageHandler)).second) {
        throw std::invalid_argument("A handler for message type " + std::to_string(messageType) +
                                    " is registered already");
    }
}

void BaseMessageDispatcher::Dispose() {
    // Records already queued on a pool hold their own pointer to the handler and are still
    // handled.
    _messageHandlers.clear();
}

void BaseMessageDispatcher::Dispatch(const MessageFrom& message) {
    ++_stats->_messagesCount;
    const auto found = _messageHandlers.find(message.Message.Type);
    if (found == _messageHandlers.end()) {
        // An unhandled record leaves before AddTime, so its type gets no entry in the request
        // statistics.
        ++_stats->_unhandledMessages;
        Console::Error("No handler for message type '{}'. dump={}.", message.Message.Type, Dump(message.Message));
        RaiseOnError(message);
        return;
    }
    const Stopwatch start = std::chrono::steady_clock::now();
    Process(message, found->second);
    _stats->AddTime(message.Message.Type, start);
}

void BaseMessageDispatcher::Handle(const MessageFrom& message, IMessageHandler& handler, std::string_view dispatcher) {
    const auto start = std::chrono::steady_clock::now();
    try {
        handler.Handle(message.Sender, message.Message.Data, message.Message.Tag, message.AnswerContext);
    } catch (const std::exception& error) {
        // A failed record counts both here and in the handled count below, and its time includes
        // the error listeners.
        ++_stats->_handleErrors;
        Console::Error("{}: Error while handling message type {}. sender={}. {}", dispatcher, message.Message.Type,
                       message.Sender, error.what());
        RaiseOnError(message);
    }
    ++_stats->_handleCount;
    // Whole milliseconds are summed: a handling of 0.9 ms adds 0, one of 2.7 ms adds 2.
    _stats->_handleTime += static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

int BaseMessageDispatcher::AddOnError(std::function<void(const MessageFrom&)> handler) {
    const std::scoped_lock guard(_onErrorLock);
    // Ids rise from 1, and the map is ordered by id, so listeners run in the order they were
    // added.
    _onError.emplace(++_nextOnError, std::move(handler));
    return _nextOnError;
}

void BaseMessageDispatcher::RemoveOnError(int id) {
    const std::scoped_lock guard(_onErrorLock);
    _onError.erase(id);
}

void BaseMessageDispatcher::RaiseOnError(const MessageFrom& message) {
    // The listeners are copied and called outside the lock, because one that adds or removes a
    // listener would otherwise lock the same mutex twice. A listener removed during the calls may
    // therefore still be called once.
    std::vector<std::function<void(const MessageFrom&)>> handlers;
    {
        const std::scoped_lock guard(_onErrorLock);
        for (const auto& [id, handler] : _onError) {
            handlers.push_back(handler);
        }
    }
    for (const auto& handler : handlers) {
        handler(message);
    }
}

void StMessageDispatcher::Process(const MessageFrom& message, std::shared_ptr<IMessageHandler> handler) {
    Handle(message, *handler, "StMessageDispatcher");
}

MtMessageDispatcher::MtMessageDispatcher(unsigned threads) : _concurrencyGuard(static_cast<std::ptrdiff_t>(threads)) {
    for (unsigned i = 0; i < threads; ++i) {
        _pool.emplace_back([this] { Work(); });
    }
}

MtMessageDispatcher::~MtMessageDispatcher() {
    {
        const std::scoped_lock guard(_lock);
        // Set under the lock, so that a worker cannot miss it between testing the condition and
        // going to sleep.
        _stopping = true;
    }
    _changed.notify_all();
    for (std::thread& thread : _pool) {
        // Joined here, before the base class is destroyed, since running tasks still use its
        // statistics and listeners.
        thread.join();
    }
}

void MtMessageDispatcher::Process(const MessageFrom& message, std::shared_ptr<IMessageHandler> handler) {
    // A permit is taken before queueing and given back after handling, so with 4 threads a fifth
    // record blocks the dispatching thread until one of the four is done.
    _concurrencyGuard.acquire();
    {
        const std::scoped_lock guard(_lock);
        // The task copies the record and shares the handler, because it may run after the caller's
        // reference has gone.
        _tasks.emplace_back([this, message, handler = std::move(handler)] {
            Handle(message, *handler, "MtMessageDispatcher");
            _concurrencyGuard.release();
        });
    }
    _changed.notify_one();
}

void MtMessageDispatcher::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_lock);
            _changed.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            // The queue is checked rather than the stop flag, so tasks queued before the stop are
            // still run.
            if (_tasks.empty()) {
                return;
            }
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        task();
    }
}

MessageClient::MessageClient(IMessageProviderEvents& provider, BaseMessageDispatcher& dispatcher)
    : _dispatcher(dispatcher) {
    // The dispatcher is kept by reference and must outlive the subscription.
    _messages =
        provider.OnMessage.Listen([this](const Message& message, const std::shared_ptr<IAnswerContext>& answerContext) {
            _dispatcher.Dispatch({message, 0, answerContext});
        });
}

} // namespace kovar::Messaging
