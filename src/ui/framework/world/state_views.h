#pragma once

#include "ui/framework/world/widget_3d_spawner.h"

namespace kovar {

/// Shows one of some icons over an object. A name that is not among them changes nothing.
class StateIcon : public Component {
public:
    Handle<Image3dSpawner> Spawner;
    std::vector<SpritePtr> Images;

    void Show(std::string_view iconName);
    void Hide() { Spawner->Hide(); }
};

/// The same with an icon that fills up.
class StateIconProgress : public Component {
public:
    Handle<FilledImage3dSpawner> Spawner;
    std::vector<SpritePtr> Images;

    void Show(std::string_view iconName);
    void SetColors(Color bgColor, Color fgColor) { Spawner->SetColor(bgColor, fgColor); }
    void SetAmount(float amount) { Spawner->SetFillAmount(amount); }
    void Hide() { Spawner->Hide(); }
};

/// Shows a message over an object for a while.
class StateText : public Component {
public:
    Handle<Text3dSpawner> WidgetSpawner;

    /// The end of an earlier message also clears a later one.
    void ShowMessage(std::string text, float seconds);
};

} // namespace kovar
