#pragma once

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kovar {

class SceneObject;

/// A local position and rotation.
struct LocalPose {
    Vec3 Position;
    Quat Rotation;
};

/// The weapon models at "Items/Weapons/<item id>", with the three defaults ("_DefaultWeaponPrimary",
/// "_DefaultWeaponSecondary", "_DefaultWeapon"). An item id is "<weapon id>_<skin>".
const std::vector<std::string>& WeaponModelIds();
inline std::string WeaponModelPath(std::string_view id) {
    return "Items/Weapons/" + std::string(id);
}

/// The model of a skin item, or of a default, with the grip of the right hand at the origin and the muzzle towards
/// +Z. Its y is up; one unit is a metre.
MeshData BuildWeaponMesh(std::string_view itemId);
/// The thrown grenades, and the bomb.
MeshData BuildGrenadeMesh(bool flash);
MeshData BuildBombMesh();

/// The weapon id of a skin item ("weapon_clinker_tiger" is a "weapon_clinker"); a default's id is its own.
std::string_view WeaponIdOfItem(std::string_view itemId);
/// Where the left hand holds each gun, by weapon id, in the space of its models: the same for all of its skins.
/// Grenades and the bomb are held in the right hand alone.
const std::map<std::string, LocalPose, std::less<>>& LeftHandPoses();

/// The side view of a weapon model, as on a buy button or in a kill feed.
Image WeaponIcon(std::string_view itemId, int width = 256, int height = 128);

/// Puts a thrown grenade's model on `model`.
void AddGrenadeModel(SceneObject& model, bool flash);

/// Registers a template at every weapon model path, whose root carries a WeaponView and the model.
void RegisterWeaponModels();

} // namespace kovar
