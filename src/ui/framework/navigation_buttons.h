#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Gui;
class IGui;

/// Goes back when Escape is pressed.
class BackButtonHandler : public Component, public Injectable {
protected:
    void Wake() override { BuildUp(); }

private:
    void Update() override;

    Dependency<IGui> _gui{this};
};

/// The target of a back button.
class UiPrevScreenButton : public Component, public Injectable {
public:
    void ShowPrevScreen();

protected:
    void Wake() override { BuildUp(); }

private:
    Dependency<Gui> _gui{this};
};

/// The target of a button that shows a screen.
class UiShowScreenButton : public Component, public Injectable {
public:
    enum class UiScreenType {
        Background,
        Screen,
        InBattleScreen,
        Permanent,
        Overlay,
        Loading,
        Dialog,
        Achievement,
        ConnectionStatusOverlay,
        ServerMessageOverlay,
        Tooltip
    };

    /// Of a class that RegisterScreen has been given.
    std::string ScreenName;
    UiScreenType ScreenType = UiScreenType::Screen;

    void ShowScreen();

protected:
    void Wake() override { BuildUp(); }

private:
    Dependency<Gui> _gui{this};
};

} // namespace kovar
