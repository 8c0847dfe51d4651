/*
 * Starts an Xvfb server and drives it with command-line tools. The constructor waits for the
 * display number that the server prints and makes the name from it; Run then hands that name to
 * xdotool or import as DISPLAY. A tool that fails shows in the result: false, or no bytes from
 * Pixels.
 */
#include "support/x_display.h"

#include "engine/io/files.h"

#include <chrono>
#include <cmath>
#include <regex>
#include <thread>

namespace kovar {

XDisplay::XDisplay(int width, int height)
    : _server("Xvfb", {"-displayfd", "1", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                       "-nolisten", "tcp"}) {
    // The server writes the number that it took on a line of its own once it accepts clients.
    static const std::regex number(R"((?:^|\n)(\d+)\n)");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::smatch found;
    for (std::string output = _server.Output(); std::chrono::steady_clock::now() < end && _server.IsRunning();
         output = _server.Output()) {
        // The pattern demands the newline after the digits, so "1" read from a half-written "12"
        // is not taken for the number.
        if (std::regex_search(output, found, number)) {
            _name = ":" + found[1].str();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool XDisplay::Run(const std::string& program, std::vector<std::string> arguments) {
    ChildProcess tool(program, std::move(arguments), {{"DISPLAY", _name}});
    return tool.Wait(20) == 0;
}

bool XDisplay::Click(Vec2 point) {
    return Run("xdotool",
               {"mousemove", std::to_string(std::lround(point.x)), std::to_string(std::lround(point.y)), "click", "1"});
}

bool XDisplay::MoveTo(Vec2 point) {
    return Run("xdotool", {"mousemove", std::to_string(std::lround(point.x)), std::to_string(std::lround(point.y))});
}

bool XDisplay::Key(const std::string& name) {
    return Run("xdotool", {"key", name});
}

bool XDisplay::Type(const std::string& text) {
    return Run("xdotool", {"type", "--delay", "30", text});
}

bool XDisplay::Screenshot(const std::filesystem::path& png) {
    // A bare file name such as "a.png" has an empty parent path; made absolute, it has the current
    // folder.
    std::filesystem::create_directories(std::filesystem::absolute(png).parent_path());
    return Run("import", {"-window", "root", png.string()});
}

std::string XDisplay::Pixels(Vec2 centre, int halfSide) {
    const std::filesystem::path raw = _pictures.Path() / "pixels.rgb";
    // The geometry that import takes, size before top left corner: centre (100, 50) with halfSide
    // 4 gives "8x8+96+46".
    const std::string square = std::to_string(2 * halfSide) + "x" + std::to_string(2 * halfSide) + "+" +
                               std::to_string(std::lround(centre.x) - halfSide) + "+" +
                               std::to_string(std::lround(centre.y) - halfSide);
    // Without this, a tool that wrote nothing would leave the previous call's pixels to be read as
    // new ones.
    std::error_code ignored;
    std::filesystem::remove(raw, ignored);
    if (!Run("import", {"-window", "root", "-crop", square, "-depth", "8", "rgb:" + raw.string()})) {
        return {};
    }
    try {
        return Files::Read(raw);
    } catch (const FileError&) {
        return {};
    }
}

} // namespace kovar
