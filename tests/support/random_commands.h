#pragma once

#include "engine/core/random.h"
#include "sharedlogic/core/records.h"

namespace kovar {

class Definitions;

/// Commands of every kind, numbered from 1, with arguments drawn from the balance data and now and then from nonsense.
/// Some will fail. Hours pass between them, so that seasons end.
std::vector<Command> RandomCommands(const Definitions& definitions, int count, Random& random);

} // namespace kovar
