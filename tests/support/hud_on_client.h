#pragma once

#include "support/test_engine.h"

namespace kovar {

class Gui;
class HUD;
class HUDData;
class PlayerInputController;
class MatchFixture;
struct MatchPlayer;

namespace net {
struct NetworkId;
}

/// Gives a client of a MatchFixture the screen manager and the match's screens, shows the HUD, and makes it
/// the input of the client's player, as the director will once it shows the HUD.
struct HudOnClient {
    HudOnClient(TestEngine& client, const net::NetworkId& player);

    /// The screen manager and the screens alone, in the current engine; once is enough. For BeforeTeamChoice, so that
    /// the labels over the players are made where they are seen.
    static void AddScreens();
    /// A client with a window and the match's screens joins the team; with `touch` it is a mobile one.
    static MatchPlayer& JoinWindowed(MatchFixture& match, int team, bool touch = false);

    TestEngine& Client;
    Handle<HUDData> Data;
    Handle<PlayerInputController> Controller;
    Handle<Gui> Screens;
    Handle<HUD> Hud;
};

} // namespace kovar
