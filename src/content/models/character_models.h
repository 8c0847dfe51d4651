#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

/// The part of a character that a skin item dresses.
enum class CharacterPart { Head, Torso, Legs };

struct CharacterItemModel {
    std::string Id;
    /// "t" or "ct".
    std::string TeamTag;
    CharacterPart Part;
};

/// Every character item that has a model, with its resource path "Items/Skins/<team>/<part>/<id>".
const std::vector<CharacterItemModel>& CharacterItemModels();
std::string CharacterItemPath(const CharacterItemModel& item);
std::string_view PartTag(CharacterPart part);

/// The geometry of one item, weighted to the shared skeleton and bound to its rest pose.
MeshData BuildCharacterItemMesh(std::string_view itemId);

/// A character of a team on the shared skeleton, dressed in one outfit of the team's ("drifter", "patrol"...; left
/// empty, the default): one skinned part for each of head, torso and legs, named after its part tag, which a renderer
/// on the root draws together.
/// Returns the bones, in the order of CharacterBone.
std::vector<Handle<SceneObject>> BuildCharacter(SceneObject& root, std::string_view teamTag,
                                                std::string_view outfit = {});

/// Registers a template at every item path, whose root carries the item's skinned mesh on its own skeleton.
void RegisterCharacterModels();

} // namespace kovar
