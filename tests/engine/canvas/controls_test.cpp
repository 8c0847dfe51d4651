/*
 * Drives the canvas controls as a player would, with fingers, mouse, wheel and keys, and checks
 * their state and what they report. A test builds its controls with `Show`, sends input through
 * `_ui`, and then compares the names and texts gathered in `_log` in the order they came. Several
 * tests turn on which control owns a press, and that depends on the frames run between showing a
 * control and touching it. Clicks that must not happen show up as extra entries, so an empty log
 * is a result too.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/fixed_joystick.h"
#include "engine/canvas/immediate_panel.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "support/kit_samples.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace kovar {
namespace {

using kit::Node;
using testing::ElementsAre;
using testing::IsEmpty;

// The fixture is the engine itself, so tests call `RunFrames` directly, and it's also the owner
// under which the handlers subscribe.
class CanvasControlsTest : public testing::Test, public TestEngine, public Tracked {
protected:
    Node Show(const std::function<void(Node)>& build) {
        const Node root(ShowOnCanvas(build));
        // Only the buttons found at this moment log their names. Those under a hidden object
        // aren't among them, so a test that starts with one hidden subscribes to it itself.
        for (const auto& button : root.Object().GetComponentsInChildren<Button>()) {
            button->Clicked.Subscribe(this, [this, button] { _log.push_back(button->Object().Name()); });
        }
        // Its first picture is made, then it is up on the screen while the next input comes in.
        RunFrames(2);
        return root;
    }

    // Empties the log as it hands it over, so each check sees only what came since the last one.
    std::vector<std::string> Heard() { return std::exchange(_log, {}); }

    UiDriver _ui{*this};
    std::vector<std::string> _log;
};

TEST_F(CanvasControlsTest, ThreeFingersDriveThreeControlsAtOnce) {
    const Node root = Show([](Node canvas) {
        canvas.Add("Stick").At(kit::BottomLeft).Size(300).With<FixedJoystick>();
        canvas.AddSlider("Slider").At(kit::Top).Width(600);
        canvas.AddRoundButton("Fire", Icons::Crosshair).At(kit::BottomRight);
    });
    _ui.FingerDown(11, _ui.PointOf("Stick"));
    _ui.FingerDown(22, _ui.PointOf("Slider"));
    _ui.FingerDown(33, _ui.PointOf("Fire"));
    // From the middle to three quarters of the height is half the stick's radius, hence the 0.5
    // below.
    Input::Post(TouchInput{11, TouchPhase::Moved, _ui.PointOf("Stick", {0.5f, 0.75f})});
    // The point lies far below the track, yet the slider follows: a control keeps the finger that
    // went down on it, wherever that finger moves.
    _ui.FingerMove(22, _ui.PointOf("Slider/Track", {0.9f, -20}));
    EXPECT_NEAR(root.Get<FixedJoystick>().Value().y, 0.5f, 1e-3f);
    EXPECT_NEAR(root.Get<Slider>().Value(), 0.9f, 1e-3f);
    EXPECT_TRUE(root.Get<Button>().IsPressed());

    _ui.FingerUp(33);
    EXPECT_THAT(Heard(), ElementsAre("Fire"));
    EXPECT_NEAR(root.Get<FixedJoystick>().Value().y, 0.5f, 1e-3f);
    _ui.FingerUp(11);
    EXPECT_EQ(root.Get<FixedJoystick>().Value(), Vec2(0));
}

TEST_F(CanvasControlsTest, OnlyAnUncoveredInteractableButtonUnderAFreeCursorIsClicked) {
    const Node low = Show([](Node canvas) { canvas.AddButton("Low", "Low").At(kit::Center); });
    const Node high = Show([](Node canvas) { canvas.AddBackdrop().Alpha(0.5f); });
    const Vec2 point = _ui.PointOf("Low");
    // The driver refuses to tap a covered control and reports a test failure naming what is in the
    // way; here that failure is the expected result.
    EXPECT_NONFATAL_FAILURE(_ui.Tap("Low"), "the tap would go to /Canvas/Backdrop");

    low.Get<Canvas>().SortOrder = 1;
    EXPECT_TRUE(_ui.IsReachable("Low"));
    low.Get<Canvas>().SortOrder = 0;
    high.Get<CanvasGroup>().BlocksRaycasts = false;
    _ui.TapText("Low");
    EXPECT_THAT(Heard(), ElementsAre("Low"));

    // Nothing from here on may click: a press let go elsewhere, the right button, a release and
    // then a whole press under a locked cursor, and at last a button that isn't interactable.
    _ui.Drag(point, {0, 0});
    _ui.MoveMouseTo(point);
    _ui.Press(KeyCode::MouseRight);
    _ui.KeyDown(KeyCode::MouseLeft);
    Input::SetCursorLocked(true);
    _ui.KeyUp(KeyCode::MouseLeft);
    _ui.Press(KeyCode::MouseLeft);
    EXPECT_FALSE(low.Get<Button>().IsPressed());
    Input::SetCursorLocked(false);
    low.With<CanvasGroup>().Interactable = false;
    _ui.TapAt(point);
    EXPECT_THAT(Heard(), IsEmpty());
}

/// A choice closes by its card and brings up a shop whose tab lies under the card. The input of a frame came in while
/// the picture before the last was up: a second click made as the choice closed is taken by nobody, not by the tab.
TEST_F(CanvasControlsTest, APressIsTakenOnlyByTheScreenThatWasInFrontAsItWentDown) {
    const Node root = Show([](Node canvas) {
        canvas.Add("Shop").Hidden().AddButton("Tab", "Tab").At(kit::Center).Size(400);
        canvas.Add("Choice").AddButton("Card", "Card").At(kit::Center).Size(400);
    });
    SceneObject& shop = root["Shop"].Object();
    // A handle, since the card's click destroys the object and the test then asks whether it's
    // gone.
    const Handle<SceneObject> choice = root["Choice"].Object();
    root["Choice/Card"].Get<Button>().Clicked.Subscribe(this, [&shop, choice] {
        Destroy(choice);
        shop.SetActive(true);
    });
    root["Shop/Tab"].Get<Button>().Clicked.Subscribe(this, [this] { _log.emplace_back("Tab"); });
    const Vec2 point = _ui.PointOf("Card");
    _ui.MoveMouseTo(point);
    // Both clicks are posted before any frame runs, so the second is already waiting when the
    // first one closes the choice.
    for (const bool down : {true, false, true, false}) {
        Input::Post(KeyInput{KeyCode::MouseLeft, down});
    }
    RunFrames(6);
    EXPECT_THAT(Heard(), ElementsAre("Card"));
    EXPECT_FALSE(choice);

    // Once the shop has been on the screen, it takes clicks.
    _ui.TapAt(point);
    EXPECT_THAT(Heard(), ElementsAre("Tab"));
}

/// A popup comes up where the canvas had nothing. A press made in the frame after its first picture was made is no
/// press on it, since that picture was not yet up as the press came in; its very first press once it has been up is.
TEST_F(CanvasControlsTest, AScreenThatComesWhereNothingWasTakesNoPressBeforeItWasSeen) {
    const Node root = Show([](Node canvas) { canvas.Add("Popup").Hidden().AddButton("OK", "OK").At(kit::Center); });
    SceneObject& popup = root["Popup"].Object();
    root["Popup/OK"].Get<Button>().Clicked.Subscribe(this, [this] { _log.emplace_back("OK"); });
    for (const bool byFinger : {false, true}) {
        // After one frame the popup's first picture has only just been made, so the press must be
        // lost; after two it counts.
        for (const int framesUp : {1, 2}) {
            popup.SetActive(true);
            RunFrames(framesUp);
            const Vec2 point = _ui.PointOf("Popup/OK");
            if (byFinger) {
                _ui.FingerDown(1, point);
                _ui.FingerUp(1);
            } else {
                _ui.TapAt(point);
            }
            const auto heard = Heard();
            EXPECT_EQ(heard.empty(), framesUp == 1)
                << (byFinger ? "finger, " : "mouse, ") << framesUp << " frames up: " << testing::PrintToString(heard);
            popup.SetActive(false);
            // Lets the canvas be seen empty again, or the next round would not start from nothing.
            RunFrames(2);
        }
    }
}

TEST_F(CanvasControlsTest, ARoundMaskKeepsThePointerFromItsCorners) {
    Show([](Node canvas) { canvas.Add("Map").Size(300).Clip(Shape::Round).Add("Plan").Size(900).Blocking(); });
    // The plan fills the whole square, so only the mask decides. This point is 0.48 from the
    // centre, within the radius of 0.5; the next is 0.45 off on both axes, about 0.64 away, and
    // falls outside.
    EXPECT_TRUE(Canvas::Raycast(_ui.PointOf("Map", {0.5f, 0.98f})));
    EXPECT_FALSE(Canvas::Raycast(_ui.PointOf("Map", {0.95f, 0.95f})));
}

TEST_F(CanvasControlsTest, AListScrollsByDragInertiaWheelAndThumbWithoutClicking) {
    auto& list = Show([](Node canvas) {
                     const Node content = canvas.AddScrollList("List").Size(600, 500).Content();
                     for (int i = 0; i < 40; ++i) {
                         content.AddButton(std::to_string(i), "Item");
                     }
                 }).Get<ScrollView>();
    EXPECT_FALSE(_ui.IsReachable("6"));
    _ui.Drag("2", {0, 100});
    const float atRelease = list.NormalizedPosition();
    // The position runs from 1 at the top to 0 at the end, and it must go on falling after the
    // finger has let go.
    RunSeconds(3);
    EXPECT_LT(atRelease, 1);
    EXPECT_LT(list.NormalizedPosition(), atRelease - 0.02f);

    _ui.Wheel("List", 100);
    RunSeconds(1);
    // Pulls the list down past its top; it has to settle back with the first item flush with the
    // upper edge.
    _ui.Drag("1", {0, -200});
    RunSeconds(2);
    EXPECT_NEAR(_ui.PointOf("0", kit::Top).y, _ui.PointOf("List", kit::Top).y, 0.01f);
    _ui.Drag("Thumb", {0, -400});
    EXPECT_EQ(list.NormalizedPosition(), 0);
    // The drags began on items, which are buttons, and none of them may count as a click.
    EXPECT_THAT(Heard(), IsEmpty());

    // Fewer than seven items fit the view and the list is at its end, so the driver has to bring
    // this one into view first.
    _ui.Tap("17");
    EXPECT_THAT(Heard(), ElementsAre("17"));
}

TEST_F(CanvasControlsTest, TabsKeepExactlyOneOnAndTellTheOldOneFirst) {
    Show([this](Node canvas) {
        const Node tabs = canvas.AddTabs("Tabs");
        for (const std::string name : {"A", "B"}) {
            tabs.AddTab(name, name).Get<Toggle>().ValueChanged.Subscribe(this, [=, this](bool on) {
                _log.push_back(name + (on ? "+" : "-"));
            });
        }
    });
    // The first tab starts on, so tapping it says nothing, and neither does tapping B a second
    // time.
    for (const char* name : {"A", "B", "B"}) {
        _ui.Tap(name);
    }
    EXPECT_THAT(Heard(), ElementsAre("A-", "B+"));
    EXPECT_TRUE(_ui.IsShown("B/On") && _ui.IsShown("A/Off") && !_ui.IsShown("A/On"));
}

TEST_F(CanvasControlsTest, AnInputFieldEditsByCharactersAndKeepsItsKeysFromTheGame) {
    auto& field = Show([](Node canvas) { canvas.AddInputField("Field", "Name", 5).Width(500); }).Get<InputField>();
    field.Submitted.Subscribe(this, [this](const std::string& text) { _log.push_back(text); });
    const Subscription game = On(FramePhase::Network).Listen([this] {
        if (Input::IsHeld(KeyCode::W) || Input::WentDown(KeyCode::Escape) || Input::WentDown(KeyCode::Return)) {
            _log.emplace_back("game");
        }
    });
    field.SetText("old");
    // The line break, the direction mark and the zero-width space are dropped before the limit of
    // 5 is applied, so they use up none of it.
    _ui.Enter("Field", "Жу\n\u202Eк\u200B名字 too long");
    EXPECT_EQ(field.Text(), "Жук名字");
    // W as a bare key types nothing. Left and Backspace remove 名, Home makes the next Backspace
    // idle, and Delete takes Ж, which leaves "ук字" for the Л to go in front of.
    for (const KeyCode key :
         {KeyCode::W, KeyCode::LeftArrow, KeyCode::Backspace, KeyCode::Home, KeyCode::Backspace, KeyCode::Delete}) {
        _ui.Press(key);
    }
    _ui.Type("Л");
    _ui.Press(KeyCode::Return);
    _ui.Tap("Field");
    _ui.Press(KeyCode::Escape);
    // One entry means that Return submitted once, Escape submitted nothing, and the game saw none
    // of the keys.
    EXPECT_THAT(Heard(), ElementsAre("Лук字"));

    _ui.Tap("Field");
    // A click elsewhere ends the editing without submitting, and from then on W reaches the game.
    _ui.TapAt({1, 1});
    _ui.Press(KeyCode::W);
    EXPECT_THAT(Heard(), ElementsAre("game"));
}

TEST_F(CanvasControlsTest, ADropdownOpensWithinTheScreenAndClosesByChoiceEscapeOrAClickOutside) {
    auto& dropdown =
        Show([](Node canvas) {
            canvas.AddButton("Behind", "Behind").At(kit::TopLeft);
            canvas.AddDropdown("Pick", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}).At(kit::Bottom).Width(400);
        }).Get<Dropdown>();
    _ui.Tap("Pick");
    _ui.Tap("DropdownList/i");
    EXPECT_EQ(_ui.TextOf("Pick"), "i");
    EXPECT_EQ(dropdown.Value(), 8);
    _ui.Tap("Pick");
    EXPECT_TRUE(_ui.IsReachable("i"));
    _ui.Press(KeyCode::Escape);
    _ui.Tap("Pick");
    RunFrames(); // the list has been seen
    // Tapped by point, because the driver's tap by name insists that the control is reachable. The
    // click closes the list and must not reach the button behind it.
    _ui.TapAt(_ui.PointOf("Behind"));
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(CanvasControlsTest, ImmediateControlsLastAsLongAsTheyAreAskedFor) {
    struct Menu : Component {
        ImmediatePanel Panel;
        std::string Address = "localhost";
        int Clicks = 0;

        void Update() override {
            // Once clicked, the menu stops asking for its controls, and they have to disappear
            // without being removed by hand.
            if (Clicks == 0) {
                Panel.Begin({10, 90}, {800, 100}, Horizontal);
                Panel.Text("Server IP: ");
                // The field returns its current text, which has to be kept and passed in again on
                // the next frame.
                Address = Panel.TextField(Address);
                Clicks += Panel.Button("Connect") ? 1 : 0;
            }
        }
    };
    const Menu& menu = Spawn<Menu>();
    _ui.Enter("TextField", "10.0.0.1");
    _ui.Tap("Connect");
    RunFrames(2);
    EXPECT_EQ(menu.Address, "10.0.0.1");
    EXPECT_EQ(menu.Clicks, 1);
    EXPECT_THAT(_ui.Texts(), IsEmpty());
}

} // namespace
} // namespace kovar
