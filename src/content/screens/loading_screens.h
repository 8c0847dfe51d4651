#pragma once

namespace kovar {

void RegisterLoadingScreens();

} // namespace kovar
