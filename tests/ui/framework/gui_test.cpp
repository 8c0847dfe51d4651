/*
 * Drives the Gui of a started game through dialogs, the Escape key and the stack of full screens.
 * The fixture first clears away the screens the game opens by itself, then registers three empty
 * pages and logs each screen event as a sign and a name. Dialog tests act through UiDriver, by
 * taps and key presses, and then run frames so that the Gui can respond. The back stack test calls
 * the Gui directly and compares the event log.
 */
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "support/kit_samples.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/canvas_group_fader.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/dialogs/message_box_screen.h"
#include "ui/framework/gui.h"
#include "ui/menu/main_menu_screen.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

class RootPage : public Component {};
class SettingsPage : public Component {};
// Takes over the back button: GoBack ends in this counter and the page stays in front.
class OverridingPage : public Component, public IBackButtonOverride {
public:
    int BackPresses = 0;
    void OnBackButtonPressed() override { ++BackPresses; }
};

/// On Escape it shows a box that Escape closes, as a screen's own back handling would.
class EscapeOpensBox : public Component {
public:
    Handle<Gui> Screens;
    int Opened = 0;

private:
    void Update() override {
        // Without the check for a visible dialog, the Escape meant for an open box would also open
        // another one here.
        if (Input::WentDown(KeyCode::Escape) && !Screens->AnyVisibleDialog()) {
            ++Opened;
            Screens->Show<MessageBoxScreen>(GuiScreenType::Dialog)
                ->Setup("Leave?", "", "Stay", {}, MessageBoxButtonOptions::Green, {}, {}, {}, nullptr, true);
        }
    }
};

// Members are built in the order they are declared and destroyed in reverse: _ui is made from
// _game, so _game must come first, and _events goes before the _log that its listener writes to.
class GuiTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_game.RunStartup());
        _gui = _game.Resolve<Gui>().Get();
        // These tests bring their own screens: the menu goes, and so does the agreement of a first start.
        _gui->Close<MainMenuScreen>();
        // At most four dialogs are closed, so a dialog that refuses to go cannot hang the setup;
        // the assertion after the loop reports it instead. The frame lets each close take effect
        // before TopDialog is asked again.
        for (int dialogs = 0; dialogs < 4 && _gui->TopDialog(); ++dialogs) {
            _gui->Close(_gui->TopDialog()->Object());
            _game.RunFrames();
        }
        _game.RunSeconds(1.5); // the dimming background fades out
        ASSERT_FALSE(_gui->AnyVisibleDialog());
        // Registering a page under a name the game already uses would mix up the two, so the names
        // must be free beforehand.
        for (const char* name : {"RootPage", "SettingsPage", "OverridingPage"}) {
            ASSERT_FALSE(ScreenTemplates::FindClass(name)) << name;
        }
        // The unary plus turns the lambda into a plain function pointer. The pages need no
        // content, so the builders are empty.
        RegisterScreen<RootPage>(+[](SceneObject&, RootPage&) {});
        RegisterScreen<SettingsPage>(+[](SceneObject&, SettingsPage&) {});
        RegisterScreen<OverridingPage>(+[](SceneObject&, OverridingPage&) {});
        _gui->RootScreens = {"RootPage"};
        // Show is logged as +, Hide as - and any other event as x, with a space after each name,
        // so replacing RootPage by SettingsPage reads "-RootPage +SettingsPage ".
        _events = _gui->OnScreenEvent.Listen([this](SceneObject& screen, ScreenEvent event) {
            _log += fmt::format("{}{} ",
                                event == ScreenEvent::Show   ? '+'
                                : event == ScreenEvent::Hide ? '-'
                                                             : 'x',
                                screen.Name());
        });
    }

    /// A second dialog over a first, both past their entrance.
    Handle<MessageBoxScreen> ShowTwoDialogs(int& firstAnswers, int& secondAnswers) {
        GenericMessageBoxScreen::Show(
            {.Caption = "First", .ButtonALabel = "Yes", .ButtonAAction = [&firstAnswers] { ++firstAnswers; }});
        const Handle<MessageBoxScreen> box = _gui->Show<MessageBoxScreen>(GuiScreenType::Dialog);
        box->Setup(
            "Second", "Over the first", "Fine", [&secondAnswers] { ++secondAnswers; }, MessageBoxButtonOptions::Green,
            {}, {}, {}, nullptr, true);
        _game.RunSeconds(0.5);
        return box;
    }

    TestApplication _game;
    UiDriver _ui{_game};
    Handle<Gui> _gui;
    std::string _log;
    Subscription _events;
};

