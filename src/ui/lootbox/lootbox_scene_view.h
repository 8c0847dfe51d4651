#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "sharedlogic/definitions/item_def.h"

#include <string>
#include <vector>

namespace kovar {

class Animator;
class LootboxScreen;
class MeshRenderer;

/// The look of a case of one colour.
struct LootboxTextureSet {
    LootboxTextureTags textureTag = LootboxTextureTags::Blue;
    MaterialPtr outfitMaterial;
    std::shared_ptr<Texture> logo;
};

/// The case of the lootbox scene. Its animator's triggers are named below; its clips raise "EventCasePopUp" when the
/// case has arrived and "EventItemPopUp" when the item comes out.
class LootboxSceneView final : public Component {
public:
    Handle<Animator> caseAnimator;
    std::string openAnimTrigger = "open";
    std::string popUpAnimTrigger = "popUp";
    std::string hideAnimTrigger = "hide";
    std::string skipAnimTrigger = "skip";
    Handle<MeshRenderer> doorMesh;
    int doorOutfitMaterialIndex = 0;
    int doorLogoMaterialIndex = 2;
    Handle<MeshRenderer> bodyMesh;
    int bodyOutfitMaterialIndex = 0;
    int bodyLogoMaterialIndex = 2;
    std::vector<LootboxTextureSet> texturesSets;
    /// Set by the screen once the scene has loaded.
    Handle<LootboxScreen> screen;

    void PlayLootboxOpenAnimation();
    void PlayLootboxPopUpAnimation();
    void HideLootbox();
    void SkipAnimation();
    /// A tag without a set leaves the case as it is.
    void SetTexture(LootboxTextureTags tag);

    void EventCasePopUp();
    void EventItemPopUp();

protected:
    void Update() override;

private:
    void Trigger(const std::string& name);
};

/// Next to the case's animator: passes the animation's events on to the scene view.
class LootboxAnimHandler final : public Component {
public:
    Handle<LootboxSceneView> sceneView;

    void EventCasePopUp();
    void EventItemPopUp();

protected:
    void Wake() override;
};

} // namespace kovar
