/*
 * Runs an httplib server on a background thread and passes GET and POST requests to one handler,
 * keeping a copy of each for the test to read. The constructor binds the port, starts the thread
 * and waits until the server runs; the destructor releases requests still left in silence, stops
 * the server and joins the thread. One mutex guards the recorded requests and the stop flag.
 */
#include "support/http_server.h"

#include "support/free_port.h"

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <csignal>
#include <thread>

namespace kovar {

struct HttpServer::State {
    void Serve(const httplib::Request& received, httplib::Response& sent) {
        std::unique_lock lock(Mutex);
        Requests.push_back(
            {received.method, received.target, {received.headers.begin(), received.headers.end()}, received.body});
        // The mutex is held during this call, so a handler must not call Requests() on its own
        // server.
        const std::optional<HttpResponse> response = Respond(Requests.back());
        if (!response) {
            // The wait gives the mutex back, so other requests are served while this one hangs.
            Stopped.wait(lock, [this] { return IsStopping; });
            sent.status = 503;
            return;
        }
        sent.status = response->Status;
        sent.headers.insert(response->Headers.begin(), response->Headers.end());
        sent.body = response->Body;
    }

    Handler Respond;
    std::uint16_t Port = 0;
    httplib::Server Server;
    std::thread Listener;

    std::mutex Mutex;
    std::condition_variable Stopped;
    bool IsStopping = false;
    std::vector<Request> Requests;
};

HttpServer::HttpServer(Handler handler, std::uint16_t port, const std::function<void(httplib::Server&)>& addRoutes)
    : _state(std::make_unique<State>()) {
    // Writing to a connection that the client has closed would otherwise end the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    _state->Respond = std::move(handler);
    _state->Port = port != 0 ? port : FreePort();

    httplib::Server& server = _state->Server;
    if (addRoutes) {
        addRoutes(server);
    }
    const httplib::Server::Handler serve = std::bind_front(&State::Serve, _state.get());
    server.Get(".*", serve).Post(".*", serve);
    if (!server.bind_to_port("127.0.0.1", _state->Port)) {
        throw std::runtime_error("Cannot listen at " + Url());
    }
    _state->Listener = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) { // until then it would ignore a stop
        std::this_thread::yield();
    }
}

HttpServer::~HttpServer() {
    {
        // Set under the mutex, so that a request about to wait cannot miss the wake-up.
        const std::scoped_lock lock(_state->Mutex);
        _state->IsStopping = true;
    }
    _state->Stopped.notify_all();
    _state->Server.stop();
    _state->Listener.join();
}

std::uint16_t HttpServer::Port() const {
    return _state->Port;
}

std::string HttpServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", Port(), path);
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Requests;
}

} // namespace kovar
