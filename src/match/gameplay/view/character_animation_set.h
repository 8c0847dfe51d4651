#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovar {

class PlayerCharacter;
class PlayerWeaponKit;

/// The clips with which a kind of weapon replaces those of the character's controller; each field is named after the
/// clip that it replaces. An empty field leaves that clip as the controller has it.
struct AnimationSet {
    std::string Name;
    SharedClip Rifle_Idle2Crouch;
    SharedClip Rifle_Crouch2Idle;
    SharedClip Rifle_CrouchLoop;
    SharedClip Rifle_Crouch_WalkFwd;
    SharedClip Rifle_Crouch_WalkBwd;
    SharedClip Rifle_Crouch_WalkLt;
    SharedClip Rifle_Crouch_WalkRt;
    SharedClip Rifle_Idle;
    SharedClip Rifle_RunFwdLoop;
    SharedClip Rifle_RunBwdLoop;
    SharedClip Rifle_StrafeRunRightLoop;
    SharedClip Rifle_StrafeRun45RightLoop;
    SharedClip Rifle_StrafeRun135RightLoop;
    SharedClip Rifle_StrafeRunLeftLoop;
    SharedClip Rifle_StrafeRun45LeftLoop;
    SharedClip Rifle_StrafeRun135LeftLoop;
    SharedClip Rifle_ShootLoop_Additive;
    SharedClip Rifle_Reload_2;
    SharedClip EquipRifle;
    SharedClip Rifle_Jump_Platformer_Start;
    SharedClip Rifle_Jump_Platformer_Predict_Land;

    struct Field {
        std::string_view Name;
        SharedClip AnimationSet::* Clip;
    };
    /// The clip fields in their order of declaration.
    static const std::vector<Field>& Fields();
};

/// Every animation set, by the names that weapons give.
class PlayerAnimationSets {
public:
    std::vector<AnimationSet> animationSets;

    /// Built on the first read; of two sets with one name the later counts.
    const std::map<std::string, AnimationSet, std::less<>>& AnimationSetsByName();

private:
    std::optional<std::map<std::string, AnimationSet, std::less<>>> _animationSetsByName;
};

/// Pairs of a controller's clip and the clip played in its place (none: the clip itself).
class AnimationClipOverrides {
public:
    explicit AnimationClipOverrides(size_t capacity) { _pairs.reserve(capacity); }

    void Add(SharedClip base, SharedClip replacement) { _pairs.emplace_back(std::move(base), std::move(replacement)); }
    /// The replacement of the first pair whose base clip has that name; none where no pair has it.
    SharedClip Get(std::string_view name) const;
    /// Replaces the replacement of the first pair whose base clip has that name; nothing where no pair has it.
    void Set(std::string_view name, SharedClip replacement);
    const std::vector<std::pair<SharedClip, SharedClip>>& Pairs() const { return _pairs; }

private:
    std::vector<std::pair<SharedClip, SharedClip>> _pairs;
};

/// Gives the character's animator the clips of the animation set that the weapon in hand names, whenever the
/// weapons change. A name that no set has leaves the clips as they are.
class CharacterAnimationSet final : public Component {
public:
    // Template data.
    Handle<PlayerCharacter> _playerCharacter;
    Handle<PlayerWeaponKit> _playerWeaponKit;
    std::shared_ptr<PlayerAnimationSets> _playerAnimationSets;

    void OnWeaponsChanged();
    void SetActiveAnimSet(const AnimationSet& animationSet);
    /// The pairs in play now.
    const AnimationClipOverrides& ClipOverrides() const { return clipOverrides; }

private:
    void Wake() override;
    void OnDestroy() override;

    AnimationClipOverrides clipOverrides{0};
};

} // namespace kovar
