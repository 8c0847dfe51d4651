/*
 * Fetches a remote document named after the platform version and merges it into the injected
 * Config. Run starts the request and subscribes Poll to the updates; Poll waits for the request to
 * end, merges a finished response and completes the task. A failed request or merge is logged, and
 * the task still completes.
 */
#include "foundation/config/task_load_config.h"

#include "engine/core/console.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/platform.h"
#include "foundation/config/config.h"
#include "foundation/updates/update_provider.h"

namespace kovar {
namespace {

constexpr float TimeoutSeconds = 2;
constexpr std::size_t MaxDocumentSize = 1 << 20;

} // namespace

void TaskLoadConfig::Run() {
    BuildUp();
    const Platform& platform = Platform::Current();
    if (platform.IsEditor || platform.IsDebugBuild || _config->ConfigOverrideBaseURL.empty()) {
        Complete();
        return;
    }
    _updateProvider->OnUpdate.Subscribe(this, &TaskLoadConfig::Poll);
    const std::string address = _config->ConfigOverrideBaseURL + platform.Version + ".json";
    Console::Info("Request config: {}", address);
    _request.emplace(HttpOptions{.Url = address,
                                 .Headers = {{"Cache-Control", "no-cache"}},
                                 .TimeoutSeconds = TimeoutSeconds,
                                 .MaxResponseSize = MaxDocumentSize});
}

void TaskLoadConfig::Poll() {
    if (!_request->IsDone()) {
        return;
    }
    // Unsubscribing comes first, since Poll dereferences _request, which is emptied below.
    _updateProvider->OnUpdate.Unsubscribe(this);
    if (_request->State() == HttpState::Finished) {
        Merge();
    } else {
        Console::Info("Can't load config from server - using default");
    }
    _request.reset();
    Complete();
}

void TaskLoadConfig::Merge() {
    // Copies the key before the merge and puts it back on leaving the scope, so an AuthKey in the
    // document has no lasting effect.
    const ScopeExit keepKey([this, authKey = _config->AuthKey] { _config->AuthKey = authKey; });
    try {
        _config->MergeWith(_request->Response().Body);
    } catch (const SerializationError&) {
        Console::Info("Unable to merge config. Using default.");
    }
}

} // namespace kovar
