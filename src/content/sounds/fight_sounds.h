#pragma once

namespace kovar {

/// The sounds of a fight: every weapon preset's shots, reloads and equips, grenades, hits, ricochets and steps.
void RegisterFightSounds();

} // namespace kovar
