#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kovar {

/// Describes a standard dialog. Texts are shown as they are: localise them first.
struct GenericMessageBoxDef {
    static constexpr std::string_view DefaultTemplateName = "GenericMessageBoxScreen";

    // Whatever is empty is not shown.
    std::string Caption{};
    std::string Description{};
    /// The name of one of the template's sprites.
    std::string Icon{};
    std::string ButtonALabel{};
    std::string ButtonBLabel{};

    // Each may be empty.
    std::function<void()> ButtonAAction{};
    std::function<void()> ButtonBAction{};
    std::function<void()> TapAnywhereAction{};

    std::string Template{DefaultTemplateName};
    /// Whether the dialog puts itself away when it is answered.
    bool AutoHide = true;
    /// Adds a line with the player's id.
    bool ShowIdentity = false;
    /// Destroying such a dialog quits the application.
    bool CantClose = false;
};

} // namespace kovar
