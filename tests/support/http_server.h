#pragma once

#include "engine/io/http.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace httplib {
class Server;
}

namespace kovar {

/// An HTTP server on a loopback port of its own, listening when the constructor returns.
///
///     HttpServer server([](const HttpServer::Request& request) { return HttpResponse{200, {}, request.Body}; });
class HttpServer {
public:
    struct Request {
        std::string Method;
        /// With the query, as it was sent: "/a/b?c=d".
        std::string Target;
        HttpHeaders Headers;
        std::string Body;
    };

    /// Runs on the server's threads, one call at a time. No response means silence for as long as the server lives.
    using Handler = std::function<std::optional<HttpResponse>(const Request&)>;

    /// `port` 0 picks one. `addRoutes` is for what a handler cannot do, such as a stream; its routes come first.
    explicit HttpServer(Handler handler, std::uint16_t port = 0,
                        const std::function<void(httplib::Server&)>& addRoutes = {});
    ~HttpServer();

    std::uint16_t Port() const;
    /// "http://127.0.0.1:port", and then `path`.
    std::string Url(std::string_view path = {}) const;
    /// All that the handler has been given, oldest first.
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace kovar
