/*
 * Keeps the menu's models and cameras in step with two sources: the collection module, which knows
 * what the player has equipped, and the collections screen's state, which knows what he has
 * picked. The Own* components subscribe to the module while enabled and re-read it on each event.
 * The stands share CollectionStand, which finds the screen state, subscribes to it and calls
 * OnSelection; the derived classes turn that call into a skin item, a camera move or a weapon
 * model.
 */
#include "ui/collection/collection_scene_views.h"

#include "engine/animation/transform_tweens.h"
#include "engine/core/console.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/weapon_customizer.h"
#include "match/gameplay/view/weapon_view.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/modules/collection_module.h"
#include "ui/collection/ui_collections_screen_state.h"

namespace kovar {
namespace {

constexpr float CameraSeconds = 1.0f;

// Null while the logic is not there, so callers test a single handle.
Handle<CollectionModule> Collection(const Dependency<ISharedLogic>& logic) {
    return logic ? logic->GetModule<CollectionModule>() : nullptr;
}

} // namespace

void OwnCharacterSkin::OnEnable() {
    if (const Handle<CollectionModule> collection = Collection(_sharedLogic)) {
        collection->OnCharacterSkinStateChanged.Subscribe(this, &OwnCharacterSkin::UpdateSkin);
    }
    // The event only tells of later changes, so the current outfit is put on here, including one
    // changed while the component was disabled.
    UpdateSkin();
}

void OwnCharacterSkin::OnDisable() {
    if (const Handle<CollectionModule> collection = Collection(_sharedLogic)) {
        collection->OnCharacterSkinStateChanged.Unsubscribe(this);
    }
}

void OwnCharacterSkin::UpdateSkin() {
    const Handle<CollectionModule> collection = Collection(_sharedLogic);
    if (_customizer && collection) {
        _customizer->SetSkin(collection->GetOwnCharacterSkin(_teamTag).EquippedItems);
    }
}

void OwnWeaponSkin::OnEnable() {
    if (const Handle<CollectionModule> collection = Collection(_sharedLogic)) {
        collection->OnWeaponSkinStateChanged.Subscribe(this, &OwnWeaponSkin::UpdateSkin);
    }
    UpdateSkin();
}

void OwnWeaponSkin::OnDisable() {
    if (const Handle<CollectionModule> collection = Collection(_sharedLogic)) {
        collection->OnWeaponSkinStateChanged.Unsubscribe(this);
    }
}

void OwnWeaponSkin::UpdateSkin() {
    const Handle<CollectionModule> collection = Collection(_sharedLogic);
    if (!collection) {
        return;
    }
    for (const WeaponSkinPlaceholder& placeholder : placeholders) {
        if (!placeholder.customizer) {
            continue;
        }
        // The view that comes back is the model the hands have to hold. View and weapon id are
        // handed over together, so that the grip is chosen for the model that is shown.
        WeaponView* view =
            placeholder.customizer->SetWeaponItem(collection->GetOwnEquippedWeaponItemId(placeholder.weaponDefId));
        if (placeholder.hands) {
            placeholder.hands->View = view;
            placeholder.hands->WeaponDefId = placeholder.weaponDefId;
        }
    }
}

// Returns false while there is no screen state, and Update then tries again. A state that was
// assigned beforehand is used without a search.
bool CollectionStand::Attach() {
    if (!_screenState) {
        _screenState = Scenes::FindComponent<UiCollectionsScreenState>();
    }
    if (!_screenState) {
        return false;
    }
    // Runs again on each enable with the state already known; unsubscribing first keeps it to one
    // subscription.
    _screenState->onSelectedItemChanged.Unsubscribe(this);
    _screenState->onSelectedItemChanged.Subscribe(this, [this] { OnSelection(); });
    return true;
}

void CollectionStand::OnEnable() {
    if (Attach() && SelectsOnEnable()) {
        OnSelection();
    }
}

void CollectionStand::OnDisable() {
    if (_screenState) {
        _screenState->onSelectedItemChanged.Unsubscribe(this);
    }
}

// The search is repeated each frame only while `_screenState` is null; after that a frame costs
// one test.
void CollectionStand::Update() {
    // The screen may come after the stand.
    if (!_screenState && Attach() && SelectsOnEnable()) {
        OnSelection();
    }
}

void SkinCollectionItemPreviewer::OnEnable() {
    const Handle<CollectionModule> collection = Collection(_sharedLogic);
    if (_customizer && collection) {
        _customizer->SetSkin(collection->GetOwnCharacterSkin(_teamTag).EquippedItems);
    }
    // Comes after the equipped outfit, because the base may call OnSelection at once and lay the
    // picked item over it. In the other order the outfit would replace the picked item.
    CollectionStand::OnEnable();
}

void SkinCollectionItemPreviewer::UpdateSkin() {
    // With nothing picked the character keeps what it wears.
    if (_customizer && _screenState && _screenState->selectedItemId) {
        _customizer->SetSkinItem(std::string_view(*_screenState->selectedItemId));
    }
}

void CollectionCameraView::OnDisable() {
    // Stops a move under way, so the camera is not carried on by a view that is off.
    _tweener.Kill();
    CollectionStand::OnDisable();
}

void CollectionCameraView::UpdateViewState() {
    TweenToPoint(PointFor(_screenState ? _screenState->subClassTag.value_or("") : ""));
}

void CollectionCameraView::TweenToPoint(const Handle<SceneObject>& point) {
    // Killed before the checks: when there is no point to go to, the camera stops where it is
    // instead of finishing the previous move.
    _tweener.Kill();
    if (!_camera || !point) {
        return;
    }
    // Only the local position is animated, so the camera and its points must share a parent space
    // to line up, and the camera keeps its rotation.
    _tweener = TweenLocalPosition(*_camera, point->LocalPosition(), CameraSeconds).SetEase(Ease::OutQuad);
}

Handle<SceneObject> SkinCollectionSceneView::PointFor(const std::string& subClassTag) const {
    if (subClassTag == "head") {
        return _headPoint;
    }
    if (subClassTag == "torso") {
        return _torsoPoint;
    }
    if (subClassTag == "legs") {
        return _legsPoint;
    }
    // Reached by any tag not named above, so a new sub-class shows the default view until it gets
    // a point of its own.
    return _defaultPoint;
}

Handle<SceneObject> WeaponCollectionSceneView::PointFor(const std::string& subClassTag) const {
    if (subClassTag == "knife" || subClassTag == "pistol") {
        return _smallPoint;
    }
    if (subClassTag == "smg") {
        return _mediumPoint;
    }
    // Several tags share a point: "rifle" and "heavy" both lead to the large one, while "smg" has
    // the medium one to itself.
    if (subClassTag == "rifle" || subClassTag == "heavy") {
        return _largePoint;
    }
    return _defaultPoint;
}

void WeaponCollectionItemPreviewer::UpdateViewState() {
    const std::vector<SceneObject*> previous(Object().Children().begin(), Object().Children().end());
    for (SceneObject* child : previous) {
        Destroy(Handle<SceneObject>(child));
    }
    if (!_screenState || !_screenState->selectedItemId) {
        return;
    }
    const std::string& id = *_screenState->selectedItemId;
    Template model = Resources::FindTemplate("Items/Weapons/" + id);
    if (!model) {
        // An id without a model is logged and replaced by the default weapon; if that is missing
        // too, nothing is instantiated.
        Console::Error("Can't load weapon model item id '{}'", id);
        model = Resources::FindTemplate("Items/Weapons/_DefaultWeapon");
    }
    if (!model) {
        return;
    }
    SceneObject& made = Instantiate(model, _container ? _container.Get() : &Object());
    if (const Handle<WeaponView> view = made.GetComponent<WeaponView>(); view && view->_pointCenter) {
        // Moving the model by the negated centre brings that centre to the parent's origin: a
        // centre at (0, 0.1, 0.3) puts the model at (0, -0.1, -0.3). This holds for a root without
        // rotation or scale whose centre point is its direct child.
        made.SetLocalPosition(-view->_pointCenter->LocalPosition());
    }
}

} // namespace kovar
