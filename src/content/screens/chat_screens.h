#pragma once

namespace kovar {

/// The chat window and its rows.
void RegisterChatScreens();

} // namespace kovar
