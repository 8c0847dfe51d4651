#pragma once

#include "app/options.h"
#include "engine/scene/platform.h"

/// Turns an empty engine into the game. The program and the tests both make the engine themselves, since the platform,
/// the clock and the seed are theirs to choose.
namespace kovar::Application {

/// The part of a platform that the command line decides.
Platform PlatformFor(const Options& options);

/// Prepares the current engine, whose next frame loads the first scene. `settings` is JSON for the configuration, on
/// top of the -config file. What is wrong with the options or the assets is thrown, with a message of one line.
void Start(const Options& options, std::string_view settings = "{}");

} // namespace kovar::Application
