#pragma once

#include "engine/animation/tween.h"
#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "ui/framework/tween_wrappers.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovar {

class BombIcon;
class GameModeBombDefuseController;
class HUDData;
class ImageView;
class Label;
class SignalBus;
class SpriteAtlas;
struct ITutorialPlayerState;
struct PlayerAvatarDef;
struct Sprite;
struct WeaponDef;

/// A player's avatar in a team-coloured frame, with a dead mark that animates in once.
class PlayerIcon final : public Component {
public:
    // Template data.
    Handle<ImageView> image;
    Handle<ImageView> frame;
    Handle<ImageView> maskDead;
    Handle<ImageView> iconDead;
    /// Shown while no player is assigned.
    std::shared_ptr<const Sprite> defaultSprite;
    float fadeInDuration = 0.5f;
    float iconScaling = 1.3f;
    Ease animationEase = Ease::OutBack;

    bool IsHidden() const { return !Object().IsActiveSelf(); }
    bool MarkedDead() const { return markedDead; }
    void Show();
    void Hide();
    void SetFrameColor(Color color);
    void SetImage(std::shared_ptr<const Sprite> sprite);
    void ResetImage();
    void SetDead() { SetDead(false); }
    /// With `instant` no animation runs, and a running one jumps to its end.
    void SetDead(bool instant);
    void ResetDead();

private:
    void Wake() override;
    void OnDestroy() override;
    void MakeTweens();

    std::optional<TweenGraphicColorizer> faderMaskDead;
    std::optional<TweenGraphicColorizer> faderIconDead;
    std::optional<TweenTransformer> scalerIconDead;
    bool markedDead = false;
};

/// The local player's health, clip, clip capacity and weapon icon. It follows HUDData and nothing else.
class PlayerStatsPanel final : public Component, public Injectable {
public:
    // Template data.
    std::shared_ptr<SpriteAtlas> iconsDatabase;
    Handle<Label> ammoClipText;
    Handle<Label> ammoClipMaxText;
    Handle<ImageView> weaponIcon;
    Handle<Label> healthRizuruvText;
    Handle<ImageView> healthBar;
    /// Behind the bar: it shows the health just lost, and catches up.
    Handle<ImageView> healthBarTint;
    Handle<ImageView> healthIcon;
    /// A copy of the icon that pulses while health is low.
    Handle<ImageView> healthIconTint;
    Color colorDanger{1, 0, 0, 1};
    Color colorNormalText{1, 1, 1, 1};
    Color colorNormalFill{1, 235.0f / 255, 4.0f / 255, 1};
    Color colorNormalFillTint{1, 235.0f / 255, 4.0f / 255, 1};
    Color colorDangerFill{1, 0, 0, 1};
    Color colorDangerFillTint{1, 0, 0, 1};
    float tintAnimationDuration = 0.5f;
    /// At or below this fraction of full health the panel turns to danger.
    float healthDangerLimit = 0.25f;
    float iconBlinkDuration = 0.3f;
    float iconBlinkScale = 1.3f;

private:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;
    void OnHealth(int health);
    void OnAmmo();
    void OnWeapon(const std::string& id);
    const WeaponDef* Weapon(const std::string& id) const;

    Dependency<HUDData> _hudData{this};
    Dependency<DefList<WeaponDef>> _weaponDefs{this};
    std::optional<TweenImageFiller> healthBarfiller;
    std::optional<TweenGraphicColorizer> healthIconFader;
    std::optional<TweenTransformer> healthIconScaler;
    bool _bound = false;
};

/// The panel at the top: both team scores, the time left in the phase, an icon per player of each team with a dead
/// mark, and the bomb timer. It rebuilds its team lists every frame from the attached players.
class MatchStatsPanel final : public Component, public Injectable {
public:
    enum class ObjectiveDisplayModes { None = 0, Timer = 1, Bomb = 2 };
    static constexpr std::size_t MaxTeamPlayers = 64;

    // Template data.
    std::shared_ptr<SpriteAtlas> avatarsAtlas;
    Handle<Label> labelScoreCT;
    Handle<Label> labelScoreT;
    Handle<Label> labelTimer;
    Handle<ImageView> iconObjectiveBomb;
    Handle<ImageView> iconObjectiveBombTint;
    Handle<BombIcon> bombIcon;
    /// The icon slots of each team, as many on each side.
    std::vector<Handle<PlayerIcon>> iconsCT;
    std::vector<Handle<PlayerIcon>> iconsT;
    Color colorCT;
    Color colorT;

    int TeamCTElements() const { return teamCTElements; }
    int TeamTElements() const { return teamTElements; }

private:
    void Wake() override;
    void OnDestroy() override;
    void Update() override;
    void UpdateTimer();
    void UpdateTeams();
    void UpdateIcons(std::vector<Handle<PlayerIcon>>& icons,
                     const std::array<const ITutorialPlayerState*, MaxTeamPlayers>& team, int count);
    void UpdateScores();

    Dependency<DefList<PlayerAvatarDef>> _avatars{this};
    Dependency<SignalBus> _signalBus{this};
    Dependency<GameModeBombDefuseController> _gameModeBombDefuseController{this};
    TimeSpan _labelTimerValue{-1};
    std::array<const ITutorialPlayerState*, MaxTeamPlayers> teamCT{};
    std::array<const ITutorialPlayerState*, MaxTeamPlayers> teamT{};
    int teamCTElements = 0;
    int teamTElements = 0;
    int scoreT = 0;
    int scoreCT = 0;
};

} // namespace kovar
