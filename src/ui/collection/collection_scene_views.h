#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <string>
#include <vector>

namespace kovar {

class CharacterIKController;
class CharacterSkinCustomizer;
class ISharedLogic;
class UiCollectionsScreenState;
class WeaponCustomizer;

/// Dresses a character of the menu in what the player wears for its team, and follows his changes.
class OwnCharacterSkin final : public Component, public Injectable {
public:
    Handle<CharacterSkinCustomizer> _customizer;
    /// "t" or "ct".
    std::string _teamTag;

    void UpdateSkin();

protected:
    void Wake() override { BuildUp(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Dependency<ISharedLogic> _sharedLogic{this};
};

/// A weapon's place in the menu, and the model slot that shows it.
struct WeaponSkinPlaceholder {
    std::string weaponDefId;
    Handle<WeaponCustomizer> customizer;
    /// Optional: the hands of a character that holds the model.
    Handle<CharacterIKController> hands;
};

/// Shows each weapon of the menu in the skin that the player has equipped for it.
class OwnWeaponSkin final : public Component, public Injectable {
public:
    std::vector<WeaponSkinPlaceholder> placeholders;

    void UpdateSkin();

protected:
    void Wake() override { BuildUp(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Dependency<ISharedLogic> _sharedLogic{this};
};

/// Something of the menu's scene that follows the collections screen's selection. The screen lives on the interface
/// and the stand in the scene, so the selection is looked up when the stand comes on.
class CollectionStand : public Component {
public:
    Handle<UiCollectionsScreenState> _screenState;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// When the selection changes, and, unless SelectsOnEnable says no, once it is known.
    virtual void OnSelection() = 0;
    virtual bool SelectsOnEnable() const { return true; }

private:
    bool Attach();
};

/// The character of the outfit stand: what the player wears, with the picked item over it.
class SkinCollectionItemPreviewer final : public CollectionStand, public Injectable {
public:
    Handle<CharacterSkinCustomizer> _customizer;
    std::string _teamTag;

    void UpdateSkin();

protected:
    void Wake() override { BuildUp(); }
    void OnEnable() override;
    void OnSelection() override { UpdateSkin(); }

private:
    Dependency<ISharedLogic> _sharedLogic{this};
};

/// Moves a camera to the point that suits what is picked.
class CollectionCameraView : public CollectionStand {
public:
    /// Moved by the view.
    Handle<SceneObject> _camera;
    Handle<SceneObject> _defaultPoint;

    void UpdateViewState();
    void TweenToPoint(const Handle<SceneObject>& point);

protected:
    void OnDisable() override;
    void OnSelection() override { UpdateViewState(); }
    virtual Handle<SceneObject> PointFor(const std::string& subClassTag) const = 0;

private:
    Tween _tweener;
};

/// The camera of the outfit stand: to the head, the torso or the legs.
class SkinCollectionSceneView final : public CollectionCameraView {
public:
    Handle<SceneObject> _headPoint;
    Handle<SceneObject> _torsoPoint;
    Handle<SceneObject> _legsPoint;

protected:
    Handle<SceneObject> PointFor(const std::string& subClassTag) const override;
};

/// The camera of the weapon stand: nearer for a small weapon, farther for a large one.
class WeaponCollectionSceneView final : public CollectionCameraView {
public:
    Handle<SceneObject> _smallPoint;
    Handle<SceneObject> _mediumPoint;
    Handle<SceneObject> _largePoint;

protected:
    Handle<SceneObject> PointFor(const std::string& subClassTag) const override;
};

/// The weapon stand: the model of the picked weapon skin, its middle on the stand. It loads only when the selection
/// changes.
class WeaponCollectionItemPreviewer final : public CollectionStand {
public:
    /// Receives the model; its children are the previous one.
    Handle<SceneObject> _container;

    void UpdateViewState();

protected:
    void OnSelection() override { UpdateViewState(); }
    bool SelectsOnEnable() const override { return false; }
};

} // namespace kovar
