/*
 * Puts a customization component on a bare model with head, body and legs renderers, gives it one
 * mixed list of five parts, and lets a single frame apply the starting choice. It then steps
 * through each kind and tells what is worn by comparing mesh and material pointers.
 */
#include "engine/render/mesh_renderer.h"
#include "match/gameplay/view/character_customization.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// Each part goes round its own candidates, in the order given, and takes their mesh and material; a start index
// past the end counts round, and a type without candidates keeps the model's own.
TEST(CharacterCustomizationTest, EachPartGoesRoundItsOwnCandidates) {
    TestEngine engine;
    std::vector<CustomizationPart> parts;
    for (const auto& [id, type] : {std::pair{1, CustomizationType::Head}, std::pair{2, CustomizationType::Body},
                                   std::pair{3, CustomizationType::Head}, std::pair{4, CustomizationType::Body},
                                   std::pair{5, CustomizationType::Body}}) {
        parts.push_back({.Id = id, .Mesh = std::make_shared<Mesh>(), .Material = MakeMaterial(), .Type = type});
    }
    SceneObject& model = SceneObject::Create("Model");
    auto& head = model.AddChild("Head").Add<SkinnedMeshRenderer>();
    auto& body = model.AddChild("Body").Add<SkinnedMeshRenderer>();
    auto& legs = model.AddChild("Legs").Add<SkinnedMeshRenderer>();
    const auto ownLegs = std::make_shared<Mesh>();
    legs.SharedMesh = ownLegs;
    auto& customization = model.Add<CharacterCustomization>();
    customization.Parts = parts;
    customization.HeadIndex = 3;
    customization._head = head;
    customization._body = body;
    customization._legs = legs;
    // Parts, indices and renderers must be set before this frame, because the starting parts are
    // put on during it.
    engine.RunFrames(1);

    const auto wears = [&](const SkinnedMeshRenderer& target, int id) {
        const CustomizationPart& part = parts[static_cast<std::size_t>(id - 1)];
        return target.SharedMesh == part.Mesh && target.Materials.size() == 1 && target.Materials[0] == part.Material;
    };
    // There are two heads, so the start index 3 becomes 3 % 2 = 1, which is the part with id 3.
    EXPECT_EQ(customization.HeadIndex, 1);
    EXPECT_TRUE(wears(head, 3));
    EXPECT_TRUE(wears(body, 2));
    // The bodies are 2, 4 and 5 and the model starts on 2, so the third step wraps round.
    for (const int id : {4, 5, 2, 4}) {
        customization.NextBody();
        EXPECT_TRUE(wears(body, id)) << id;
    }
    customization.NextHead();
    EXPECT_TRUE(wears(head, 1));
    customization.NextLegs();
    EXPECT_EQ(legs.SharedMesh, ownLegs);
    EXPECT_EQ(customization.LegsIndex, 0);
}

} // namespace
} // namespace kovar
