#pragma once

namespace kovar {

/// The scoreboard's and the buy menu's templates.
void RegisterMatchScreens();

} // namespace kovar
