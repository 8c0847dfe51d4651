#pragma once

namespace kovar {

/// The collections screen and its craft dialog.
void RegisterCollectionScreens();

} // namespace kovar
