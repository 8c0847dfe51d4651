#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <vector>

namespace kovar {

class SkinnedMeshRenderer;

enum class CustomizationType { Head = 0, Body = 1, Legs = 2 };

/// One mesh that can dress one of a character's three parts.
struct CustomizationPart {
    int Id = 0;
    std::shared_ptr<kovar::Mesh> Mesh;
    MaterialPtr Material;
    CustomizationType Type = CustomizationType::Head;
};

/// Switches a character's head, body and legs through the candidate parts of each type, in the order of `Parts`.
/// Each Next goes round to the first after the last. A type without candidates is left as the model has it, and a
/// starting index outside its group counts round it.
class CharacterCustomization final : public Component {
public:
    // Scene data.
    std::vector<CustomizationPart> Parts;
    int HeadIndex = 0;
    int BodyIndex = 0;
    int LegsIndex = 0;
    Handle<SkinnedMeshRenderer> _head;
    Handle<SkinnedMeshRenderer> _body;
    Handle<SkinnedMeshRenderer> _legs;

    /// Of each type, in `Parts` order; made at start.
    std::vector<CustomizationPart> Heads;
    std::vector<CustomizationPart> Bodies;
    std::vector<CustomizationPart> Legs;

    void NextHead() { Next(Heads, HeadIndex, _head); }
    void NextBody() { Next(Bodies, BodyIndex, _body); }
    void NextLegs() { Next(Legs, LegsIndex, _legs); }
    static void ApplyCustomization(const CustomizationPart& customization, SkinnedMeshRenderer& target);

private:
    void Start() override;
    static void Next(const std::vector<CustomizationPart>& group, int& index,
                     const Handle<SkinnedMeshRenderer>& target);
    static void Apply(const std::vector<CustomizationPart>& group, int& index,
                      const Handle<SkinnedMeshRenderer>& target);
};

} // namespace kovar
