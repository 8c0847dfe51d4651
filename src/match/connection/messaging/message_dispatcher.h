#pragma once

#include "match/connection/messaging/message.h"
#include "sharedlogic/server_shared/periodic_average.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <semaphore>
#include <thread>

namespace kovar::Messaging {

/// Routes records to the handlers registered for their types, times the handling and reports records that nobody
/// handles or whose handler fails. The table is filled before records flow, and only read while they do.
class BaseMessageDispatcher {
public:
    using Stopwatch = std::chrono::steady_clock::time_point;

    struct RequestStats {
        int MessageType = 0;
        ServerShared::Numeric::PeriodicAverageSnapshot Stats;
    };

    class DispatcherStatistics {
    public:
        std::uint64_t MessagesCount() const { return _messagesCount; }
        std::uint64_t UnhandledCount() const { return _unhandledMessages; }
        std::uint64_t HandleErrors() const { return _handleErrors; }
        /// In milliseconds; 0 before anything was handled.
        std::uint64_t AverageHandleTime() const {
            const std::uint64_t count = _handleCount;
            return count > 0 ? _handleTime / count : 0;
        }
        std::uint64_t HandledCount() const { return _handleCount; }

        /// The time since `start`, in ticks, as a sample of the type's last minute.
        void AddTime(int messageType, Stopwatch start);
        /// One entry a type seen, in type order.
        std::vector<RequestStats> GetRequestsStats();

    private:
        friend class BaseMessageDispatcher;

        std::atomic<std::uint64_t> _messagesCount{0};
        std::atomic<std::uint64_t> _unhandledMessages{0};
        std::atomic<std::uint64_t> _handleErrors{0};
        std::atomic<std::uint64_t> _handleTime{0};
        std::atomic<std::uint64_t> _handleCount{0};
        std::mutex _handleTimesLock;
        std::map<int, ServerShared::Numeric::PeriodicAverageSimple> _handleTimes;
    };

    virtual ~BaseMessageDispatcher();
    BaseMessageDispatcher() = default;
    BaseMessageDispatcher(const BaseMessageDispatcher&) = delete;
    BaseMessageDispatcher& operator=(const BaseMessageDispatcher&) = delete;

    /// One handler a type: a second throws std::invalid_argument, and the first stays.
    void RegisterHandler(int messageType, std::shared_ptr<IMessageHandler> messageHandler);
    void Dispatch(const MessageFrom& message);
    /// Lets go of every handler: dispatching afterwards finds none.
    void Dispose();

    /// May be raised on any thread; adding and removing are safe from any thread.
    int AddOnError(std::function<void(const MessageFrom&)> handler);
    void RemoveOnError(int id);

    DispatcherStatistics& Stats() { return *_stats; }

protected:
    virtual void Process(const MessageFrom& message, std::shared_ptr<IMessageHandler> handler) = 0;
    /// The handling of one record, as both kinds run it. `dispatcher` names the kind in the log.
    void Handle(const MessageFrom& message, IMessageHandler& handler, std::string_view dispatcher);

private:
    void RaiseOnError(const MessageFrom& message);

    std::map<int, std::shared_ptr<IMessageHandler>> _messageHandlers;
    std::mutex _onErrorLock;
    std::map<int, std::function<void(const MessageFrom&)>> _onError;
    int _nextOnError = 0;
    std::unique_ptr<DispatcherStatistics> _stats = std::make_unique<DispatcherStatistics>();
};

/// Handles each record on the dispatching thread before Dispatch returns.
class StMessageDispatcher final : public BaseMessageDispatcher {
protected:
    void Process(const MessageFrom& message, std::shared_ptr<IMessageHandler> handler) override;
};

/// Handles records on a pool of threads, as many as the machine has processors; Dispatch waits while all are busy.
/// The handlers must bear running at the same time.
class MtMessageDispatcher final : public BaseMessageDispatcher {
public:
    explicit MtMessageDispatcher(unsigned threads = std::max(1U, std::thread::hardware_concurrency()));
    /// Waits for the handlings under way.
    ~MtMessageDispatcher() override;
    MtMessageDispatcher(const MtMessageDispatcher&) = delete;
    MtMessageDispatcher& operator=(const MtMessageDispatcher&) = delete;

protected:
    void Process(const MessageFrom& message, std::shared_ptr<IMessageHandler> handler) override;

private:
    void Work();

    std::counting_semaphore<> _concurrencyGuard;
    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::vector<std::thread> _pool;
};

/// Feeds what a message provider raises to a dispatcher, with sender 0 and the provider's answer context.
class MessageClient {
public:
    MessageClient(IMessageProviderEvents& provider, BaseMessageDispatcher& dispatcher);

private:
    BaseMessageDispatcher& _dispatcher;
    Subscription _messages;
};

} // namespace kovar::Messaging
