#pragma once

#include "sharedlogic/definitions/definitions.h"

namespace kovar {

/// A fresh copy of the shipped balance data, which the test may change. It needs no engine.
std::shared_ptr<Definitions> ShippedDefinitions();

/// Puts such a copy and its tables into the current engine's global container, as the start-up would.
Definitions& RegisterShippedDefinitions();

} // namespace kovar
