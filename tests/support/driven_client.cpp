#include "support/driven_client.h"

#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "support/dedicated_server_line.h"
#include "support/free_port.h"

#include <algorithm>
#include <cctype>

namespace kovar {
namespace {

constexpr std::string_view Prefix = "drive: ";

/// Xvfb picks a free display number and writes it to our output.
std::string StartedDisplay(ChildProcess& display) {
    SystemClock clock;
    for (const double end = clock.Seconds() + 10; clock.Seconds() < end; clock.SleepUntil(clock.Seconds() + 0.05)) {
        // Beside complaints about the displays that it tried first.
        const std::string output = display.Output();
        for (const std::string& line : Strings::Split(output, '\n')) {
            if (!line.empty() && output.find(line + '\n') != std::string::npos &&
                std::ranges::all_of(line, [](unsigned char c) { return std::isdigit(c); })) {
                return ":" + line;
            }
        }
        if (!display.IsRunning()) {
            break;
        }
    }
    throw std::runtime_error("Xvfb did not start: " + display.Output());
}

ChildProcess::Variables With(ChildProcess::Variables environment, const std::string& display) {
    environment.insert_or_assign("DISPLAY", display);
    environment.insert_or_assign("SDL_VIDEODRIVER", "x11");
    return environment;
}

} // namespace

DrivenClient::DrivenClient(std::uint16_t serverPort, const std::filesystem::path& config,
                           ChildProcess::Variables environment)
    : _display("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}),
      _displayName(StartedDisplay(_display)),
      _game("kovar",
            {"-scene", "NetPro", "-config", config.string(), "-drive", "-serverport", std::to_string(serverPort)},
            With(std::move(environment), _displayName)) {}

std::vector<std::string> DrivenClient::Reports() const {
    std::vector<std::string> reports;
    for (const std::string& line : Strings::Split(_game.Output(), '\n')) {
        if (const auto found = line.find(Prefix); found != std::string::npos) {
            reports.push_back(line.substr(found + Prefix.size()));
        }
    }
    return reports;
}

int DrivenClient::Count(std::string_view report) const {
    return static_cast<int>(std::ranges::count(Reports(), report));
}

int DrivenClient::Kills() const {
    return static_cast<int>(std::ranges::count_if(Reports(), [](const std::string& report) {
        return report.starts_with("killed ") && !report.starts_with("killed by ");
    }));
}

int DrivenClient::Deaths() const {
    return static_cast<int>(
        std::ranges::count_if(Reports(), [](const std::string& report) { return report.starts_with("killed by "); }));
}

std::string DrivenClient::Phase() const {
    const std::vector<std::string> reports = Reports();
    const auto last = std::ranges::find_if(reports.rbegin(), reports.rend(),
                                           [](const std::string& report) { return report.starts_with("round "); });
    return last == reports.rend() ? "" : last->substr(std::string_view("round ").size());
}

bool DrivenClient::WaitForReport(std::string_view report, double timeout, int count) {
    SystemClock clock;
    for (const double end = clock.Seconds() + timeout; Count(report) < count; clock.SleepUntil(clock.Seconds() + 0.1)) {
        if (clock.Seconds() >= end || !_game.IsRunning()) {
            return false;
        }
    }
    return true;
}

bool DrivenClient::Screenshot(const std::filesystem::path& png) const {
    std::filesystem::create_directories(std::filesystem::absolute(png).parent_path());
    ChildProcess capture("import", {"-window", "root", png.string()}, {{"DISPLAY", _displayName}});
    return capture.Wait(20) == 0;
}

bool DrivenClient::ResizeWindow(int width, int height) const {
    ChildProcess resize("xdotool",
                        {"search", "--sync", "--onlyvisible", "--name", ".", "windowsize", std::to_string(width),
                         std::to_string(height)},
                        {{"DISPLAY", _displayName}});
    return resize.Wait(30) == 0;
}

ServerForDrivenClients::ServerForDrivenClients(std::string_view map)
    : _config(_folder.Path() / "config.json"), _port(FreePort()) {
    Files::WriteAtomically(_config, R"({"SpawnBots": false, "ShowDebugStartMenu": true})");
    // Every client comes from the loopback address.
    _process.emplace("kovar",
                     DedicatedServerLine(_port, map, {"-config", _config.string(), "-connectionsperaddress", "32"}));
}

bool ServerForDrivenClients::Started() {
    return _process->WaitForOutput("The network has started as a server");
}

} // namespace kovar
