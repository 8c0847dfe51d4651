#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

/// The command line of a headless dedicated server outside the orchestrator that listens on `port` and plays `map`,
/// with `more` after it.
///
///     ChildProcess server("kovar", DedicatedServerLine(port, "de_port", {"-config", config.string()}));
std::vector<std::string> DedicatedServerLine(int port, std::string_view map, std::vector<std::string> more = {});

} // namespace kovar
