#pragma once

#include "support/child_process.h"
#include "support/folders.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kovar {

/// A windowed client of the game, on an X server of its own, that the test driver plays (`kovar -drive`): it joins
/// the dedicated server on a loopback port from the debug start menu, so `config` must turn that menu on. Both
/// processes end with this object.
///
///     DrivenClient attacker(port, config);
///     ASSERT_TRUE(attacker.WaitForReport("alive"));
class DrivenClient {
public:
    /// `environment` goes to the game, on top of what it needs for its display.
    DrivenClient(std::uint16_t serverPort, const std::filesystem::path& config,
                 ChildProcess::Variables environment = {});

    ChildProcess& Game() { return _game; }
    /// What the driver wrote, each line without its time and "drive: ", oldest first.
    std::vector<std::string> Reports() const;
    /// The lines that are exactly `report`.
    int Count(std::string_view report) const;
    /// "killed NAME", not "killed by NAME".
    int Kills() const;
    int Deaths() const;
    /// The last "round PHASE", or empty.
    std::string Phase() const;
    /// False if the seconds pass, or the client ends, before the driver writes exactly `report` for the `count`th time.
    [[nodiscard]] bool WaitForReport(std::string_view report, double timeout = 60, int count = 1);
    /// The whole window, as a PNG; makes the folder.
    bool Screenshot(const std::filesystem::path& png) const;
    /// Gives the game's window this size once it has one, and waits for that: fewer pixels cost the software renderer
    /// less, for a test that runs many clients.
    bool ResizeWindow(int width, int height) const;

private:
    ChildProcess _display;
    std::string _displayName;
    ChildProcess _game;
};

/// A headless dedicated server on a free loopback port that plays `map` without bots, and the configuration that it
/// and its driven clients share, which turns the debug start menu on.
///
///     ServerForDrivenClients server("de_port");
///     ASSERT_TRUE(server.Started()) << server.Process().Output();
///     DrivenClient attacker(server.Port(), server.Config());
class ServerForDrivenClients {
public:
    explicit ServerForDrivenClients(std::string_view map);

    /// Waits until the server listens; false if it ends first or takes too long.
    [[nodiscard]] bool Started();
    ChildProcess& Process() { return *_process; }
    std::uint16_t Port() const { return _port; }
    const std::filesystem::path& Config() const { return _config; }

private:
    TemporaryFolder _folder;
    std::filesystem::path _config;
    std::uint16_t _port;
    std::optional<ChildProcess> _process;
};

} // namespace kovar
