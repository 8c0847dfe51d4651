/*
 * Logs a module that could not be constructed, outside the provider template so that its header
 * needs no console.
 */
#include "sharedlogic/core/module_provider.h"

#include "engine/core/console.h"

namespace kovar {

void detail::ReportModuleNotCreated(TypeId type, const std::exception& error) {
    Console::Error("Can't create module instance of type {}, exception: {}", type.FullName(), error.what());
}

} // namespace kovar
