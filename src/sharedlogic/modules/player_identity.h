/*
 * Holds the saved identity of a player and the module that guards changes to it. Other code reads
 * through the queries and bindings, while the commands check cooldown, ownership and the source of
 * a name before they write. All of it works on the one State record, so the bindings and the
 * queries see the same values.
 */
#pragma once

#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/core/state_property_binding.h"
#include "sharedlogic/definitions/def_dict.h"
#include "sharedlogic/definitions/identity_defs.h"

namespace kovar {

class RandomModule;
class StorageModule;

struct PlayerIdentityState {
    NullableString PlayerName;
    /// 0 means never, in both.
    Ticks ChangeNameTimestamp = 0;
    Ticks FirstLoginTimestamp = 0;
    // Filled by MakeDefaultState; while it is absent, Secret() returns no bytes.
    std::optional<Bytes> Secret;
    // The id of a row, not the row itself, so a stored choice may outlive its definition.
    NullableString Avatar;
    NullableString Flag;
    bool HideAds = false;
    // Set when the player picks a name himself. While true, SetSocialNetworkNameSL does nothing.
    bool IsNameOverridenByPlayer = false;

    KOVAR_FIELDS(AtKey<1>, PlayerName, ChangeNameTimestamp, FirstLoginTimestamp, Secret, Avatar, Flag, HideAds,
                 IsNameOverridenByPlayer)
};

/// Who the player is to others.
class PlayerIdentity final : public SharedLogicModule<PlayerIdentityState> {
public:
    // These signatures are plain text that the compiler does not check against the methods below,
    // so change both together.
    std::vector<std::string_view> Queries() const override {
        return {
            "Ticks LastChangeNameTimestamp()",
            "Ticks FirstLoginTimestamp()",
            "bool CanChangeName(Ticks now)",
            "Ticks TimeSinceLastChangeName(Ticks now)",
            "Ticks TimeRemainToChangeName(Ticks now)",
            "bool NameFromSocialAllowed()",
            "Bytes Secret()",
        };
    }

    static constexpr Ticks ChangeNameCooldown = 3 * TicksPerDay;

    explicit PlayerIdentity(kovar::Container& container);

    // Reads a missing name as an empty one.
    StatePropertyBinding<std::string> PlayerName;
    /// The first default row while none is chosen or the chosen one is gone; null if there is no default either.
    StatePropertyBinding<const PlayerAvatarDef*> Avatar;
    StatePropertyBinding<const PlayerFlagDef*> Flag;
    // Points straight at the field, so State must be assigned in place, as MakeDefaultState does,
    // and never moved.
    StatePropertyBinding<bool> HideAds{&State.HideAds};

    void MakeDefaultState() override;

    Ticks LastChangeNameTimestamp() const;
    Ticks FirstLoginTimestamp() const;
    // Strictly more than the cooldown: at exactly three days a change is still refused.
    bool CanChangeName(Ticks now) const { return TimeSinceLastChangeName(now) > ChangeNameCooldown; }
    Ticks TimeSinceLastChangeName(Ticks now) const { return now - LastChangeNameTimestamp(); }
    Ticks TimeRemainToChangeName(Ticks now) const;
    bool NameFromSocialAllowed() const { return !State.IsNameOverridenByPlayer; }
    Bytes Secret() const { return State.Secret.value_or(Bytes()); }

    // Commands. What is not allowed is ignored; an id without a row throws.
    void SetPlayerName(const NullableString& name);
    void SetSocialNetworkNameSL(const NullableString& name);
    void ResetUserSocialName(const NullableString& name);
    void EquipAvatar(const std::string& avatarId);
    void EquipFlag(const std::string& flagId);

    // For other modules.
    void TrySetFirstLoginTime();
    void DisableAds() { HideAds.Set(true); }

private:
    void StoreName(const NullableString& name);

    // The list is searched for the first default row, the dictionary for a chosen id; flags work
    // the same way.
    Dependency<DefList<PlayerAvatarDef>> _avatarDefs{this};
    Dependency<DefDict<PlayerAvatarDef>> _avatarsById{this};
    Dependency<DefList<PlayerFlagDef>> _flagDefs{this};
    Dependency<DefDict<PlayerFlagDef>> _flagsById{this};
    Dependency<RandomModule> _random{this};
    Dependency<StorageModule> _storage{this};
};

} // namespace kovar
