/*
 * Sends real requests to a local server and checks the state each one ends in. The server's
 * handler chooses its behaviour by path: no answer, a redirect to a file, or an echo with status
 * 500. Await runs the engine in real time until a request is done, then returns its state for
 * comparison.
 */
#include "engine/io/http.h"
#include "support/free_port.h"
#include "support/http_server.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

class Http : public testing::Test {
protected:
    // If the wait runs out, this records a failure but still returns the state, so that the
    // caller's comparison shows where the request got stuck.
    HttpState Await(const HttpRequest& request) {
        EXPECT_TRUE(_engine.RunInRealTimeUntil([&] { return request.IsDone(); }));
        return request.State();
    }

    // Declared before the server, so it is destroyed after it.
    TestEngine _engine;
    HttpServer _server{[](const HttpServer::Request& request) -> std::optional<HttpResponse> {
        if (request.Target == "/silent") {
            // No value means that the request is left unanswered.
            return std::nullopt;
        }
        if (request.Target == "/escape") {
            return HttpResponse{302, {{"Location", "file:///etc/passwd"}}};
        }
        // Returns method and body, so a test can check what arrived. The status is an error on
        // purpose.
        return HttpResponse{500, {{"X-Method", request.Method}}, request.Body};
    }};
};

TEST_F(Http, AnErrorStatusIsAResponse) {
    // Zero bytes ahead of the end catch any handling of the body as a C string.
    const std::string body = std::string(100'000, '\0') + "end";
    const HttpRequest request(
        {.Url = _server.Url("/echo"), .Method = HttpMethod::Post, .Headers = {{"X-Key", "1"}}, .Body = body});

    ASSERT_EQ(Await(request), HttpState::Finished) << request.Error();
    EXPECT_EQ(request.Response().Status, 500);
    // Header names are found regardless of case.
    EXPECT_EQ(request.Response().Header("x-method"), "POST");
    // Compared inside EXPECT_TRUE, so a failure does not print 100,000 bytes.
    EXPECT_TRUE(request.Response().Body == body);
    EXPECT_THAT(_server.Requests().at(0).Headers, testing::Contains(testing::Pair("X-Key", "1")));
}

TEST_F(Http, FailsWithoutAUsableAnswer) {
    // In order: a port where nobody listens, a scheme that is not HTTP, a redirect to such a
    // scheme, a line break that would smuggle in a second header, and an echo of 5 bytes where 4
    // are allowed.
    const std::vector<HttpOptions> cases{
        {.Url = "http://127.0.0.1:" + std::to_string(FreePort())},
        {.Url = "file:///etc/passwd"},
        {.Url = _server.Url("/escape")},
        {.Url = _server.Url("/echo"), .Headers = {{"X-Key", "1\r\nX-Forged: 2"}}},
        {.Url = _server.Url("/echo"), .Method = HttpMethod::Post, .Body = "12345", .MaxResponseSize = 4},
    };
    for (const HttpOptions& options : cases) {
        const HttpRequest request(options);
        EXPECT_EQ(Await(request), HttpState::Error) << options.Url;
        // Only a finished request has a response; asking any of these for one is a mistake of the
        // caller.
        EXPECT_THROW(request.Response(), std::logic_error);
    }
}

TEST_F(Http, ASilentServerIsTimedOutOrAborted) {
    // A timeout of 0 means no limit, so this one is still processing after the other has run out.
    HttpRequest patient({.Url = _server.Url("/silent"), .TimeoutSeconds = 0});
    const HttpRequest hasty({.Url = _server.Url("/silent"), .TimeoutSeconds = 0.2f});

    EXPECT_THAT(Await(hasty), testing::AnyOf(HttpState::TimedOut, HttpState::ConnectionTimedOut));
    EXPECT_EQ(patient.State(), HttpState::Processing);
    patient.Abort();
    // Aborting takes effect at once, without another frame.
    EXPECT_EQ(patient.State(), HttpState::Aborted);
}

} // namespace
} // namespace kovar
