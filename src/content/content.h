#pragma once

namespace kovar {

/// Registers every template, data asset and scene with the current engine. Nothing is built until it is asked for.
void RegisterContent();

} // namespace kovar
