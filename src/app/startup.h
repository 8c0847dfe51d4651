#pragma once

namespace kovar {

/// Gives the initializers of the current engine their lists of tasks.
void InstallStartupLists();

} // namespace kovar