TEST_F(GuiTest, OnlyTheNewestOfTwoStackedDialogsCanBeAnsweredAndEscapeClosesJustTheBoxOnTop) {
    int first = 0;
    int second = 0;
    const Handle<MessageBoxScreen> box = ShowTwoDialogs(first, second);
    EXPECT_EQ(_gui->TopDialog(), box);
    EXPECT_EQ(box->Object().Parent(), &_gui->PopUpCanvas().Object());
    EXPECT_TRUE(_ui.IsReachable("MessageBoxScreen/Buttons/A"));
    EXPECT_FALSE(_ui.IsReachable("GenericMessageBoxScreen/Buttons/A"));
    // Taps the place where the older box has its button, not the button itself. The newer box lies
    // over it there, so second rises to 1 and first stays 0.
    _ui.TapAt(_ui.PointOf("GenericMessageBoxScreen/Buttons/A"));
    _game.RunFrames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "the newer box's button lies over the older one's, and its action leaves the box up";

    _ui.Press(KeyCode::Escape);
    _game.RunFrames(2);
    EXPECT_FALSE(box);
    EXPECT_TRUE(_gui->AnyVisibleDialog()) << "one Escape closed both";
    // With the upper box gone, the older one can be answered, and its answer closes it, unlike the
    // newer box's action.
    ASSERT_TRUE(_ui.Tap("GenericMessageBoxScreen/Buttons/A"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(_gui->AnyVisibleDialog());
    // The dimming background outlasts the last dialog by its fade, so its object is checked only
    // after 1.5 seconds.
    _game.RunSeconds(1.5);
    EXPECT_FALSE(_gui->PopUpBackgroundInstance().Object().IsActiveSelf());
}

TEST_F(GuiTest, NoTextOfEitherDialogOverflowsInAnyScriptAtAnyWindowShape) {
    for (const SampleWords& words : SampleLanguages()) {
        const Handle<GenericMessageBoxScreen> dialog = GenericMessageBoxScreen::Show({.Caption = words.Leave,
                                                                                      .Description = words.Warning,
                                                                                      .Icon = "warning",
                                                                                      .ButtonALabel = words.Leave,
                                                                                      .ButtonBLabel = words.Cancel,
                                                                                      .ShowIdentity = true});
        // Shown as an Overlay so that it is up together with the dialog, and the texts of both are
        // measured in one pass.
        const Handle<MessageBoxScreen> box = _gui->Show<MessageBoxScreen>(GuiScreenType::Overlay);
        box->Setup(words.Settings, words.Season, words.Collection, {}, MessageBoxButtonOptions::Orange, words.Cancel,
                   {}, MessageBoxButtonOptions::Blue);
        _game.RunSeconds(0.5);
        // The shapes run from narrow to wide: 4:3, 16:9 and about 21:9. Each new size gets a frame
        // for the layout before the texts are measured.
        for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2560, 1080}}) {
            Screen::SetSize(width, height);
            _game.RunFrames();
            EXPECT_THAT(_ui.TextFaults(), testing::IsEmpty()) << words.Locale << " " << width;
        }
        box->Close();
        dialog->Close();
    }
}

