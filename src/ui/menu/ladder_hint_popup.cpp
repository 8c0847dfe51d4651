/*
 * Fills the prize hint with a name, a description, an icon and a rarity colour, and fades the icon
 * in. Wake adds the fader that Set relies on, and the OK button closes the popup through the Gui.
 */
#include "ui/menu/ladder_hint_popup.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "ui/design_utils.h"
#include "ui/framework/canvas_group_fader.h"
#include "ui/framework/gui.h"

namespace kovar {

void LadderHintPopup::Wake() {
    BuildUp();
    _iconFader = Object().Add<CanvasGroupFader>();
    _iconFader->Group = IconGroup;
    _iconFader->SmoothTime = 0.25f;
    // The fade follows unscaled time, so a slowed or paused game does not hold it up.
    _iconFader->UseUnscaledDeltaTime = true;
}

void LadderHintPopup::Start() {
    if (OKButton) {
        OKButton->Clicked.Subscribe(this, &LadderHintPopup::OnClick);
    }
}

void LadderHintPopup::OnDestroy() {
    if (_iconFader) {
        _iconFader->SetEnabled(false);
    }
}

void LadderHintPopup::Set(const std::string& label, const std::string& description, const SpritePtr& iconSprite,
                          Rarity rarity) {
    if (LabelText) {
        LabelText->Text = label;
    }
    if (DescriptionText) {
        DescriptionText->Text = description;
    }
    if (IconImage) {
        IconImage->Source = iconSprite;
    }
    if (BackgroundImage) {
        BackgroundImage->Tint = DesignUtils::RarityToColor(rarity);
    }
    if (_iconFader && IconGroup) {
        // Alpha restarts at 0 on each call, so setting another prize fades its icon in again.
        IconGroup->Alpha = 0;
        _iconFader->TargetAlpha = 1;
    }
}

void LadderHintPopup::OnClick() {
    _gui->Close(Object());
}

} // namespace kovar
