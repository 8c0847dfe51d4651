/*
 * Replays recorded requests against the backend and measures how long they take. Each pass clears
 * the queue's player id, sends an InitRequest and waits for its answer, then re-signs the recorded
 * bodies under the new player's id and sends them in order without waiting between them. A shared
 * counter of outstanding answers tells a pass when it may end, and passes run one after another.
 */
#include "metaclient/backend/request_queue_benchmark.h"

#include "engine/core/console.h"
#include "engine/io/message_pack.h"
#include "engine/scene/time.h"
#include "foundation/config/config.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/contract/message_coder.h"

namespace kovar {
namespace {

/// A recorded body does not say where it was posted, but its sub-request does.
std::string MethodOf(const S::Request& header) {
    // Tested in this order; a header with none of the first five set falls through to InitRequest.
    return header.ProcessCommandsBatchRequest     ? "ProcessCommandsBatchRequest"
           : header.SyncTime                      ? "SyncTime"
           : header.SetFacebookIdRequest          ? "SetFacebookId"
           : header.GetProfileByFacebookIdRequest ? "GetProfileByFacebookId"
           : header.DefsRequest                   ? "DefsRequest"
                                                  : "InitRequest";
}

} // namespace

void RequestQueueBenchmark::Start() {
    BuildUp();
    StartRoutine(Run());
}

Routine RequestQueueBenchmark::Run() {
    const double startTimestamp = Time::Real();
    for (int currentPass = 0; currentPass < Passes; ++currentPass) {
        co_await RunPass();
    }
    Console::Info("Total requests: {}", _totalRequestCount);
    Console::Info("Spent time: {}", Time::Real() - startTimestamp);
}

Routine RequestQueueBenchmark::RunPass() {
    // Starts at 1 for the InitRequest below. It is shared because the callbacks and both waits
    // need the same number.
    const auto unanswered = std::make_shared<int>(1);
    const auto count = [unanswered](auto&&...) { --*unanswered; };
    const auto allAnswered = [unanswered] { return *unanswered == 0; };

    _requestQueue->SetPlayerId({});
    _requestQueue->SendRequest("InitRequest", {.InitRequest = S::InitRequest{}}, count);
    // The bodies below take their user id from PlayerId(), so the init must have been answered
    // first.
    co_await WaitUntil{allAnswered};

    const MessageCoder coder(_config->AuthKey);
    for (const Bytes& body : AllRequests.SerializedRequest.value()) {
        auto envelope = FromMessagePack<S::DataCollection>(MessageCoder::GetData(body));
        auto header = FromMessagePack<S::Request>(envelope.Request.value());
        header.UserId = _requestQueue->PlayerId().ToBytes();
        envelope.Request = ToMessagePack(header);
        // The signature is made anew from the bytes as they now stand, user id included.
        _requestQueue->SendRequestSerialized(MethodOf(header), coder.AddSignature(ToMessagePack(envelope)), count);
        ++*unanswered;
        ++_totalRequestCount;
    }
    co_await WaitUntil{allAnswered};
}

} // namespace kovar
