#pragma once

namespace kovar {

/// The templates of the screens that the bomb mode's screen director shows: the director itself, the team choice, the
/// in-match settings, the shooting-mode question and the recording buttons.
void RegisterRoundScreens();

} // namespace kovar
