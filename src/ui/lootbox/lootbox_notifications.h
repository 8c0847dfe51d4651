#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class IGui;
class ISharedLogic;
class LootboxScreen;
struct ItemDef;
struct LootboxDef;

/// Hands each box that the profile opens while the player is in the menu to one LootboxScreen, which it opens for the
/// first. Boxes opened elsewhere are only granted.
class LootboxNotifications final : public Component, public Injectable {
public:
    void OnLootboxOpened(const LootboxDef& lootboxDef, const ItemDef& itemDef, bool duplicate);

protected:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnDestroy() override;

private:
    Dependency<ISharedLogic> _sharedLogic{this};
    Dependency<IGui> _gui{this};
    Handle<LootboxScreen> _lootboxScreen;
};

} // namespace kovar
