#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

#include <array>
#include <string_view>
#include <vector>

namespace kovar {

/// The bones that every character shares, so that any head, torso and legs fit together. Right is +X and the
/// character faces +Z.
enum class CharacterBone : std::uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    ForearmL,
    HandL,
    UpperArmR,
    ForearmR,
    HandR,
    ThighL,
    ShinL,
    FootL,
    ThighR,
    ShinR,
    FootR,
    Count,
};

inline constexpr size_t CharacterBoneCount = static_cast<size_t>(CharacterBone::Count);

struct BoneRest {
    std::string_view Name;
    CharacterBone Parent;
    /// Where the joint stands in the model's space, in the rest pose (upright, arms hanging).
    Vec3 Position;
};

const BoneRest& RestOf(CharacterBone bone);
/// From the model's space to each bone's, in the order of CharacterBone.
std::vector<Mat4> CharacterBindPoses();

/// Adds the bones under `root` as a tree of named objects in the rest pose, and returns them in the order of
/// CharacterBone.
std::vector<Handle<SceneObject>> BuildSkeleton(SceneObject& root);

} // namespace kovar