// A box that only code closes, such as the storage warning, has no row of buttons: no empty band under its text.
TEST_F(GuiTest, ABoxWithoutButtonsEndsUnderItsText) {
    const Handle<GenericMessageBoxScreen> dialog =
        GenericMessageBoxScreen::Show({.Caption = "Saving", .Description = "Cannot save", .AutoHide = false});
    _game.RunSeconds(0.5);
    EXPECT_FALSE(_ui.IsShown("GenericMessageBoxScreen/Buttons"));
    // The point {0.5, 0} is the middle of an element's lower edge. A text ending at 300 in a box
    // ending at 240 leaves 60, which passes; a band for buttons would push the gap past 80.
    const float textBottom = _ui.PointOf("GenericMessageBoxScreen/Message", {0.5f, 0}).y;
    const float boxBottom = _ui.PointOf("GenericMessageBoxScreen/Dialog", {0.5f, 0}).y;
    EXPECT_LT(textBottom - boxBottom, 80) << "from the text's foot to the box's";
    dialog->Close();
}

TEST_F(GuiTest, ABoxShownOnEscapeDoesNotSeeThatEscapeAndTheNextOneClosesIt) {
    auto& opener = Spawn<EscapeOpensBox>([&](EscapeOpensBox& made) { made.Screens = _gui; });
    _game.RunFrames();
    _ui.Press(KeyCode::Escape);
    _game.RunFrames(3);
    // Three frames give the box time to react wrongly to the Escape that opened it; it must still
    // be there after them.
    EXPECT_EQ(opener.Opened, 1);
    EXPECT_TRUE(_gui->IsScreenActive<MessageBoxScreen>());

    _ui.Press(KeyCode::Escape);
    _game.RunFrames(3);
    EXPECT_FALSE(_gui->Get<MessageBoxScreen>());
    EXPECT_EQ(opener.Opened, 1) << "the Escape that closed the box reached the screen below";
}

TEST_F(GuiTest, TheBackStackHoldsFullScreensAndGoBackShowsTheHiddenOneAgain) {
    const Handle<RootPage> root = _gui->Show<RootPage>();
    // Showing the screen already in front returns the same handle and raises no event, which is
    // why the log below has a single +RootPage.
    EXPECT_EQ(_gui->Show<RootPage>(), root);
    const Handle<SettingsPage> settings = _gui->Show<SettingsPage>();
    EXPECT_EQ(_log, "+RootPage -RootPage +SettingsPage ");
    EXPECT_EQ(_gui->GetPreviousScreen(), "RootPage");

    _log.clear();
    _gui->GoBack();
    EXPECT_EQ(_log, "-SettingsPage +RootPage ");
    EXPECT_EQ(_gui->TopScreen(), root);
    EXPECT_EQ(_gui->Get<SettingsPage>(), settings) << "hidden, kept for the next show";
    // Going back takes RootPage off the back stack, so nothing is left behind it, and the next
    // GoBack on this root screen raises no event.
    EXPECT_EQ(_gui->GetPreviousScreen(), "");
    _log.clear();
    _gui->GoBack();
    EXPECT_EQ(_log, "");

    const Handle<OverridingPage> overriding = _gui->Show<OverridingPage>();
    _gui->GoBack();
    _gui->GoBack();
    EXPECT_EQ(overriding->BackPresses, 2);
    EXPECT_EQ(_gui->TopScreen(), overriding);

    // A missing template changes nothing: the screen in front stays in front.
    _log.clear();
    EXPECT_FALSE(_gui->Show<EmptyScreen>("NoSuchScreen"));
    EXPECT_EQ(Logged("Cannot find screen NoSuchScreen"), 1);
    EXPECT_EQ(_log, "");
    EXPECT_EQ(_gui->TopScreen(), overriding);

    // RootPage is hidden behind the page just closed, yet it can be closed by type; after a frame
    // the Gui no longer has it.
    _gui->Close(overriding->Object());
    _gui->Close<RootPage>();
    _game.RunFrames();
    EXPECT_FALSE(_gui->Get<RootPage>());
}

} // namespace
} // namespace kovar
