#pragma once

#include "engine/core/bytes.h"
#include "engine/scene/per_engine.h"

#include <optional>

namespace kovar::SessionContext {

/// What the backend returned with the profile; the chat shows it as the player's identity. Never log it.
inline const PerEngine<std::optional<Bytes>> Token;

} // namespace kovar::SessionContext
