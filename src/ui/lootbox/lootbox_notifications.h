#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class IGui;
class ISharedLogic;
class LootboxModule;
class LootboxScreen;
struct ItemDef;
struct LootboxDef;

/// Hands each box that the profile opens while the player is in the menu to one LootboxScreen, which it opens for the
/// first. Boxes opened elsewhere are only granted.
class LootboxNotifications final : public Component, public Injectable {
public:
    void OnLootboxOpened(const LootboxDef& lootboxDef, const ItemDef& itemDef, bool duplicate);

protected:
    void Start() override { TrySubscribe(); }
    void Update() override;
    void OnDestroy() override;

private:
    /// The menu's scene wakes before the services and the profile exist, so this waits for them.
    void TrySubscribe();

    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<IGui> _gui{this};
    Handle<LootboxScreen> _lootboxScreen;
    Handle<LootboxModule> _lootboxModule;
};

} // namespace kovar
