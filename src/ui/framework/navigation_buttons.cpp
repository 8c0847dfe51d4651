/*
 * Turns the Escape key and button presses into calls on the GUI. Two handlers step back; the third
 * looks up a screen class by name and shows it on the layer picked by its enum value, or logs an
 * error and shows nothing if the name is unknown.
 */
#include "ui/framework/navigation_buttons.h"

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "ui/framework/gui.h"

#include <array>

namespace kovar {

namespace {

/// By UiScreenType.
constexpr std::array BuiltInLayers{&GuiScreenType::Background,
                                   &GuiScreenType::Screen,
                                   &GuiScreenType::InBattleScreen,
                                   &GuiScreenType::Permanent,
                                   &GuiScreenType::Overlay,
                                   &GuiScreenType::Loading,
                                   &GuiScreenType::Dialog,
                                   &GuiScreenType::Achievement,
                                   &GuiScreenType::ConnectionStatusOverlay,
                                   &GuiScreenType::ServerMessageOverlay,
                                   &GuiScreenType::Tooltip};

} // namespace

void BackButtonHandler::Update() {
    if (Input::WentDown(KeyCode::Escape)) {
        _gui->GoBack();
    }
}

void UiPrevScreenButton::ShowPrevScreen() {
    _gui->GoBack();
}

void UiShowScreenButton::ShowScreen() {
    const std::optional<ScreenClass> screenClass = ScreenTemplates::FindClass(ScreenName);
    if (!screenClass) {
        Console::Error("Screen component 'Kovar.{}' not found", ScreenName);
        return;
    }
    Console::Info("ShowScreen: Kovar.{}", ScreenName);
    // The enum value is the index, so BuiltInLayers must keep the order of UiScreenType: Dialog is
    // 6 and picks the seventh entry. A value past the end makes at() throw.
    _gui->Show(*screenClass, *BuiltInLayers.at(static_cast<size_t>(ScreenType)));
}

} // namespace kovar
