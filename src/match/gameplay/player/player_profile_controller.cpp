/*
 * Carries a player's identity from the peer that gains control to the owner's replicated state.
 * ControlGained fills a SetPlayerProfile event from the local profile or from random draws and
 * sends it to the owner. There the handler checks who raised it, bounds its values, writes the
 * state and announces the join. Avatar and flag travel as positions in the definition lists, so
 * the peers' lists must have the same order. A later change of shooting mode takes the same sender
 * check but announces nothing.
 */
#include "match/gameplay/player/player_profile_controller.h"

#include "engine/core/utf8.h"
#include "engine/net/entity.h"
#include "engine/scene/engine.h"
#include "foundation/settings/player_settings.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/net_templates.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "sharedlogic/modules/player_identity.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace kovar {
namespace {

// Rows are matched by Id, not by address, so the chosen row need not be the list's own object. A
// missing list or choice gives 0, the first entry.
template <class Row>
int PositionOf(const DefList<Row>* rows, const Row* chosen) {
    if (!rows || !chosen) {
        return 0;
    }
    const auto found = std::ranges::find(*rows, chosen->Id, &Row::Id);
    // Not in the list: -1, which the event's field clamps to its first entry with a warning.
    return found == rows->end() ? -1 : static_cast<int>(found - rows->begin());
}

} // namespace

const std::array<std::string_view, 39> PlayerProfileController::Names{
    "Quickstep", "Marlow",   "Tinderbox", "Halvard",  "Juniper", "Okapi",  "Brindle", "Saffron", "Corvid",   "Nettle",
    "Puddle",    "Ironwood", "Kestrel",   "Mosswick", "Tallow",  "Yarrow", "Bramble", "Cobalt",  "Dapple",   "Ember",
    "Fennick",   "Gristle",  "Hollis",    "Inkcap",   "Jubal",   "Kip",    "Lantern", "Mulch",   "Nimbus",   "Oxbow",
    "Pemberton", "Quill",    "Rook",      "Sprocket", "Thistle", "Umber",  "Vesper",  "Wicket",  "Zephyrine"};

std::string PlayerProfileController::BoundedName(std::string_view name) {
    // Every peer shows the name and the server writes it to its log: nothing may reorder, break or hide a line there.
    std::u32string shown = Utf8::Decode(name);
    // Removal comes before the cut, so hidden characters use up none of the 64 bytes.
    std::erase_if(shown, Utf8::IsHiddenControl);
    return Utf8::TruncateToBytes(Utf8::Encode(shown), MaxNameBytes);
}

void PlayerProfileController::ControlGained() {
    net::Entity& entity = GetEntity();
    auto profile = SetPlayerProfile::Create(GetEntity(), net::EntityTargets::OnlyOwner);
    // Both conditions are needed: a human without an identity falls through to the made-up profile
    // below, which always turns automatic shooting on.
    if (entity.GetTemplateId() == NetTemplates::TutorialPlayer && _playerIdentity) {
        profile.Name = _playerIdentity->PlayerName.Value();
        profile.AvatarIdNumber = PositionOf(_avatars.Get(), _playerIdentity->Avatar.Value());
        profile.FlagIdNumber = PositionOf(_flags.Get(), _playerIdentity->Flag.Value());
        profile.Autoshooting = !PlayerSettings::ManualShooting();
        profile.Send();
        return;
    }

    profile.Autoshooting = true;
    Random& random = GlobalRandom();
    // A draw of 0.7 takes a nickname from the table; 0.3 gives "Player" and a number.
    if (random.Value() > ProbabilityToUseDefaultName) {
        profile.Name = DrawBotName();
        const int avatars = _avatars ? static_cast<int>(_avatars->size()) : 1;
        const int flags = _flags ? static_cast<int>(_flags->size()) : 1;
        profile.AvatarIdNumber = random.RangeInt(0, avatars);
        profile.FlagIdNumber = random.RangeInt(0, flags);
    } else {
        profile.Name = fmt::format("Player{}", random.RangeInt(1000, 9999));
        profile.AvatarIdNumber = 0;
        profile.FlagIdNumber = 0;
    }
    // The owner writes the state at once instead of leaving it to the event, so that the next
    // bot's draw already finds this name taken.
    if (entity.IsOwner()) {
        State().NickName = profile.Name;
        State().AvatarIdNumber = profile.AvatarIdNumber;
        State().FlagIdNumber = profile.FlagIdNumber;
        State().AutoShooting = profile.Autoshooting;
    }
    profile.Send();
}

std::string PlayerProfileController::DrawBotName() const {
    std::vector<std::string_view> free;
    const auto players = TutorialPlayerObjectRegistry::AllPlayers();
    for (const std::string_view name : Names) {
        // Only players that still have an entity hold their name; the entity is tested before the
        // state is read.
        const bool taken = std::ranges::any_of(players, [&](const Handle<TutorialPlayerObject>& player) {
            return player && player->Entity() && player->State().NickName.Get() == name;
        });
        if (!taken) {
            free.push_back(name);
        }
    }
    // With all the names in use the fallback is a number, which is not compared with those of
    // other players.
    if (free.empty()) {
        return fmt::format("Player{}", GlobalRandom().RangeInt(1000, 9999));
    }
    return std::string(GlobalRandom().Pick(free));
}

// The sender is judged by the connection that raised the event, not by anything the event's fields
// claim.
bool PlayerProfileController::FromOwnerOrController(const net::NetworkEvent& event) const {
    const net::Entity& entity = GetEntity();
    return entity.IsOwner() && (event.FromSelf() || entity.IsController(event.RaisedBy().Get()));
}

// With a count of 10, 9 stays while 10 and -1 become 0. A count of 0 means that no table is loaded
// here, and the number passes unchanged.
int PlayerProfileController::Bounded(int number, std::size_t count) const {
    // A number beyond the table would show nothing on the peers: the first entry is the default.
    return count == 0 || (number >= 0 && static_cast<std::size_t>(number) < count) ? number : 0;
}

void PlayerProfileController::OnEvent(const SetPlayerProfile& event) {
    if (!FromOwnerOrController(event)) {
        return;
    }
    // A client sends its profile once for each gain of control; copies would rename him and announce him again.
    if (!event.FromSelf() && !std::exchange(_profileAwaited, false)) {
        // A second copy ends here: the first one cleared the flag, and only AwaitProfile sets it
        // again. Events raised on this peer skip the flag.
        return;
    }
    const std::string name = BoundedName(event.Name);
    State().NickName = name;
    State().AvatarIdNumber = Bounded(event.AvatarIdNumber, _avatars ? _avatars->size() : 0);
    State().FlagIdNumber = Bounded(event.FlagIdNumber, _flags ? _flags->size() : 0);
    State().AutoShooting = event.Autoshooting;

    auto joined = JoinPlayerLog::Create(net::GlobalTargets::Everyone, net::Reliability::ReliableOrdered);
    joined.Player = GetEntity().Id();
    // The bounded name is announced, not the raw one, so the announcement matches the state.
    joined.Name = name;
    joined.Send();
}

void PlayerProfileController::OnEvent(const SetPlayerShootingMode& event) {
    if (FromOwnerOrController(event)) {
        State().AutoShooting = event.AutoShooting;
    }
}

} // namespace kovar
