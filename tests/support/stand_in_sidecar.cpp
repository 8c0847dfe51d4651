/*
 * Serves a game server's record as JSON over HTTP, both for single GET requests and as a watch
 * that streams every update it notices, and counts calls by path. The plain handler, the watch
 * route and the public setters share one State. A setter that changes the record raises Version,
 * and each open watch polls that number and sends the record again when it differs from the one
 * last sent. Cuts works the same way to break watches off.
 */
#include "support/stand_in_sidecar.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace kovar {

struct StandInSidecar::State {
    mutable std::mutex Mutex;
    std::vector<std::pair<std::string, std::string>> Labels;
    std::string Address = "127.0.0.1";
    int GamePort = 7777;
    int Version = 0;
    int Cuts = 0;
    bool ReadyFails = false;
    std::map<std::string, int> Calls;
    // Atomic, because watches read it without the mutex.
    std::atomic<bool> Stopping = false;

    // Takes the mutex itself, so it must be called before the caller locks it; a second lock on
    // the same thread would deadlock.
    void Count(const std::string& path) {
        const std::scoped_lock lock(Mutex);
        ++Calls[path];
    }

    // Does not lock: the caller must hold Mutex.
    std::string Record() const {
        // Starts as an object, so that without labels the record has {} and not null.
        nlohmann::ordered_json labels = nlohmann::ordered_json::object();
        for (const auto& [key, value] : Labels) {
            labels[key] = value;
        }
        const nlohmann::ordered_json record{
            {"object_meta", {{"name", "kovar-stand-in"}, {"generation", "1"}, {"labels", labels}}},
            {"status",
             {{"state", "Scheduled"},
              {"address", Address},
              {"ports", nlohmann::ordered_json::array({{{"name", "default"}, {"port", GamePort}}})}}}};
        return record.dump();
    }
};

StandInSidecar::StandInSidecar(std::uint16_t port) : _state(std::make_shared<State>()) {
    const auto state = _state;
    auto handler = [state](const HttpServer::Request& request) -> std::optional<HttpResponse> {
        // Cuts off the query: "/ready?a=1" is counted as "/ready". Without a question mark find
        // gives npos, and substr keeps the whole target.
        const std::string path = request.Target.substr(0, request.Target.find('?'));
        state->Count(path);
        const std::scoped_lock lock(state->Mutex);
        if (path == "/gameserver" && request.Method == "GET") {
            return HttpResponse{200, {{"Content-Type", "application/json"}}, state->Record()};
        }
        if (request.Method == "POST" && (path == "/ready" || path == "/health" || path == "/shutdown")) {
            // FailReady affects this one path; the other two still succeed.
            return HttpResponse{path == "/ready" && state->ReadyFails ? 500 : 200, {}, "{}"};
        }
        return HttpResponse{404, {}, "{}"};
    };
    auto watch = [state](httplib::Server& server) {
        server.Get("/watch/gameserver", [state](const httplib::Request&, httplib::Response& response) {
            state->Count("/watch/gameserver");
            int cuts = 0;
            {
                const std::scoped_lock lock(state->Mutex);
                // Remembers the count at the start, so CutWatches ends the watches that are open
                // and not those that begin later.
                cuts = state->Cuts;
            }
            // Version starts at 0 and only rises, so -1 makes the first pass send the current
            // record at once. It is shared because httplib calls the provider again after each
            // write, and the value has to last between those calls.
            auto sent = std::make_shared<int>(-1);
            response.set_chunked_content_provider("application/json",
                                                  [state, sent, cuts](std::size_t, httplib::DataSink& sink) {
                                                      for (;;) {
                                                          // Ends the watch when the server is going down or
                                                          // the client has gone; returning false breaks the
                                                          // stream off.
                                                          if (state->Stopping.load() || !sink.is_writable()) {
                                                              return false;
                                                          }
                                                          std::string line;
                                                          {
                                                              const std::scoped_lock lock(state->Mutex);
                                                              if (state->Cuts != cuts) {
                                                                  return false; // no last chunk
                                                              }
                                                              // Only the latest state is sent: if Version goes
                                                              // from 3 to 5 between two looks, the client gets one
                                                              // line, not two.
                                                              if (*sent != state->Version) {
                                                                  *sent = state->Version;
                                                                  line = "{\"result\":" + state->Record() + "}\n";
                                                              }
                                                          }
                                                          if (!line.empty()) {
                                                              // Written after the lock is released, so a slow
                                                              // client does not hold up the setters or other
                                                              // calls.
                                                              return sink.write(line.data(), line.size());
                                                          }
                                                          // Also the longest that a change, a cut or the
                                                          // shutdown usually waits to be noticed, in place of
                                                          // a condition variable.
                                                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                                      }
                                                  });
        });
    };
    _server = std::make_unique<HttpServer>(handler, port, watch);
}

StandInSidecar::~StandInSidecar() {
    // Must come before the server is destroyed, or open watches would keep looping while it waits
    // for them to finish.
    _state->Stopping.store(true);
    _server.reset();
}

void StandInSidecar::SetLabels(std::vector<std::pair<std::string, std::string>> labels) {
    const std::scoped_lock lock(_state->Mutex);
    _state->Labels = std::move(labels);
    ++_state->Version;
}

void StandInSidecar::SetStatus(std::string address, int port) {
    const std::scoped_lock lock(_state->Mutex);
    _state->Address = std::move(address);
    _state->GamePort = port;
    // Makes open watches send the new address and port; plain requests read them directly.
    ++_state->Version;
}

void StandInSidecar::FailReady() {
    const std::scoped_lock lock(_state->Mutex);
    // Version stays as it is, since the record does not change. Nothing sets the flag back, so
    // every later call to that path fails.
    _state->ReadyFails = true;
}

void StandInSidecar::CutWatches() {
    const std::scoped_lock lock(_state->Mutex);
    ++_state->Cuts;
}

int StandInSidecar::Calls(const std::string& path) const {
    const std::scoped_lock lock(_state->Mutex);
    // Uses find, so that asking about a path does not add it. A watch counts once, when it is
    // opened, however many lines it sends.
    const auto found = _state->Calls.find(path);
    return found == _state->Calls.end() ? 0 : found->second;
}

} // namespace kovar
