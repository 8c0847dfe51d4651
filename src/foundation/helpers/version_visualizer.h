#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// Marks the object that shows the version. It does nothing itself.
class VersionVisualizer final : public Component {};

} // namespace kovar
