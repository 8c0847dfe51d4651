#pragma once

namespace kovar {

/// The templates of the reward screen, of the video offers and of the card that stands in for a video.
void RegisterRewardScreens();

} // namespace kovar
