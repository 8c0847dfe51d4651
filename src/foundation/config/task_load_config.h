#pragma once

#include "engine/io/http.h"
#include "foundation/injection/dependency.h"
#include "foundation/startup/task.h"

#include <optional>

namespace kovar {

class Config;
class UpdateProvider;

/// Merges the operator's document for this version over the configuration. It always completes, within about two
/// seconds; at once if no address is set, and in the editor and debug builds.
class TaskLoadConfig final : public Task, public Injectable {
public:
    void Run() override;

private:
    void Poll();
    void Merge();

    Dependency<Config> _config{this};
    Dependency<UpdateProvider> _updateProvider{this};
    std::optional<HttpRequest> _request;
};

} // namespace kovar
