#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"
#include "ui/framework/gui_screen.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kovar {

class ContainerSizeFitter;
class GameModeBombDefuseController;
class ImageView;
class Label;
class PlayerIcon;
class RectTransform;
class SignalBus;
class SpriteAtlas;
struct ITutorialPlayerState;
struct PlayerAvatarDef;
struct PlayerFlagDef;
enum class RoundMode;

/// One line of the scoreboard. The row's object is shown and hidden, never made or destroyed while the board lives.
class ScorePanel;

class ScoreRecord final : public Component {
public:
    Handle<ImageView> background;
    /// The avatar in a frame of the team's colour, with the dead mark.
    Handle<PlayerIcon> playerIcon;
    Handle<ImageView> playerFlag;
    Handle<Label> labelName;
    Handle<Label> labelKills;
    Handle<Label> labelDeaths;
    Handle<Label> labelMoney;
    Color colorBackground;
    Color colorText;

    bool isHidden() const;
    bool markedDead() const;

    void Init(Color teamColor);
    void UpdateRecord(const std::string& nickname, SpritePtr avatarSprite, SpritePtr flagSprite, int frags, int deaths,
                      int money, bool showMoney, bool alive, bool localPlayer);
    void Show();
    void Hide();
};

/// The scoreboard: both teams' players with avatar, flag, nickname, kills, deaths and money, the dead marked and the
/// local player's row inverted, and each team's round score. It reads the players attached on this peer and the round
/// controller's scores, and sends nothing. While `liveUpdate` is on it refreshes in every frame in which it is shown.
class ScoreScreen final : public Component, public Injectable, public IScreen {
public:
    enum class UpdateModes { Generic = 0, Postmatch = 1 };

    Handle<RectTransform> windowRect;
    /// The defenders' panel.
    Handle<ScorePanel> scorePanelCT;
    /// The attackers' panel.
    Handle<ScorePanel> scorePanelT;
    Handle<ContainerSizeFitter> sizeFitter;
    bool liveUpdate = true;

    bool isActive() const;
    /// Null while there is no local player.
    static const ITutorialPlayerState* localPlayerState();

    void UpdateScreen(UpdateModes mode);
    void FreezeUpdate() { liveUpdate = false; }
    void ResumeUpdate() { liveUpdate = true; }
    void OnModeChange(RoundMode mode);

    void OnScreenEvent(ScreenEvent event) override;

private:
    void Wake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    Dependency<GameModeBombDefuseController> gameController{this};
    Dependency<SignalBus> signalBus{this};
};

/// One team's half of the scoreboard: its round score and a fixed pool of rows, filled in the order given.
class ScorePanel final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> avatarsAtlas;
    Handle<RectTransform> rect;
    Handle<RectTransform> teamListRect;
    Handle<Label> labelTeamScore;
    /// Its length is the most players the panel lists.
    std::vector<Handle<ScoreRecord>> records;
    Color teamColor;
    /// Optional: the kit's layout sizes the panel by itself.
    Handle<ContainerSizeFitter> sizeFitter;

    void UpdateTeamList(const std::vector<const ITutorialPlayerState*>& team,
                        const ITutorialPlayerState* localPlayerState, ScoreScreen::UpdateModes mode);
    void UpdateTeamScore(int score);

    /// The avatar and flag of a player. A number that lies outside its table, as a peer may send, gives the table's
    /// first row.
    SpritePtr AvatarSprite(int avatarIdNumber);
    SpritePtr FlagSprite(int flagIdNumber);

private:
    void Wake() override;
    void FillServices();

    Dependency<DefList<PlayerAvatarDef>> avatarsDefs{this};
    Dependency<DefList<PlayerFlagDef>> flagsDefs{this};
    bool initialized = false;
};

} // namespace kovar
