#pragma once

/// The role that the command line gives this process. Each test looks for its text anywhere in the line, the
/// program's path included.
namespace kovar::NetHeadlessUtils {

/// "-batchmode" and "-nographics".
bool IsHeadlessMode();
/// "-bot".
bool IsBotClient();
bool IsDedicatedServer();

/// The UDP port that a server binds and that a client connects to. It keeps its value from match to match.
int ServerPort();
void SetServerPort(int port);

} // namespace kovar::NetHeadlessUtils
