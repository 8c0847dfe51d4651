#pragma once

namespace kovar {

/// The HUD's template.
void RegisterHudScreen();

} // namespace kovar
