/*
 * Sets up the characters of the reward scene from the reward screen's ranking. RewardSceneView
 * reads the list once, in Start, and gives entry i to view i, so the screen must have filled it
 * before this scene starts. Display first selects the team's model, because the skin, weapon, hand
 * and animation parts are taken from it, then dresses it, and poses it last, by the weapon it
 * found.
 */
#include "ui/match/reward_scene_view.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "match/gameplay/view/character_animation_set.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/framework/gui.h"
#include "ui/match/reward_screen.h"

namespace kovar {

void PlayerAwardeeView::Display(const AwardeeState& state) {
    // Injection is done on the first call, so the weapon definitions are at hand even for a view
    // whose object is still inactive; the flag keeps it to one time.
    if (!_injected) {
        BuildUp();
        _injected = true;
    }
    if (!Object().IsActiveSelf()) {
        Object().SetActive(true);
    }
    UseModel(state.Team);
    if (skinCustomizer) {
        for (const int item : state.CharacterSkin) {
            skinCustomizer->SetSkinItem(item);
        }
    }
    // A negative id marks an empty slot: with a primary of -1 and a secondary of 12 the lookup
    // goes on with 12.
    const int itemId = state.PrimaryItemId >= 0 ? state.PrimaryItemId : state.SecondaryItemId;
    const int weaponId = WeaponSlotUtils::WeaponIdOfItem(itemId);
    // Cleared first, so that a second Display does not keep the weapon of the one before.
    _heldWeapon = nullptr;
    if (_weaponsDefs && weaponId >= 0) {
        for (const WeaponDef& weapon : *_weaponsDefs) {
            if (weapon.IdNumber == weaponId) {
                _heldWeapon = &weapon;
                break;
            }
        }
    }
    // A player with no weapon at all stands empty-handed in the rifle stance.
    WeaponView* view = weaponCustomizer && _heldWeapon ? weaponCustomizer->SetWeaponItem(itemId) : nullptr;
    if (weaponCustomizer && !_heldWeapon) {
        weaponCustomizer->SetWeaponItem(std::string_view{});
    }
    if (IKController) {
        IKController->View = view;
        IKController->WeaponDefId = _heldWeapon ? _heldWeapon->Id : std::string();
    }
    Pose(_heldWeapon, state.NetworkId);
}

void PlayerAwardeeView::UseModel(int team) {
    if (teamModels.empty()) {
        return;
    }
    // A team number from a peer is checked; anything else dresses as an attacker.
    const std::size_t chosen =
        team >= 0 && static_cast<std::size_t>(team) < teamModels.size() ? static_cast<std::size_t>(team) : 0;
    // One model is shown and the others are switched off. With two models, team 1 shows the
    // second, while team 5 or -1 falls back to index 0.
    for (std::size_t i = 0; i < teamModels.size(); ++i) {
        if (teamModels[i]) {
            teamModels[i]->SetActive(i == chosen);
        }
    }
    SceneObject* model = teamModels[chosen].Get();
    // An empty entry leaves the four part handles as they were.
    if (model == nullptr) {
        return;
    }
    // Inactive objects are searched too, so a part is found even on a child that is switched off.
    weaponCustomizer = model->GetComponentInChildren<WeaponCustomizer>(Search::IncludeInactive);
    skinCustomizer = model->GetComponentInChildren<CharacterSkinCustomizer>(Search::IncludeInactive);
    animator = model->GetComponentInChildren<Animator>(Search::IncludeInactive);
    IKController = model->GetComponentInChildren<CharacterIKController>(Search::IncludeInactive);
}

void PlayerAwardeeView::Pose(const WeaponDef* weapon, std::uint64_t seed) {
    // A gun that the left hand has a grip for is held as a rifle, unless the gun itself asks for the pistol's stance:
    // here every gun has a grip, pistols too.
    const bool grip = weapon && IKController && IKController->FindPreset(weapon->Id) != nullptr;
    // A null weapon, a missing IK controller or a weapon without a preset makes grip false, and
    // that selects the pistol stance.
    _riflePose = grip && weapon->AnimationSetName != "Pistol";
    if (!animator) {
        return;
    }
    if (animationSets) {
        const auto& sets = animationSets->AnimationSetsByName();
        const auto found = sets.find(_riflePose ? "Rifle" : "Pistol");
        // If the set is not found the clips stay as they are, but the "rifle" parameter below is
        // still set.
        if (found != sets.end()) {
            for (const AnimationSet::Field& field : AnimationSet::Fields()) {
                animator->OverrideClip(field.Name, found->second.*field.Clip);
            }
        }
    }
    animator->SetBool(AnimatorParameterId("rifle"), _riflePose);
    // From a random point of the idle, so that the three do not breathe as one.
    Random random(seed);
    // The draw from 0 to 1 is doubled, so 0.25 advances the idle by 0.5. The seed is the player's
    // network id, which gives the same player the same starting point each time.
    animator->Advance(random.Range(0.0f, 1.0f) * 2);
}

void PlayerAwardeeView::Hide() {
    if (Object().IsActiveSelf()) {
        Object().SetActive(false);
    }
}

void RewardSceneView::Start() {
    BuildUp();
    const Handle<RewardScreen> screen = _gui ? _gui->Get<RewardScreen>() : nullptr;
    // Without the screen an empty list is used, so the views are hidden instead of standing there
    // undressed.
    const std::vector<AwardeeState> none;
    const std::vector<AwardeeState>& states = screen ? screen->AwardeesStates() : none;
    for (std::size_t i = 0; i < awardeesViews.size(); ++i) {
        if (!awardeesViews[i]) {
            continue;
        }
        if (i < states.size()) {
            awardeesViews[i]->Display(states[i]);
        } else {
            awardeesViews[i]->Hide();
        }
    }
}

} // namespace kovar
