#pragma once

#include "engine/canvas/button.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/input/key_code.h"
#include "engine/scene/routine.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/tween_wrappers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovar {

class Camera;
class CameraStack;
class CanvasGroup;
class CollectionModule;
class Gui;
class ILocalization;
class ImageView;
class Label;
class PlayerCamera;
class PlayerCameraData;
class PlayerStaticAccess;
class RawImage;
class SpriteAtlas;
class Texture;
class TransformReplicator;
class TransformWatcher;
struct ItemDef;
struct ITutorialPlayerState;
struct PlayerAvatarDef;
struct PlayerFlagDef;
struct Sprite;

namespace net {
class Entity;
}

/// The team colours and logos of a spectator panel; the defenders take the "CT" pair.
struct SpectatorTeamLook {
    Color teamcolorT;
    std::shared_ptr<const Sprite> logoT;
    Color teamcolorCT;
    std::shared_ptr<const Sprite> logoCT;
};

/// The details of the observed player: avatar, flag, name, kills, deaths, weapon in hand and team. Its buttons step
/// to the next and previous living player.
class SpectatorScreenObserverPanel final : public Component, public Injectable {
public:
    // Template data.
    /// Avatars, flags and item icons by sprite name.
    std::shared_ptr<SpriteAtlas> iconsAtlas;
    Handle<ImageView> icon;
    Handle<ImageView> flag;
    Handle<ImageView> weapon;
    Handle<Label> nameLabel;
    Handle<Label> killsLabel;
    Handle<Label> deathsLabel;
    std::vector<Handle<ImageView>> teamcoloredDetails;
    Handle<ImageView> teamLogo;
    Handle<Button> next;
    Handle<Button> previous;
    /// The keys that press them on a desktop.
    KeyCode nextKey = KeyCode::D;
    KeyCode previousKey = KeyCode::A;
    SpectatorTeamLook teamLook;
    std::string killsLocalizationKey = "SpectatorKillsLabel";
    std::string deathsLocalizationKey = "SpectatorDeathLabel";

    Event<> onNextClick;
    Event<> onPreviousClick;

    void Display(const net::Entity& player);

private:
    void Wake() override;
    void OnDestroy() override;
    void Update() override;

    Dependency<DefList<PlayerAvatarDef>> _avatarsDefs{this};
    Dependency<DefList<PlayerFlagDef>> _flagsDefs{this};
    Dependency<ILocalization> _localization{this};
    Dependency<DefList<ItemDef>> _itemDefs{this};
    Dependency<CollectionModule> _collectionModule{this};
    /// The item number whose missing row was logged last; -1 for none.
    int _missingItem = -1;
};

/// The details of the killer, shown during the death camera. It fades in and out with its canvas group.
class SpectatorScreenKillerPanel final : public Component, public Injectable {
public:
    // Template data.
    /// Avatars, flags and item icons by sprite name.
    std::shared_ptr<SpriteAtlas> iconsAtlas;
    Handle<ImageView> icon;
    Handle<ImageView> flag;
    Handle<ImageView> weapon;
    Handle<Label> nameLabel;
    Handle<Label> killsLabel;
    Handle<Label> deathsLabel;
    std::vector<Handle<ImageView>> teamcoloredDetails;
    SpectatorTeamLook teamLook;
    std::string killsLocalizationKey = "SpectatorKillsLabel";
    std::string deathsLocalizationKey = "SpectatorDeathLabel";
    /// The panel's animation: its group's alpha.
    Handle<CanvasGroup> animator;
    float fadeDuration = 0.4f;
    std::string hideTrigger = "hide";
    std::string fadeInTrigger = "fadeIn";
    std::string fadeOutTrigger = "fadeOut";
    std::string showTrigger = "show";

    void Display(const net::Entity& player);
    void FadeIn() { SetTrigger(fadeInTrigger); }
    void FadeOut() { SetTrigger(fadeOutTrigger); }
    void Show() { SetTrigger(showTrigger); }
    void Hide() { SetTrigger(hideTrigger); }

private:
    void Wake() override;
    void OnDestroy() override;
    void SetTrigger(const std::string& trigger);

