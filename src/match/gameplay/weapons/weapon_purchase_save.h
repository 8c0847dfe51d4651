#pragma once

#include <array>
#include <vector>

namespace kovar {

struct ITutorialPlayerState;
struct WeaponDef;
enum class WeaponType;

enum class WeaponPurchaseSaveModes {
    /// A slot keeps its weapon across rounds.
    LastInventory,
    /// A slot forgets a weapon that was not bought in the round just ended.
    LastPurchase
};

struct WeaponPurchaseSaveSlot {
    WeaponPurchaseSaveModes mode = WeaponPurchaseSaveModes::LastPurchase;
    WeaponType type{};
    const WeaponDef* weapon = nullptr;
    /// Bought since the last round's end.
    bool recent = false;

    bool Exists() const { return weapon != nullptr; }
    void Save(const WeaponDef* bought) {
        weapon = bought;
        recent = true;
    }
    void Clear() {
        weapon = nullptr;
        recent = false;
    }
};

/// What the local player bought, one weapon of each type, so that the buy menu can offer it again in the next buying
/// phase. It sends nothing and stores nothing.
class WeaponPurchaseSave {
public:
    explicit WeaponPurchaseSave(const ITutorialPlayerState& playerState);

    /// Primary, Secondary, Grenade.
    std::array<WeaponPurchaseSaveSlot, 3> slots;

    WeaponPurchaseSaveSlot* GetSlot(WeaponType type);
    const WeaponDef* Primary() const;
    const WeaponDef* Secondary() const;
    const WeaponDef* Grenade() const;

    /// Some slot remembers a weapon from before this round.
    bool Exists() const;
    /// Something was bought since the round ended.
    bool Recent() const;
    int TotalCost() const;
    /// The price of what is remembered and not held now.
    int RelevantCost() const;
    std::vector<const WeaponDef*> RelevantWeapons() const;
    std::vector<const WeaponDef*> Weapons() const;

    void Save(const WeaponDef& weapon);
    void Clear();
    /// At the start of a buying phase: what was bought is kept, but only for one more round.
    void OnRoundEnds();

private:
    const ITutorialPlayerState& _playerState;
};

} // namespace kovar
