#pragma once

namespace kovar {

/// The bomb's beeps, latch, blast and pick-up, and the announcer's cues for a round's start and its winners.
void RegisterRoundSounds();

} // namespace kovar
