#pragma once

#include "engine/core/console.h"
#include "engine/io/http.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <mutex>

namespace kovar {

class Config;

/// Posts the texts of the console's errors to the log server once a second, and does not care what becomes of them.
class ServerLogEngineErrorsHandler final : public Component, public Injectable {
private:
    void Start() override;
    Routine SendLoop();
    std::vector<std::string> TakeErrors();

    Dependency<Config> _config{this};
    std::vector<HttpRequest> _posts;
    std::mutex _mutex; // any thread may log
    std::vector<std::string> _errors;
    std::optional<Console::Listener> _listener;
};

} // namespace kovar
