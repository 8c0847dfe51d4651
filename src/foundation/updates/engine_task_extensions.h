#pragma once

#include <functional>
#include <future>

/// Brings the end of work on another thread back to the main thread. Call these on the main thread.
namespace kovar::EngineTaskExtensions {

/// Makes the current engine's frames the place where callbacks run.
void CaptureContext();

/// Runs ProcessTask in the first frame after `task` has finished.
void Callback(std::shared_future<void> task, std::function<void()> callback);

/// Calls `callback`, if there is one, unless the task failed. What either threw is logged and gives false.
bool ProcessTask(const std::shared_future<void>& task, const std::function<void()>& callback);

} // namespace kovar::EngineTaskExtensions
