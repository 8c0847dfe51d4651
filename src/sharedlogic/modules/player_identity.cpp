/*
 * Applies the rules for a player's name, avatar and flag. Avatar and flag are stored as ids and
 * turned into definition rows whenever their bindings are read. Names set by command pass through
 * StoreName, which alone decides whether subscribers hear of them. A name the player chose shuts
 * out names from the social network until ResetUserSocialName lifts that.
 */
#include "sharedlogic/modules/player_identity.h"

#include "sharedlogic/helpers/time_utils.h"
#include "sharedlogic/modules/random_module.h"
#include "sharedlogic/modules/storage_module.h"

namespace kovar {
namespace {

constexpr std::size_t SecretSize = 16;

template <class Row>
const Row* ChosenOrDefault(const NullableString& id, const DefDict<Row>& byId, const DefList<Row>& rows) {
    if (const Row* chosen = byId.Find(id.value_or(""))) {
        return chosen;
    }
    const auto found = std::ranges::find_if(rows, &Row::IsDefault);
    return found == rows.end() ? nullptr : &*found;
}

// Default rows can be worn without being owned. An unowned row is passed over silently and the
// worn one stays.
template <class Row>
void EquipIfAllowed(const Row& row, const StorageModule& storage, StatePropertyBinding<const Row*>& worn) {
    if (row.IsDefault || storage.ItemIsOwned(row.Id)) {
        worn.Set(&row);
    }
}

} // namespace

// The setters keep only the row's id and read it through the pointer, so they must not be given
// null.
PlayerIdentity::PlayerIdentity(kovar::Container& container)
    : SharedLogicModule(container),
      PlayerName([this] { return State.PlayerName.value_or(""); }, [this](auto& name) { State.PlayerName = name; }),
      Avatar([this] { return ChosenOrDefault(State.Avatar, *_avatarsById, *_avatarDefs); },
             [this](const PlayerAvatarDef* avatar) { State.Avatar = avatar->Id; }),
      Flag([this] { return ChosenOrDefault(State.Flag, *_flagsById, *_flagDefs); },
           [this](const PlayerFlagDef* flag) { State.Flag = flag->Id; }) {}

void PlayerIdentity::MakeDefaultState() {
    State = {};
    // Gives Player1000 to Player9998. The random module must be seeded by now, and the name is
    // drawn before the secret: swapping the two would change both.
    State.PlayerName = "Player" + std::to_string(1000 + _random->RandomInt(8999));
    _random->RandomBytes(State.Secret.emplace(SecretSize));
}

Ticks PlayerIdentity::LastChangeNameTimestamp() const {
    return TimeUtils::AsDate(State.ChangeNameTimestamp);
}

Ticks PlayerIdentity::FirstLoginTimestamp() const {
    return TimeUtils::AsDate(State.FirstLoginTimestamp);
}

Ticks PlayerIdentity::TimeRemainToChangeName(Ticks now) const {
    // A change one day ago leaves two days. At exactly three days this is 0, yet CanChangeName
    // still says no.
    return CanChangeName(now) ? 0 : ChangeNameCooldown - TimeSinceLastChangeName(now);
}

void PlayerIdentity::SetPlayerName(const NullableString& name) {
    // Sending the current name again does not restart the cooldown.
    if (name == State.PlayerName || !CanChangeName(CommandTimestamp())) {
        return;
    }
    StoreName(name);
    State.IsNameOverridenByPlayer = true;
    State.ChangeNameTimestamp = CommandTimestamp();
}

void PlayerIdentity::SetSocialNetworkNameSL(const NullableString& name) {
    if (NameFromSocialAllowed()) {
        StoreName(name);
    }
}

// Leaves the time of the last change alone, so a running cooldown goes on.
void PlayerIdentity::ResetUserSocialName(const NullableString& name) {
    State.IsNameOverridenByPlayer = false;
    StoreName(name);
}

// Past the binding, which cannot tell a nil name from an empty one as the hash does.
void PlayerIdentity::StoreName(const NullableString& name) {
    // The exchange returns the old name, so the new one is stored first and subscribers are told
    // only if the two differ.
    if (std::exchange(State.PlayerName, name) != name) {
        PlayerName.NotifySubscribers();
    }
}

void PlayerIdentity::EquipAvatar(const std::string& avatarId) {
    EquipIfAllowed(_avatarsById->At(avatarId), *_storage, Avatar);
}

void PlayerIdentity::EquipFlag(const std::string& flagId) {
    EquipIfAllowed(_flagsById->At(flagId), *_storage, Flag);
}

void PlayerIdentity::TrySetFirstLoginTime() {
    // Only the first call takes effect; later logins leave the time as it is.
    if (State.FirstLoginTimestamp == 0) {
        State.FirstLoginTimestamp = CommandTimestamp();
    }
}

} // namespace kovar
