#pragma once

#include "ui/framework/kit/kit.h"

namespace kovar {

/// The screen manager's own template, the two message boxes and the status line.
void RegisterFrameworkScreens();

/// Makes the kit's dialog on this screen pop in whenever the screen is shown.
void AddDialogEntrance(kit::Node screen);

} // namespace kovar
