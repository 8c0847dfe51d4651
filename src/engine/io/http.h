#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kovar {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    /// http or https; nothing else is spoken.
    std::string Url;
    HttpMethod Method = HttpMethod::Get;
    HttpHeaders Headers;
    /// The bytes of a POST: "application/octet-stream" unless the headers say otherwise.
    std::string Body;
    /// Real time, whatever the engine's clock does. The first is for the whole exchange, and 0 for no limit.
    float TimeoutSeconds = 60;
    float ConnectTimeoutSeconds = 20;
    /// More body than this, not counting what TakeReceived has taken, is an error.
    std::size_t MaxResponseSize = 16 << 20;
};

struct HttpResponse {
    int Status = 0;
    HttpHeaders Headers;
    std::string Body;

    bool IsSuccess() const { return Status >= 200 && Status < 300; }
    /// Whatever the case of the name. Empty if there is none.
    std::string Header(std::string_view name) const;
};

enum class HttpState {
    Processing,
    /// A whole response has come, whatever its status.
    Finished,
    Error,
    Aborted,
    ConnectionTimedOut,
    TimedOut
};

/// One exchange, carried out in the background from the moment when it is made. Nothing here waits for the network:
/// look at it once a frame. Destroying it aborts it.
///
///     HttpRequest request({.Url = address});
///     co_await WaitUntil{[&] { return request.IsDone(); }};
class HttpRequest {
public:
    explicit HttpRequest(HttpOptions options);
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    ~HttpRequest();

    HttpState State() const;
    bool IsDone() const { return State() != HttpState::Processing; }
    /// Throws std::logic_error unless the state is Finished.
    const HttpResponse& Response() const;
    /// Why it ended without a response.
    std::string Error() const;

    /// For a stream: takes away as much of the body as has come.
    std::string TakeReceived();
    /// Harmless once it is done.
    void Abort();

private:
    class Transfer;
    std::unique_ptr<Transfer> _transfer;
};

} // namespace kovar
