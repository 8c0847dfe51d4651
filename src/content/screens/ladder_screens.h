#pragma once

namespace kovar {

/// The ladder, its prize dialogs, the shop and the profile dialogs, with the atlases of their pictures.
void RegisterLadderScreens();

} // namespace kovar
