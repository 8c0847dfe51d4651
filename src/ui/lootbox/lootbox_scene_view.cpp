/*
 * Plays the case's animations and gives it the materials of its colour, both on the screen's
 * request. Clip events travel the other way: LootboxAnimHandler receives them from the animator,
 * hands them to LootboxSceneView, and that calls the screen. Until the screen has entered itself
 * in the view, such events are dropped.
 */
#include "ui/lootbox/lootbox_scene_view.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "ui/lootbox/lootbox_screen.h"

namespace kovar {
namespace {

// Changes a copy of the renderer's material list and assigns it back as a whole at the end. An
// index outside the list skips its part: with the indices 0 and 2, a mesh of two materials gets
// the outfit but no logo.
void Dress(MeshRenderer* renderer, int outfitIndex, int logoIndex, const LootboxTextureSet& set) {
    if (renderer == nullptr) {
        return;
    }
    std::vector<MaterialPtr> materials = renderer->Materials;
    const auto fits = [&materials](int index) { return index >= 0 && static_cast<size_t>(index) < materials.size(); };
    // The outfit material is shared with the set, not cloned; a set without one leaves the present
    // outfit on.
    if (fits(outfitIndex) && set.outfitMaterial) {
        materials[outfitIndex] = set.outfitMaterial;
    }
    if (fits(logoIndex) && materials[logoIndex]) {
        // The logo's material is the case's own, so that cases of other colours keep theirs.
        auto logo = std::make_shared<Material>(*materials[logoIndex]);
        logo->MainTexture = set.logo;
        materials[logoIndex] = std::move(logo);
    }
    renderer->Materials = std::move(materials);
}

} // namespace

void LootboxSceneView::Trigger(const std::string& name) {
    if (caseAnimator) {
        caseAnimator->SetTrigger(name);
    }
}

void LootboxSceneView::PlayLootboxOpenAnimation() {
    Trigger(openAnimTrigger);
}

void LootboxSceneView::PlayLootboxPopUpAnimation() {
    Trigger(popUpAnimTrigger);
}

void LootboxSceneView::HideLootbox() {
    Trigger(hideAnimTrigger);
}

void LootboxSceneView::SkipAnimation() {
    Trigger(skipAnimTrigger);
}

void LootboxSceneView::SetTexture(LootboxTextureTags tag) {
    // If two sets carry the same tag, the first one wins.
    const auto set = std::ranges::find(texturesSets, tag, &LootboxTextureSet::textureTag);
    if (set == texturesSets.end()) {
        return;
    }
    Dress(doorMesh.Get(), doorOutfitMaterialIndex, doorLogoMaterialIndex, *set);
    Dress(bodyMesh.Get(), bodyOutfitMaterialIndex, bodyLogoMaterialIndex, *set);
}

void LootboxSceneView::EventCasePopUp() {
    if (screen) {
        screen->SetPhase(LootboxScreen::Phases::CurrentCaseShown);
    }
}

void LootboxSceneView::EventItemPopUp() {
    if (screen) {
        screen->AnimateItemPopUp();
    }
}

void LootboxSceneView::Update() {
    if (Input::WentDown(KeyCode::Space)) {
        PlayLootboxOpenAnimation();
    }
}

void LootboxAnimHandler::Wake() {
    // The animator is looked up on the handler's own object, so both must sit on the same one;
    // otherwise nothing is bound.
    if (const Handle<Animator> animator = Object().GetComponent<Animator>()) {
        animator->OnClipEvent("EventCasePopUp", this, [this] { EventCasePopUp(); });
        animator->OnClipEvent("EventItemPopUp", this, [this] { EventItemPopUp(); });
    }
}

void LootboxAnimHandler::EventCasePopUp() {
    if (sceneView) {
        sceneView->EventCasePopUp();
    }
}

void LootboxAnimHandler::EventItemPopUp() {
    if (sceneView) {
        sceneView->EventItemPopUp();
    }
}

} // namespace kovar
