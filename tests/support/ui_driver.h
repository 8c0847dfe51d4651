#pragma once

#include "engine/input/input.h"
#include "support/test_engine.h"

#include <functional>
#include <map>

namespace kovar {

/// Works the screens of an engine as a person would, through the same events that the window posts. Each action runs
/// the frames that it takes. An action that cannot be done fails the test, says why, and returns false.
///
/// A path is an object's name, or names joined by "/" of which each lies somewhere below the one before:
/// "SettingsScreen/Back". It finds only what is shown, and of several the one in front.
///
///     UiDriver ui(game);
///     ASSERT_TRUE(ui.Tap("MainMenuScreen/Battle"));
///     EXPECT_THAT(ui.TextFaults(), IsEmpty());
class UiDriver {
public:
    /// Text is measured with the real fonts from now on, also headless.
    explicit UiDriver(TestEngine& engine);

    // Looking

    /// Null if it is not shown.
    Handle<SceneObject> Find(std::string_view path);
    bool IsShown(std::string_view path) { return static_cast<bool>(Find(path)); }
    /// In simulated seconds.
    bool WaitFor(std::string_view path, double timeout = 10);
    bool WaitUntilGone(std::string_view path, double timeout = 10);
    /// Whether a tap on it would reach it now.
    bool IsReachable(std::string_view path);

    /// The first such component on it or below it. Throws if there is none.
    template <class T>
    T& Get(std::string_view path) {
        return *Require(path).GetComponentInChildren<T>();
    }

    /// Of the first label on it or below it.
    std::string TextOf(std::string_view path);
    /// All that are shown and not empty.
    std::vector<std::string> Texts();
    /// A line for each shown label that overflows its box, leaves the screen or shows what looks like a text key or an
    /// identifier. `allowed` are texts that only look so, such as nicknames.
    std::vector<std::string> TextFaults(const std::vector<std::string>& allowed = {});
    /// A point of its rectangle, in pixels.
    Vec2 PointOf(std::string_view path, Vec2 fraction = Vec2(0.5f));
    /// Makes the folder. Does nothing without a window.
    void Screenshot(const std::filesystem::path& png);

    // The pointer: the mouse, or on a mobile platform a finger

    /// Scrolls it into view, and waits a little for it to appear and for whatever covers it to go.
    bool Tap(std::string_view path);
    bool Tap(const Handle<SceneObject>& object);
    /// The label in front that has exactly this text.
    bool TapText(std::string_view text);
    void TapAt(Vec2 point);
    void Drag(Vec2 from, Vec2 to, int frames = 8);
    void Drag(std::string_view path, Vec2 by, int frames = 8);
    /// Positive is up.
    void Wheel(std::string_view path, float notches);
    void MoveMouseTo(Vec2 point);
    /// Also while the cursor is locked.
    void MoveMouseBy(Vec2 pixels);

    // Several fingers

    void FingerDown(int finger, Vec2 point);
    void FingerMove(int finger, Vec2 point);
    void FingerUp(int finger);

    // Keys and mouse buttons

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Down and up as quickly as can be.
    void Press(KeyCode key);
    void Hold(KeyCode key, double seconds);
    void Type(std::string text);
    /// Presses Escape and waits until `path` has gone, as a player closes what is in front.
    bool EscapeCloses(std::string_view path);
    /// Taps an input field and replaces its text.
    bool Enter(std::string_view path, std::string text);

    // Roads that several tests take

    /// A first start's agreement: waits for it, accepts it and waits until it has gone. With `onlyIfShown` (a start on
    /// a data folder that accepted before) it accepts only one that is on the screen already.
    bool AcceptAgreement(bool onlyIfShown = false);
    /// From the menu's Battle, declining the video offer if it comes, until the team choice shows.
    bool BattleToTeamChoice();
    /// From a new player's menu into a local match on a free port that offers no interstitial: the agreement
    /// accepted, Battle, the side ("Attackers" or "Defenders") chosen and the buy menu closed, until the one-time
    /// shooting-mode question shows.
    bool LocalMatchToShootingMode(std::string_view side);
    /// Waits up to `seconds` of simulated time for `done`, turning the view a little every 5 s as a player who looks
    /// around, so that the idle kick does not come: by a drag of the aim area with `touch`, else by the mouse.
    bool WaitLookingAround(const std::function<bool()>& done, double seconds, bool touch = false);

private:
    /// Front first.
    std::vector<Handle<SceneObject>> Shown();
    SceneObject& Require(std::string_view path);
    bool TapFound(const std::function<Handle<SceneObject>()>& find, std::string_view what);
    void Send(std::initializer_list<InputEvent> events);

    TestEngine& _engine;
    Vec2 _mouse;
    std::map<int, Vec2> _fingers;
};

} // namespace kovar
