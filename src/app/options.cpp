/*
 * Turns the command line into Options by searching the whole argument list for each known name, so
 * order does not matter and unknown words are not rejected. The full list is kept as well, for
 * code that reads further options from it.
 */
#include "app/options.h"

#include <algorithm>
#include <stdexcept>

namespace kovar {

Options Options::Parse(std::vector<std::string> arguments) {
    const auto has = [&](std::string_view name) { return std::ranges::find(arguments, name) != arguments.end(); };
    // Gives no value if the option is absent, throws if it is the last argument, and otherwise
    // returns the word after its first occurrence.
    const auto valueOf = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = std::ranges::find(arguments, name);
        if (found == arguments.end()) {
            return std::nullopt;
        }
        if (found + 1 == arguments.end()) {
            throw std::invalid_argument(name + " needs a value; see -help");
        }
        return found[1];
    };
    // `arguments` is copied and not moved, because the initializers after it still search it.
    // Headless takes both of its flags: -batchmode alone still opens a window.
    return {.Arguments = arguments,
            .ConfigFile = valueOf("-config"),
            .Scene = valueOf("-scene"),
            .Headless = has("-batchmode") && has("-nographics"),
            .Touch = has("-touch"),
            .Editor = has("-editor"),
            .Help = has("-help") || has("--help") || has("-h")};
}

std::string_view Options::Usage() {
    return R"(Usage: kovar [options]

  -config FILE             merge this JSON over assets/config.json
  -touch                   use the touch controls; the mouse acts as a finger
  -editor                  allow the debug commands, and skip the remote configuration
  -scene NAME              start in this scene
  -help                    print this
  -drive                   a testing aid: the client plays by itself through synthetic keys and mouse
                           (see docs/devtools.md); from the debug start menu it joins -serverport

A dedicated server:
  -batchmode -nographics   run without a window or sound
  -noagones                run without an orchestrator
  -serverport PORT         listen on this UDP port (7777)
  -maxplayers COUNT        admit this many players (16)
)";
}

} // namespace kovar
