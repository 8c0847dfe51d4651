/*
 * Sorts the parts on offer into heads, bodies and legs and puts the chosen one of each group on
 * its renderer. Start shows the stored indices, and Next steps one on; both go through Apply,
 * which wraps the index in place.
 */
#include "match/gameplay/view/character_customization.h"

#include "engine/render/mesh_renderer.h"

namespace kovar {

void CharacterCustomization::Start() {
    // Emptied first, so that a repeated Start does not list parts twice.
    Heads.clear();
    Bodies.clear();
    Legs.clear();
    for (const CustomizationPart& part : Parts) {
        switch (part.Type) {
        case CustomizationType::Head: Heads.push_back(part); break;
        case CustomizationType::Body: Bodies.push_back(part); break;
        case CustomizationType::Legs: Legs.push_back(part); break;
        }
    }
    Apply(Heads, HeadIndex, _head);
    Apply(Bodies, BodyIndex, _body);
    Apply(Legs, LegsIndex, _legs);
}

void CharacterCustomization::ApplyCustomization(const CustomizationPart& customization, SkinnedMeshRenderer& target) {
    target.SharedMesh = customization.Mesh;
    // A part without a material of its own is drawn with the default one, as the model's own parts are.
    target.Materials.clear();
    if (customization.Material) {
        target.Materials.push_back(customization.Material);
    }
}

void CharacterCustomization::Next(const std::vector<CustomizationPart>& group, int& index,
                                  const Handle<SkinnedMeshRenderer>& target) {
    if (!group.empty()) {
        ++index;
        Apply(group, index, target);
    }
}

void CharacterCustomization::Apply(const std::vector<CustomizationPart>& group, int& index,
                                   const Handle<SkinnedMeshRenderer>& target) {
    // Also guards the remainder below against a division by zero.
    if (group.empty()) {
        return;
    }
    const int size = static_cast<int>(group.size());
    // The remainder keeps the sign of the index, hence the added size: of 3 parts, index 3 becomes
    // 0, and -1 becomes -1 + 3 = 2.
    index = ((index % size) + size) % size;
    if (target) {
        ApplyCustomization(group[static_cast<std::size_t>(index)], *target);
    }
}

} // namespace kovar
