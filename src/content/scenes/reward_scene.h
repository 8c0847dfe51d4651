#pragma once

namespace kovar {

/// "RewardScene", loaded beside a finished match: a lit stage with three podiums, on which the match's best players
/// stand in their skins.
void RegisterRewardScene();

} // namespace kovar
