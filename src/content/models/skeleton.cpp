/*
 * Holds the rest pose of the shared skeleton and derives from it both the bind matrices and the
 * tree of bone objects. The rows of Rest follow the order of CharacterBone, since the enum's value
 * is the index, and a parent's row comes before its children's.
 */
#include "content/models/skeleton.h"

namespace kovar {
namespace {

using enum CharacterBone;

constexpr std::array<BoneRest, CharacterBoneCount> Rest{{
    {"Hips", Hips, {0, 0.98f, 0}},
    {"Spine", Hips, {0, 1.12f, 0}},
    {"Chest", Spine, {0, 1.3f, 0}},
    {"Neck", Chest, {0, 1.5f, 0}},
    {"Head", Neck, {0, 1.6f, 0.01f}},
    {"UpperArmL", Chest, {-0.2f, 1.44f, 0}},
    {"ForearmL", UpperArmL, {-0.22f, 1.16f, 0}},
    {"HandL", ForearmL, {-0.23f, 0.9f, 0.01f}},
    {"UpperArmR", Chest, {0.2f, 1.44f, 0}},
    {"ForearmR", UpperArmR, {0.22f, 1.16f, 0}},
    {"HandR", ForearmR, {0.23f, 0.9f, 0.01f}},
    {"ThighL", Hips, {-0.1f, 0.93f, 0}},
    {"ShinL", ThighL, {-0.1f, 0.5f, 0.01f}},
    {"FootL", ShinL, {-0.1f, 0.09f, 0}},
    {"ThighR", Hips, {0.1f, 0.93f, 0}},
    {"ShinR", ThighR, {0.1f, 0.5f, 0.01f}},
    {"FootR", ShinR, {0.1f, 0.09f, 0}},
}};

} // namespace

const BoneRest& RestOf(CharacterBone bone) {
    return Rest.at(static_cast<size_t>(bone));
}

std::vector<Mat4> CharacterBindPoses() {
    std::vector<Mat4> poses;
    for (const BoneRest& bone : Rest) {
        // The rest pose has no rotation, so the inverse is a plain shift: the chest at height 1.3
        // gives -1.3.
        poses.push_back(Compose(-bone.Position, {}));
    }
    return poses;
}

std::vector<Handle<SceneObject>> BuildSkeleton(SceneObject& root) {
    std::vector<SceneObject*> made;
    for (size_t index = 0; index < CharacterBoneCount; ++index) {
        const BoneRest& bone = Rest[index];
        const bool top = index == 0;
        SceneObject& parent = top ? root : *made[static_cast<size_t>(bone.Parent)];
        SceneObject& object = parent.AddChild(std::string(bone.Name));
        // Rest is in model space, so a child takes the difference: the head at (0, 1.6, 0.01) less
        // the neck at (0, 1.5, 0) gives (0, 0.1, 0.01).
        object.SetLocalPosition(top ? bone.Position : bone.Position - Rest[static_cast<size_t>(bone.Parent)].Position);
        made.push_back(&object);
    }
    std::vector<Handle<SceneObject>> bones;
    for (SceneObject* object : made) {
        bones.emplace_back(*object);
    }
    return bones;
}

} // namespace kovar
