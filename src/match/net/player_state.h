#pragma once

#include "engine/net/entity_state.h"
#include "engine/net/properties.h"
#include "engine/net/transform_property.h"

namespace kovar {

struct WeaponSlot : net::PropertyGroup {
    WeaponSlot(PropertyGroup* parent, const char* name) : PropertyGroup(parent, name) {}

    net::IntProperty AmmoInClip{this, "AmmoInClip", {0, 127}, {.To = net::SendTo::Proxies}};
    /// The id number of the weapon's skin item; -1 when the slot is empty.
    net::IntProperty ItemId{this, "ItemId", {-1, 510}, {.To = net::SendTo::Proxies}};
};

/// Item id numbers; 0 leaves that part of the character as it is.
struct NetCharacterSkin : net::PropertyGroup {
    NetCharacterSkin(PropertyGroup* parent, const char* name) : PropertyGroup(parent, name) {}

    net::IntProperty ItemId0{this, "ItemId0", {0, 511}};
    net::IntProperty ItemId1{this, "ItemId1", {0, 511}};
    net::IntProperty ItemId2{this, "ItemId2", {0, 511}};
};

/// A human player or a bot. What goes only to proxies is never corrected on the controller, which keeps in step by
/// executing the same commands as the server.
struct ITutorialPlayerState final : net::EntityState {
    using enum net::SendTo;

    Event<> OnJump;

    net::TransformProperty Transform{this, "Transform", {.To = Proxies, .Strict = true}};
    /// The direction of movement, sideways and forward, for the animation.
    net::FloatProperty MoveX{this, "MoveX", {-1, 1, 100}, {.To = Proxies, .Animated = true, .Damping = 0.05f}};
    net::FloatProperty MoveZ{this, "MoveZ", {-1, 1, 100}, {.To = Proxies, .Animated = true, .Damping = 0.05f}};
    net::TriggerProperty Jump{this, "Jump", OnJump, {.To = Proxies, .Animated = true}};
    net::FloatProperty Pitch{this, "Pitch", {.To = Proxies, .Interpolated = true}};
    net::FlagProperty WantsShoot{this, "WantsShoot", {.To = Proxies}};
    net::FlagProperty AutoShooting{this, "AutoShooting"};
    net::IntProperty Health{this, "Health", {0, 100}};
    net::FlagProperty Dead{this, "Dead"};
    net::IntProperty Frags{this, "Frags", {0, 31}};
    net::IntProperty Deaths{this, "Deaths", {0, 31}};
    net::TextProperty NickName{this, "NickName"};
    net::FlagProperty Crouch{this, "Crouch", {.To = Proxies, .Animated = true}};
    net::FlagProperty Grounded{this, "Grounded", {.To = Proxies, .Animated = true}};
    net::FloatProperty YawAngleOffset{this, "YawAngleOffset", {.To = Proxies, .Interpolated = true}};
    /// 0 attacks, 1 defends.
    net::IntProperty Team{this, "Team", {0, 15}};
    net::FlagProperty Planting{this, "Planting", {.Animated = true}};
    net::FlagProperty Defusing{this, "Defusing", {.Animated = true}};
    net::FlagProperty HasBomb{this, "HasBomb"};
    /// 0 primary, 1 secondary, 2 grenade.
    net::IntProperty WeaponIndex{this, "WeaponIndex", {0, 3}, {.To = Proxies}};
    WeaponSlot PrimaryWeapon{this, "PrimaryWeapon"};
    WeaponSlot SecondaryWeapon{this, "SecondaryWeapon"};
    net::IntProperty BulletSerialNumber{this, "BulletSerialNumber", {.To = Proxies}};
    net::IntProperty ReloadStartFrame{this, "ReloadStartFrame", {.To = Proxies}};
    net::IntProperty Money{this, "Money", {0, 16000}};
    /// The weapon id number of the grenade held; 0 for none.
    net::IntProperty GrenadeId{this, "GrenadeId", {0, 511}, {.To = Proxies}};
    NetCharacterSkin CharacterSkin{this, "CharacterSkin"};
    net::IntProperty AvatarIdNumber{this, "AvatarIdNumber", {0, 64}};
    net::IntProperty FlagIdNumber{this, "FlagIdNumber", {0, 64}};
    /// Joined during a round, and so began dead and out of sight.
    net::FlagProperty Hidden{this, "Hidden"};
    net::FlagProperty LimitTeamSwitch{this, "LimitTeamSwitch"};
    /// Has earned the advertisement's bonus on the round money.
    net::FlagProperty BonusCash{this, "BonusCash", {.To = Nobody}};
};

/// The state's class and its interface are one type.
using TutorialPlayerState = ITutorialPlayerState;

} // namespace kovar
