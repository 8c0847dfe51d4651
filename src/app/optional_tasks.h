#pragma once

#include "engine/audio/audio_manager.h"
#include "foundation/startup/task_create_instance_from_di.h"

// Steps for a start-up list of one's own. The game's lists use none of them.
namespace kovar {

class HUDLabels;

using TaskCreateAudioManager = TaskCreateInstanceFromDI<AudioManager>;
using TaskInitHudLabels = TaskCreateInstanceFromDI<HUDLabels>;

/// There is nothing left for it to do: PlayerSettings applies them when it starts.
class TaskApplySettings final : public Task {
public:
    void Run() override { Complete(); }
};

} // namespace kovar
