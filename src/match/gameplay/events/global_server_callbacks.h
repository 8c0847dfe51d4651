#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/global_event_listener.h"
#include "match/net/global_events.h"
#include "sharedlogic/definitions/def_dict.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kovar {

class GameServerStateReporter;
namespace NetGameServerToMasterServerConnector {
class GameServerParameters;
}

class TutorialPlayerObject;
struct WeaponDef;

namespace net {
class Entity;
class NetworkEvent;
} // namespace net

/// On the server only: turns a client's team choice into a player, switches teams, grants the advertisement's
/// bonus, sells weapons, and removes the player of a connection that leaves.
///
/// Clients are not trusted with whom an event names: a request about a player is heeded only from the server itself
/// or from the connection that controls that player. Nor with what they get: a client's free weapon must be one that
/// a respawn or a pick-up gives him here, a purchase must be one that ShoppingZone::MaySell allows, the
/// advertisement's bonus is claimed once, and whether a player who joins waits hidden for the next round is the
/// round's rule, whatever his client asks. A purchase that it refuses it tells the buyer's client of.
///
/// A client's purchase is judged where its player stood when he asked, in the order of his commands: it waits until
/// the newest of his commands that had arrived with it has run and physics has placed him there. Those commands came
/// before it on his client, and may still wait in the server's queue when it arrives. It waits
/// ShoppingZone::PurchaseLatencyGrace at most, and his later purchases, free ones too, wait behind it.
class GlobalServerCallbacks final : public GlobalEventListener, public Injectable {
public:
    GlobalServerCallbacks();
    ~GlobalServerCallbacks() override;

    /// The event's team, or with AutoSelect the smaller team (attackers on a tie).
    static int GetTeamIndex(const SetPlayerTeam& event);
    /// Raised on the server, or by the connection of the player's record.
    static bool MayActFor(const net::NetworkEvent& event, const Handle<TutorialPlayerObject>& player);

private:
    /// A client's purchase, waiting for the commands that he sent before it.
    struct HeldPurchase {
        BuyWeapon Event;
        Handle<net::Entity> Buyer;
        std::uint32_t Grant = 0;
        std::uint32_t AfterCommand = 0;
        float Since = 0;
        /// That command has run, and a physics step after it.
        bool Placed = false;
    };

    void Wake() override;
    void Start() override;
    void PhysicsStep() override;
    void Update() override;
    void OnEvent(const RemoveSlotReservation& event) override;

    void OnEvent(const SetPlayerTeam& event) override;
    void OnEvent(const SwitchPlayerTeam& event) override;
    void OnEvent(const RequireBonusEvent& event) override;
    void OnEvent(const BuyWeapon& event) override;
    void Disconnected(net::Connection& connection) override;

    /// Buy, with its failure logged.
    void Judge(const BuyWeapon& event);
    void Buy(const BuyWeapon& event);
    void JudgeHeldPurchases();
    /// Tells the buyer's client, with the weapon's place in the kit as it stays.
    static void Refuse(const BuyWeapon& event, const TutorialPlayerObject& player, const WeaponDef& weapon,
                       PurchaseRefused::Reasons reason);
    /// For a client: the default pistol while his pistol's slot is empty.
    static bool FreeWeaponIsDue(const TutorialPlayerObject& player, const WeaponDef& weapon);
    /// For a client: whether his free request is for what one of his last pick-ups here already put into his kit.
    static bool AlreadyPickedUp(const TutorialPlayerObject& player, const WeaponDef& weapon);

    Dependency<DefList<WeaponDef>> _weaponDefs{this};
    Dependency<NetGameServerToMasterServerConnector::GameServerParameters> _gameServerParameters{this};
    std::unique_ptr<GameServerStateReporter> _stateReporter;
    /// In the order of arrival.
    std::vector<HeldPurchase> _held;
};

} // namespace kovar
