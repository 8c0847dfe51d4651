#pragma once

#include "engine/render/image.h"
#include "engine/render/mesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

class SceneObject;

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

/// The side view of a weapon model, as on a buy button or in a kill feed.
Image WeaponIcon(std::string_view itemId, int width = 256, int height = 128);

/// Puts a thrown grenade's model on `model`.
void AddGrenadeModel(SceneObject& model, bool flash);

/// Registers a template at every weapon model path, whose root carries a WeaponView and the model.
void RegisterWeaponModels();

} // namespace kovar
