/*
 * Offers a video in exchange for a reward, through a dialog or a single button. Setup picks a
 * branch by reward type, which fixes the texts, both button actions and the handler that waits for
 * the video's end. OK only starts the video: the dialog stays open until the ads manager raises
 * its finished event. Subscriptions are keyed by the component, so Unsubscribe(this) needs no
 * knowledge of which handler was set.
 */
#include "ui/menu/ads_offer_popup.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"
#include "foundation/localization/localization.h"
#include "match/connection/battle_starter.h"
#include "sharedlogic/definitions/shop_defs.h"
#include "social/ads/ads_manager.h"
#include "ui/framework/gui.h"
#include "ui/framework/tween_wrappers.h"

namespace kovar {

void AdsOfferPopUp::Setup(AdRewardTypes rewardType) {
    BuildUp();
    // Without a manager or a definition the amount is 0, and the message is still formatted with
    // it.
    const AdvertisementBonusDef* def = _adsManager ? _adsManager->GetDef(rewardType) : nullptr;
    const int amount = def ? def->Value : 0;
    const auto text = [](const Handle<Label>& label, std::string value) {
        if (label) {
            label->Text = std::move(value);
        }
    };
    const auto onClick = [this](const Handle<Button>& button, std::function<void()> action) {
        if (button) {
            // Setup may run again on the same dialog; without this, one click would run the old
            // action as well as the new one.
            button->Clicked.Unsubscribe(this);
            button->Clicked.Subscribe(this, std::move(action));
        }
    };
    if (_adsManager) {
        // Done before the switch, so that a dialog reused for league points keeps no battle cash
        // handler, which would start a match when the video ends.
        _adsManager->onAdsFinished.Unsubscribe(this);
    }
    switch (rewardType) {
    case AdRewardTypes::BattleCash:
        text(headerLabel, _localization->Get(BonusCashHeaderKey));
        text(messageLabel, _localization->Format(BonusCashMessageKey, amount));
        if (_adsManager) {
            _adsManager->onAdsFinished.Subscribe(this, &AdsOfferPopUp::OnAdsFinished_BattleCash);
        }
        // Declining gives up only the bonus: the battle starts here just as it does after the
        // video.
        onClick(cancelButton, [this] {
            Close();
            if (_battleStarter) {
                _battleStarter->StartBattle();
            }
        });
        onClick(OKButton, [this] {
            if (_adsManager) {
                _adsManager->StartRoutine(_adsManager->ShowVideoRoutine(AdRewardTypes::BattleCash));
            }
        });
        break;
    case AdRewardTypes::LeaguePoints:
        text(headerLabel, _localization->Get(LeaguePointsHeaderKey));
        text(messageLabel, _localization->Format(LeaguePointsMessageKey, amount));
        if (_adsManager) {
            _adsManager->onAdsFinished.Subscribe(this, &AdsOfferPopUp::OnAdsFinished_LeaguePoints);
        }
        onClick(cancelButton, [this] { Close(); });
        onClick(OKButton, [this] {
            if (_adsManager) {
                _adsManager->StartRoutine(_adsManager->ShowVideoRoutine(AdRewardTypes::LeaguePoints));
            }
        });
        break;
    case AdRewardTypes::Tokens:
    case AdRewardTypes::None: break;
    }
    _mode = rewardType;
    // The new texts can differ in length from the old ones, so the layouts are rebuilt only after
    // the labels are filled.
    for (const Handle<RectTransform>& rect : forceRebuildRects) {
        if (rect) {
            Layout::Rebuild(*rect);
        }
    }
}

void AdsOfferPopUp::Close() {
    if (_gui) {
        _gui->Close(Handle<SceneObject>(Object()));
    }
}

void AdsOfferPopUp::OnAdsFinished_BattleCash() {
    // Once: the match starts from the first video's end.
    if (_adsManager) {
        _adsManager->onAdsFinished.Unsubscribe(this);
    }
    Close();
    if (_battleStarter) {
        _battleStarter->StartBattle();
    }
}

void AdsOfferPopUp::OnAdsFinished_LeaguePoints() {
    if (_adsManager) {
        _adsManager->onAdsFinished.Unsubscribe(this);
    }
    Close();
}

// Covers a dialog that goes before a video ends, such as after a cancel, when no finish handler
// has removed the subscription.
void AdsOfferPopUp::OnDestroy() {
    if (_adsManager) {
        _adsManager->onAdsFinished.Unsubscribe(this);
    }
}

void AdsButton::Start() {
    BuildUp();
    if (const Handle<Button> button = Object().GetComponent<Button>()) {
        button->Clicked.Subscribe(this, &AdsButton::OnClick);
    }
    // Applies a state that was set before Start, or the initial false, to the button and both
    // groups.
    SetInteractable(_interactable);
}

void AdsButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (const Handle<Button> button = Object().GetComponent<Button>()) {
        button->Interactable = interactable;
    }
    if (groupEnabled) {
        groupEnabled->Object().SetActive(interactable);
    }
    if (groupDisabled) {
        groupDisabled->Object().SetActive(!interactable);
    }
}

void AdsButton::OnClick() {
    if (_interactable && _adsManager) {
        _adsManager->StartRoutine(_adsManager->ShowVideoRoutine(rewardType));
    }
}

void AdsButton::AnimatePopUp() {
    StartRoutine(PopUpRoutine());
}

Routine AdsButton::PopUpRoutine() {
    if (!groupWidget || !groupEnabled || !tintImage) {
        co_return;
    }
    // The start values are set before the first wait, so the old look does not show through. The
    // widget then fades from 0 to 1 s, while the enabled group and the tint run from 0.5 to 1 s,
    // so all three end together.
    TweenCanvasFader widget(*groupWidget);
    TweenCanvasFader enabled(*groupEnabled);
    TweenGraphicColorizer tint(*tintImage);
    widget.SetAlpha(0);
    enabled.SetAlpha(0);
    tint.SetAlpha(1);
    widget.Transit(0, 1, 1, Ease::Flash);
    co_await WaitSeconds{0.5f};
    enabled.Transit(0, 1, 0.5f, Ease::Flash);
    tint.Transit(1, 0, 0.5f, Ease::Flash);
    // The tweens belong to their wrappers: keep these until they have run.
    co_await WaitSeconds{0.5f};
}

} // namespace kovar
