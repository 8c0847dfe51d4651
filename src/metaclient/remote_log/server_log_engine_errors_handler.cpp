/*
 * Gathers the console's errors and exceptions and hands them to the log server in packs. The
 * listener, on whatever thread logs, only appends to a list under the mutex; a routine swaps that
 * list out each second and posts it if it holds something, so the posting is not done by the
 * logging thread.
 */
#include "metaclient/remote_log/server_log_engine_errors_handler.h"

#include "engine/io/json_record.h"
#include "engine/scene/platform.h"
#include "foundation/config/config.h"
#include "metaclient/remote_log/server_log.h"

namespace kovar {

void ServerLogEngineErrorsHandler::Start() {
    BuildUp();
    if (Platform::Current().IsEditor) {
        return;
    }
    _listener.emplace([this](const LogMessage& message) {
        if (message.Type == LogType::Error || message.Type == LogType::Exception) {
            const std::scoped_lock lock(_mutex);
            _errors.push_back(message.Text);
        }
    });
    StartRoutine(SendLoop());
}

Routine ServerLogEngineErrorsHandler::SendLoop() {
    while (true) {
        co_await WaitSeconds{1};
        // A request is kept until it reports done, so several may be under way at once.
        std::erase_if(_posts, [](const HttpRequest& post) { return post.IsDone(); });
        const ServerLogProtocol::LogErrorsPack pack{std::string(ServerLog::GameName), TakeErrors()};
        if (!pack.Errors.empty()) {
            _posts.emplace_back(HttpOptions{
                .Url = _config->LogServer + "CountLogError.ashx", .Method = HttpMethod::Post, .Body = ToJson(pack)});
        }
    }
}

std::vector<std::string> ServerLogEngineErrorsHandler::TakeErrors() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_errors, {});
}

} // namespace kovar
