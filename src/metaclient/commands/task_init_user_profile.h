#pragma once

#include "engine/core/bytes.h"
#include "foundation/injection/dependency.h"
#include "foundation/startup/task.h"

namespace kovar {

class Definitions;
class ILocalization;
class IStorage;
class KovarConfig;
class RequestQueue;
class SharedLogicCore;

namespace S {
struct DataCollection;
struct Response;
} // namespace S

/// Loads the profile, from the local store or from the backend, and builds the shared logic on it.
/// It never lets a stored profile be overwritten because it could not be read.
class TaskInitUserProfile final : public Task, public Injectable {
public:
    void Run() override;

private:
    using Logic = std::shared_ptr<SharedLogicCore>;

    /// Reports what `load` throws; otherwise puts its logic to work and completes.
    void Finish(const std::function<Logic()>& load);
    Logic LoadLocalProfile();
    Logic LoadRemoteProfile(const S::Response& response, const S::DataCollection& answer);
    Logic MakeSharedLogic(ByteView profile) const;
    void Publish(const Logic& logic);

    Dependency<IStorage> _storage{this};
    Dependency<Definitions> _defs{this};
    Dependency<KovarConfig> _config{this};
    Dependency<RequestQueue> _requestQueue{this};
    Dependency<ILocalization> _localization{this};
};

} // namespace kovar
