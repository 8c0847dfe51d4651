/*
 * Declares the popup that a prize tile opens and fills through Set, with its widgets as public
 * handles that the code tests before use.
 */
#pragma once

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Button;
class CanvasGroup;
class CanvasGroupFader;
class Gui;
class ImageView;
class Label;
enum class Rarity;

/// Describes one ladder prize.
class LadderHintPopup final : public Component, public Injectable {
public:
    Handle<Button> OKButton;
    Handle<ImageView> IconImage;
    Handle<ImageView> BackgroundImage;
    Handle<CanvasGroup> IconGroup;
    Handle<Label> DescriptionText;
    Handle<Label> LabelText;

    void Set(const std::string& label, const std::string& description, const SpritePtr& iconSprite, Rarity rarity);
    void OnClick();

private:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;

    Dependency<Gui> _gui{this};
    // Null until Wake adds it to this object; Set then shows the icon without a fade.
    Handle<CanvasGroupFader> _iconFader;
};

} // namespace kovar
