#pragma once

// The two ways that the interface offers a rewarded video. AdsOfferPopUp is a dialog for one reward: before a match
// the battle cash (declining, or the end of the video, starts the match), after one the league points. AdsButton starts
// a video for its reward at a click, and shows whether the offer is available.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <cstdint>
#include <vector>

namespace kovar {

class AdsManager;
class BattleStarter;
class Button;
class CanvasGroup;
class Gui;
class ILocalization;
class ImageView;
class Label;
class RectTransform;
enum class AdRewardTypes : std::int32_t;

class AdsOfferPopUp final : public Component, public Injectable {
public:
    static constexpr std::string_view BonusCashHeaderKey = "BonusCashPopUpHeader";
    static constexpr std::string_view BonusCashMessageKey = "BonusCashPopUpMessage";
    static constexpr std::string_view LeaguePointsHeaderKey = "LeaguePointsPopUpHeader";
    static constexpr std::string_view LeaguePointsMessageKey = "LeaguePointsPopUpMessage";

    Handle<Label> headerLabel;
    Handle<Label> messageLabel;
    Handle<Button> cancelButton;
    Handle<Button> OKButton;
    std::vector<Handle<RectTransform>> forceRebuildRects;

    /// Fills the dialog for the reward and wires its buttons; any other type leaves it as it is.
    void Setup(AdRewardTypes rewardType);
    AdRewardTypes Mode() const { return _mode; }

    void OnAdsFinished_BattleCash();
    void OnAdsFinished_LeaguePoints();

private:
    void OnDestroy() override;
    void Close();

    Dependency<BattleStarter> _battleStarter{this};
    Dependency<AdsManager> _adsManager{this};
    Dependency<Gui> _gui{this};
    Dependency<ILocalization> _localization{this};
    AdRewardTypes _mode{};
};

class AdsButton final : public Component, public Injectable {
public:
    AdRewardTypes rewardType{};
    Handle<CanvasGroup> groupEnabled;
    Handle<CanvasGroup> groupDisabled;
    Handle<CanvasGroup> groupWidget;
    Handle<ImageView> tintImage;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    void OnClick();
    /// The widget fades in, then the enabled group, while the white flash fades out.
    void AnimatePopUp();

private:
    void Start() override;
    Routine PopUpRoutine();

    Dependency<AdsManager> _adsManager{this};
    bool _interactable = false;
};

} // namespace kovar
