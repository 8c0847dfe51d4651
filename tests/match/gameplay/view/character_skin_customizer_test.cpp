/*
 * Dresses a character rig built for "t" with skin items given by name and by number. After each
 * change a part's shared mesh is compared with the mesh of the matching item template, and bad ids
 * are checked through the log.
 */
#include "content/models/character_models.h"
#include "content/models/character_rig.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "support/log_watch.h"
#include "support/shipped_definitions.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

class CharacterSkins : public testing::Test {
protected:
    CharacterSkins() {
        RegisterShippedDefinitions();
        RegisterCharacterModels();
        BuildCharacterRig(_model, "t");
        _skin = _model.GetComponent<CharacterSkinCustomizer>().Get();
    }

    std::shared_ptr<Mesh> MeshOf(std::string_view part) const {
        return _model.FindChild(part)->GetComponent<SkinnedMeshRenderer>()->SharedMesh;
    }

    static std::shared_ptr<Mesh> ItemMesh(std::string_view path) {
        // The item is created only to read its mesh. The shared pointer keeps that mesh alive
        // after the item is destroyed.
        SceneObject& item = Instantiate(Resources::FindTemplate(path));
        auto mesh = item.GetComponent<SkinnedMeshRenderer>()->SharedMesh;
        Destroy(item);
        return mesh;
    }

    // Members are initialised in this order, so the engine exists before the model is created in
    // it.
    TestEngine _engine;
    SceneObject& _model = SceneObject::Create("Character");
    CharacterSkinCustomizer* _skin = nullptr;
};

TEST_F(CharacterSkins, EachItemDressesTheFirstPartOfItsSubClassOnly) {
    ASSERT_TRUE(_skin);
    // Kept from before any dressing, to prove below that the legs really changed.
    const auto legs = MeshOf("legs");
    _skin->SetSkin({"t_head_warlord", "t_torso_welder"});
    _skin->SetSkinItem(313); // the nomad's legs, by number
    EXPECT_EQ(MeshOf("head"), ItemMesh("Items/Skins/t/head/t_head_warlord"));
    EXPECT_EQ(MeshOf("torso"), ItemMesh("Items/Skins/t/torso/t_torso_welder"));
    EXPECT_EQ(MeshOf("legs"), ItemMesh("Items/Skins/t/legs/t_legs_nomad"));
    EXPECT_NE(MeshOf("legs"), legs);

    // A second part of the same tag is never dressed; a tag without a part changes nothing and says nothing.
    SceneObject& spare = _model.AddChild("spare");
    auto& spareRenderer = spare.Add<SkinnedMeshRenderer>();
    // Added behind the rig's own head part, with a renderer that has no mesh, so any dressing of
    // it would show.
    _skin->_characterParts.push_back({"head", spareRenderer});
    _skin->SetSkinItem("ct_head_vanguard");
    EXPECT_EQ(MeshOf("head"), ItemMesh("Items/Skins/ct/head/ct_head_vanguard"));
    EXPECT_FALSE(spareRenderer.SharedMesh);
    _skin->SetSkinItem("avatarFire");

    _skin->SetSkinItem("no_such_item");
    EXPECT_EQ(Logged("Can't set unknown itemId 'no_such_item'"), 1);
    _skin->SetSkinItem(std::string_view());
    EXPECT_EQ(Logged("Can't set null or empty itemId"), 1);
    _skin->SetSkinItem(99999);
}

} // namespace
} // namespace kovar
