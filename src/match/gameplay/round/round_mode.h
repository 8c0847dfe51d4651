#pragma once

namespace kovar {

/// The phases of a match, in the order in which a round passes through them. Replicated as this number.
enum class RoundMode { None, WarmingUp, BuyWeapons, Battle, BombPlanted, AfterBattlePause, Results };

/// How a round was decided. RoundEndEvent carries this number.
enum class RoundFinaleTypes { BombExploded, BombDefused, TerroristsWipedOut, RizuruvTerroristWipedOut, TimeExpired };

} // namespace kovar
