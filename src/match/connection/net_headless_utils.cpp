/*
 * Derives the process's role from its command-line arguments and holds the one port number that
 * server and client code share.
 */
#include "match/connection/net_headless_utils.h"

#include "engine/scene/per_engine.h"
#include "engine/scene/platform.h"

#include <algorithm>

namespace kovar::NetHeadlessUtils {
namespace {

constexpr int DefaultServerPort = 8888;

PerEngine<int> serverPort{DefaultServerPort};

bool CommandLineContains(std::string_view text) {
    return std::ranges::any_of(Platform::Current().Arguments,
                               [text](const std::string& argument) { return argument.find(text) != argument.npos; });
}

} // namespace

bool IsHeadlessMode() {
    return CommandLineContains("-batchmode") && CommandLineContains("-nographics");
}

bool IsBotClient() {
    return CommandLineContains("-bot");
}

bool IsDedicatedServer() {
    // With "-batchmode -nographics" alone this is true; adding "-bot" makes the process a headless
    // client, and it turns false.
    return IsHeadlessMode() && !IsBotClient();
}

int ServerPort() {
    return *serverPort;
}

void SetServerPort(int port) {
    *serverPort = port;
}

} // namespace kovar::NetHeadlessUtils
