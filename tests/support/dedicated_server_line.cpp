#include "support/dedicated_server_line.h"

#include "engine/core/bytes.h"
#include "engine/io/base64.h"

namespace kovar {

std::vector<std::string> DedicatedServerLine(int port, std::string_view map, std::vector<std::string> more) {
    const std::string matchmaking = R"({"map": ")" + std::string(map) + "\"}";
    std::vector<std::string> line{"-batchmode",
                                  "-nographics",
                                  "-noagones",
                                  "-serverport",
                                  std::to_string(port),
                                  "-matchmakingData",
                                  ToBase64(AsBytes(matchmaking))};
    line.insert(line.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return line;
}

} // namespace kovar
