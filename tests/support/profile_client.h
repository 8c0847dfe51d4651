#pragma once

#include "support/test_application.h"

namespace kovar {

class CommandProcessor;
class ISharedLogic;
class StandInBackend;

/// The game as far as the loading of the profile, with no menu and no service that issues commands of its own.
class ProfileClient : public TestApplication {
public:
    explicit ProfileClient(const TestApplicationSetup& setup = {}, StandInBackend* backend = nullptr);

    /// Runs until the profile is loaded and its first command has had its sync pass; false if the start-up failed.
    [[nodiscard]] bool Load();
    /// Runs until `done`, giving real sockets a moment in each frame while the simulated clock runs well ahead.
    [[nodiscard]] bool Await(const std::function<bool()>& done);

    CommandProcessor& Processor();
    ISharedLogic& Logic();
    int Tokens();

    /// What the player was told if the start-up failed.
    std::string Failure;

private:
    Subscription _menuLoaded;
};

} // namespace kovar
