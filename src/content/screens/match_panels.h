#pragma once

#include "ui/framework/kit/kit.h"

namespace kovar {

class HUDStatusMessages;
class MatchStatsPanel;
class PlayerIcon;
class PlayerStatsPanel;

/// The panels of the match screens. Each adds itself under `parent` at its usual place.

/// Scores, time left and the players of both teams, along the top edge.
MatchStatsPanel& AddMatchStatsPanel(kit::Node parent);
/// Health, clip and weapon, along the bottom edge.
PlayerStatsPanel& AddPlayerStatsPanel(kit::Node parent);
/// The kill feed in the upper right, with what writes the match's announcements into it.
HUDStatusMessages& AddKillFeed(kit::Node parent);
/// An avatar `size` across in a frame, with the dead mark.
PlayerIcon& AddPlayerIcon(kit::Node parent, std::string name, float size);

} // namespace kovar
