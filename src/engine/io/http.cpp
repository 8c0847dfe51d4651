#include "engine/io/http.h"

#include "engine/core/strings.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace kovar {
namespace {

constexpr long MaxRedirects = 5;
constexpr std::size_t MaxHeaderBytes = 64 << 10;
constexpr int PollMilliseconds = 1000;

template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

CURLM* NewMultiHandle() {
    [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

long Milliseconds(float seconds) {
    return static_cast<long>(seconds * 1000);
}

std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (Strings::EqualsIgnoreCase(key, name)) {
            return value;
        }
    }
    return {};
}

/// A proxy cannot reach what runs on this machine.
std::string HostsWithoutProxy() {
    const char* configured = std::getenv("no_proxy");
    configured = configured ? configured : std::getenv("NO_PROXY");
    const std::string hosts = configured ? configured : "";
    return hosts == "*" ? hosts : "localhost,127.0.0.1,::1," + hosts;
}

} // namespace

/// A thread of its own keeps name lookups and TLS handshakes out of the frame.
class HttpRequest::Transfer {
public:
    explicit Transfer(HttpOptions options) : _options(std::move(options)), _worker([this] { Run(); }) {}

    ~Transfer() {
        End(HttpState::Aborted, {});
        _worker.join();
    }

    /// The first ending counts.
    void End(HttpState state, std::string error) {
        const std::scoped_lock lock(Mutex);
        if (State == HttpState::Processing) {
            Error = std::move(error);
            State = state;
            curl_multi_wakeup(_multi.get());
        }
    }

    std::atomic<HttpState> State = HttpState::Processing;
    std::mutex Mutex;
    HttpResponse Response;
    std::string Error;

private:
    void Run() {
        const Owned<CURL, curl_easy_cleanup> easy(curl_easy_init());
        if (!easy || !_multi || !ListHeaders()) {
            End(HttpState::Error, "The request could not be made");
            return;
        }
        Configure(easy.get());
        curl_multi_add_handle(_multi.get(), easy.get());
        int running = 0;
        while (State == HttpState::Processing && curl_multi_perform(_multi.get(), &running) == CURLM_OK && running) {
            curl_multi_poll(_multi.get(), nullptr, 0, PollMilliseconds, nullptr);
        }
        const CURLMsg* message = curl_multi_info_read(_multi.get(), &running);
        Conclude(easy.get(), message ? message->data.result : CURLE_FAILED_INIT);
        curl_multi_remove_handle(_multi.get(), easy.get());
    }

    /// False if one of them would break out of its line.
    bool ListHeaders() {
        if (_options.Method == HttpMethod::Post && FindHeader(_options.Headers, "Content-Type").empty()) {
            _options.Headers.emplace_back("Content-Type", "application/octet-stream");
        }
        _options.Headers.emplace_back("Expect", ""); // or a large body waits a second for the server's leave
        for (const auto& [name, value] : _options.Headers) {
            const std::string line = name + ": " + value;
            if (line.find_first_of("\r\n") != line.npos) {
                return false;
            }
            _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
        }
        return true;
    }

    void Configure(CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_URL, _options.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headers.get());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(_options.TimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(_options.ConnectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L); // an abort does not wait for a name lookup
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive<&Transfer::AddBody>);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Receive<&Transfer::AddHeader>);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (_options.Method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_options.Body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _options.Body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        }
    }

    template <auto Add>
    static std::size_t Receive(char* data, std::size_t /*one*/, std::size_t size, void* context) {
        auto& self = *static_cast<Transfer*>(context);
        std::unique_lock lock(self.Mutex);
        if ((self.*Add)({data, size})) {
            return size;
        }
        lock.unlock();
        self.End(HttpState::Error, "The response is too large");
        return CURL_WRITEFUNC_ERROR;
    }

    bool AddBody(std::string_view part) { return Response.Body.append(part).size() <= _options.MaxResponseSize; }

    bool AddHeader(std::string_view line) {
        if (line.starts_with("HTTP/")) {
            Response.Headers.clear(); // those of a redirection
        } else if (const std::size_t colon = line.find(':'); colon != line.npos) {
            Response.Headers.emplace_back(line.substr(0, colon), Strings::Trim(line.substr(colon + 1)));
        }
        return (_headerBytes += line.size()) <= MaxHeaderBytes;
    }

    void Conclude(CURL* easy, CURLcode result) {
        long status = 0;
        long bytesSent = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &bytesSent);
        Response.Status = static_cast<int>(status);
        if (result == CURLE_OK) {
            End(HttpState::Finished, {});
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            End(bytesSent > 0 ? HttpState::TimedOut : HttpState::ConnectionTimedOut, curl_easy_strerror(result));
        } else {
            End(HttpState::Error, curl_easy_strerror(result));
        }
    }

    HttpOptions _options;
    std::size_t _headerBytes = 0;
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<CURLM, curl_multi_cleanup> _multi{NewMultiHandle()};
    std::thread _worker; // last, since it uses all the rest
};

std::string HttpResponse::Header(std::string_view name) const {
    return FindHeader(Headers, name);
}

HttpRequest::HttpRequest(HttpOptions options) : _transfer(std::make_unique<Transfer>(std::move(options))) {}
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

HttpState HttpRequest::State() const {
    return _transfer->State;
}

const HttpResponse& HttpRequest::Response() const {
    if (State() != HttpState::Finished) {
        throw std::logic_error("The request has no response");
    }
    return _transfer->Response;
}

std::string HttpRequest::Error() const {
    const std::scoped_lock lock(_transfer->Mutex);
    return _transfer->Error;
}

std::string HttpRequest::TakeReceived() {
    const std::scoped_lock lock(_transfer->Mutex);
    return std::exchange(_transfer->Response.Body, {});
}

void HttpRequest::Abort() {
    _transfer->End(HttpState::Aborted, "Aborted");
}

} // namespace kovar
