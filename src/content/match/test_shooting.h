#pragma once

namespace kovar {

/// "Test_Shooting": a small walled range with stairs, slopes of several steepnesses, corners and crates, and spawn
/// points for both teams. Players learn and tests run here.
void RegisterTestShooting();

} // namespace kovar
