#pragma once

#include "engine/canvas/sprite_atlas.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/item_def.h"
#include "ui/framework/main_menu_state.h"

#include <deque>
#include <string>

namespace kovar {

class Button;
class IGui;
class ILocalization;
class Label;
class LootboxSceneView;
class LootboxScreenItemView;
class LootboxScreenNextLootboxView;

/// A box that was opened, with what it held. The rows are copies, since the balance tables may be refreshed while the
/// box waits.
struct LootboxElement {
    LootboxDef lootboxDef;
    ItemDef itemDef;
    /// The item was owned already, and its compensation in tokens was paid instead.
    bool duplicate = false;
};

/// Shows the boxes that the player has opened, one after the other, on the case of a scene that it loads over the
/// menu's: the case arrives, opens on claim, and gives up its item's card. Nothing here changes the profile; the
/// boxes were opened before they reach the screen.
class LootboxScreen final : public Component, public Injectable {
public:
    enum class Phases { None, CurrentCaseShown, CurrentClaimed, CurrentItemShown };

    /// Item and case icons by name.
    SpriteAtlasPtr spriteAtlas;
    std::string LootboxSceneName = "LootboxScene";
    Handle<LootboxScreenNextLootboxView> nextLootbox;
    Handle<Button> claimButton;
    Handle<Button> claimAllButton;
    Handle<Button> skipButton;
    Handle<Label> currentCaseName;
    Handle<LootboxScreenItemView> itemView;
    std::string duplicateInfoLocalizationKey = "DuplicateInfo";
    std::string remainLocalizationKey = "RemainLootboxInfo";

    void AddElement(const LootboxDef& lootboxDef, const ItemDef& itemDef, bool duplicate);

    Phases Phase() const { return _phase; }
    void SetPhase(Phases phase);
    MainMenuState LastState() const { return _lastState; }
    Handle<LootboxSceneView> SceneView() const { return _sceneView; }
    /// Boxes waiting behind the one shown.
    size_t Waiting() const { return _elements.size(); }

    void OnClaimClick();
    void OnSkipClick();
    void OnClaimAllClick();
    void OnItemCanBeSkipped();
    void AnimateItemPopUp();
    void ShowNextLootbox();
    void UpdateRemainLootboxes();
    void UnloadSceen();
    /// The same, as a routine that ends once the case scene is gone.
    Routine UnloadSceenRoutine();
    void LoadSceen();

protected:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine LoadRoutine();
    SceneLoad StartUnload();
    void Leave();

    Dependency<ILocalization> _localization{this};
    Dependency<IGui> _gui{this};
    std::deque<LootboxElement> _elements;
    MainMenuState _lastState = MainMenuState::None;
    Handle<LootboxSceneView> _sceneView;
    Phases _phase = Phases::None;
    bool _started = false;
    /// The case scene was asked for and not yet let go.
    bool _sceneRequested = false;
};

} // namespace kovar
