/*
 * Feeds made-up SDL events into a window and reads the result from Input, Screen and the engine.
 * Events wait in SDL's queue until a frame is run, so the checks come after RunFrames. The last
 * test starts the game as a separate process without a display.
 */
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "support/child_process.h"
#include "support/windowed_engine.h"

#include <SDL2/SDL_events.h>
#include <gmock/gmock.h>

namespace kovar {
namespace {

void Send(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

SDL_Event KeyDown(SDL_Scancode key, Uint16 modifiers = 0) {
    return {.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = key, .mod = modifiers}}};
}

TEST(Window, PassesOnInputFocusAndClosing) {
    WindowedEngine engine(400, 300);
    engine.RunFrames();
    Send(KeyDown(SDL_SCANCODE_W));
    Send(KeyDown(SDL_SCANCODE_9));
    Send({.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 20, .xrel = 5, .yrel = 10}});
    Send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 7, .x = 0.5f, .y = 0.25f, .windowID = 1}});
    engine.RunFrames();
    EXPECT_TRUE(Input::WentDown(KeyCode::W) && Input::WentDown(KeyCode::Alpha9));
    // SDL counts y from the top, the engine from the bottom, and the position is the pixel's
    // centre: 300 - 20 - 0.5 = 279.5.
    EXPECT_EQ(Input::MousePosition(), Vec2(10.5f, 279.5f));
    EXPECT_LT(Input::MouseAxes().y, 0);
    ASSERT_EQ(Input::Touches().size(), 1);
    // Finger positions are fractions of the window, again from the top: 0.5 * 400 = 200 and (1 -
    // 0.25) * 300 = 225.
    EXPECT_EQ(Input::Touches()[0].Position, Vec2(200, 225));

    Screen::SetSize(640, 360);
    engine.RunFrames(2);
    EXPECT_EQ(Screen::Size(), Vec2(640, 360));
    Send(KeyDown(SDL_SCANCODE_RETURN, KMOD_LALT));
    engine.RunFrames();
    // Return with Alt held is kept from the game's input.
    EXPECT_FALSE(Input::WentDown(KeyCode::Return));

    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    Send({.type = SDL_QUIT});
    engine.RunFrames();
    EXPECT_FALSE(engine.IsFocused());
    EXPECT_EQ(engine.ExitCode(), 0);
}

TEST(Window, WithoutADisplayOrOpenGlTheGameNamesTheHeadlessOptions) {
    for (const char* driver : {"", "dummy"}) {
        ChildProcess game("kovar", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "none"}, {"SDL_VIDEODRIVER", driver}});
        EXPECT_EQ(game.Wait(), 1);
        EXPECT_THAT(game.Output(), testing::HasSubstr("-batchmode -nographics"));
    }
}

} // namespace
} // namespace kovar