    Dependency<DefList<PlayerAvatarDef>> _avatarsDefs{this};
    Dependency<DefList<PlayerFlagDef>> _flagsDefs{this};
    Dependency<ILocalization> _localization{this};
    std::optional<TweenCanvasFader> _fader;
};

/// The background screen that holds the frozen picture of the killer.
class KillCameraPopup final : public Component {
public:
    // Template data.
    Handle<RawImage> image;

    void SetImage(std::shared_ptr<Texture> texture);
};

/// After the local player's death: a death camera that flies from the victim's last view to the killer, with the
/// killer's details, and then the view of a living player, who can be stepped through with the panel's buttons.
/// Anyone alive can be observed, team-mates, enemies and bots, in the order in which their entities attached.
class SpectatorScreen final : public Component, public Injectable {
public:
    enum class KillerCameraModes { Follow = 0, Watch = 1, Freeze = 2 };

    // Template data.
    Template playerCameraTemplate;
    /// A camera with a transform replicator, for Follow, and a transform watcher, for Watch, both off.
    Template killerCameraTemplate;
    Handle<SpectatorScreenObserverPanel> observerPanel;
    Handle<SpectatorScreenKillerPanel> killerPanel;
    float foqusKillerDelay = 1;
    float foqusKillerDuration = 0.5f;
    float observerModeDelay = 4;
    KillerCameraModes killerCameraMode = KillerCameraModes::Follow;
    float autoSwitchObserverDelay = 4;

    void DisplayKillerToObserver(net::Entity& killer, net::Entity& victim);
    void DisplayVictimToObserver(net::Entity& victim);
    /// Without a target, or with a dead one, the first living player.
    void DisplayObserver(net::Entity* target = nullptr);
    void SwitchNext() { SwitchPlayer(+1); }
    void SwitchPrevious() { SwitchPlayer(-1); }
    void SwitchPlayer(PlayerStaticAccess& player);
    void SwitchPlayer(int offset);
    void FreezeKillerCamera();
    void StickKillerCamera(const Handle<SceneObject>& source);
    void LockKillerCameraWatch(const Handle<SceneObject>& target);

    const Handle<PlayerStaticAccess>& CurrentPlayer() const { return currentPlayer; }
    const Handle<net::Entity>& CurrentKiller() const { return currentKiller; }
    const Handle<PlayerCamera>& ObserverCamera() const { return observerCamera; }
    const Handle<Camera>& KillerCamera() const { return killerCamera; }

private:
    /// Late passes after the transform replicator's, which moves the killer camera in Follow.
    int ExecutionOrder() const override { return 100; }
    void Wake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    Routine KillerToObserver(Handle<net::Entity> killer, Handle<net::Entity> victim);
    Routine VictimToObserver(Handle<net::Entity> victim);
    Routine FreezeSequence();
    Routine LeaveDeadWait();
    void StartSequence(Routine sequence);
    void StopLeaveDeadWait();
    void EnsureObserverCamera();
    void Observe(PlayerStaticAccess& player);
    void MakeKillerCamera(const net::Entity& victim);
    void RemoveKillerCamera();
    void RemoveObserverCamera();
    void EndFreeze();
    void SetPanels(bool observer, bool killer);

    Dependency<Gui> _gui{this};
    Dependency<CameraStack> _cameraStack{this};

    RoutineHandle autoSwicthDeadRoutine;
    RoutineHandle _sequence;
    RoutineHandle _freeze;
    Handle<PlayerStaticAccess> currentPlayer;
    Handle<net::Entity> currentKiller;
    Handle<PlayerCamera> observerCamera;
    Handle<Camera> killerCamera;
    /// The killer whom the killer camera shows once it has flown to him; it is kept out of walls in front of him.
    Handle<PlayerCameraData> _shownKiller;
    std::shared_ptr<Texture> _frozenPicture;
    bool _healthBarsHidden = false;
};

} // namespace kovar
