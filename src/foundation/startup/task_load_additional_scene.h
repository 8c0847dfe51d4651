#pragma once

#include "engine/scene/routine.h"
#include "foundation/injection/dependency.h"
#include "foundation/startup/task.h"

namespace kovar {

class UpdateProvider;

/// Loads a scene beside the others and makes it the active one.
class TaskLoadAdditionalScene final : public Task, public Injectable {
public:
    explicit TaskLoadAdditionalScene(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    ~TaskLoadAdditionalScene() override { _loading.Stop(); }

    void Run() override;

private:
    Routine Load();

    std::string _sceneName;
    RoutineHandle _loading;
    Dependency<UpdateProvider> _updateProvider{this};
};

} // namespace kovar
