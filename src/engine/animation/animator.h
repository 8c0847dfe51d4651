#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_event_source.h"
#include "engine/animation/pose_blender.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/scene/component.h"

namespace kovar {

struct AnimatorStateInfo {
    std::string_view Name;
    /// How many times its length the state has played; it passes 1 also if the clip does not loop.
    float NormalizedTime = 0;
};

/// Runs a controller's state machines and poses the objects below it, between Update and LateUpdate.
///
/// In a headless process states change and events are raised, but nothing is posed. Without a controller it does
/// nothing. Enabling it restarts every layer; parameters keep their values.
class Animator : public Component, public ClipEventSource {
public:
    /// Not to be changed once anything has used the animator.
    std::shared_ptr<const AnimatorController> Controller;
    IkLimb LeftArm;

    /// Raised after each pose. A handler may adjust the pose, and fills in where the left hand goes in this frame.
    Event<IkGoal&> IkPass;

    // A parameter that the controller lacks reads as 0 and ignores writes.

    std::span<const AnimatorParameter> Parameters() const;
    float GetFloat(AnimatorParameterId id) const;
    bool GetBool(AnimatorParameterId id) const { return GetFloat(id) != 0; }
    void SetFloat(AnimatorParameterId id, float value);
    /// Moves towards `value` as `deltaTime` passes, covering about two thirds of the way in `dampTime`.
    void SetFloat(AnimatorParameterId id, float value, float dampTime, float deltaTime);
    void SetInteger(AnimatorParameterId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetBool(AnimatorParameterId id, bool value) { SetFloat(id, value ? 1 : 0); }
    /// Stays set until a transition uses it, or until an update in which no layer has a transition to take: a trigger
    /// that came at the wrong moment never fires later.
    void SetTrigger(AnimatorParameterId id) { SetFloat(id, 1); }

    void SetLayerWeight(size_t layer, float weight);
    /// During a fade, the state that is fading in. Empty for a layer that does not exist.
    AnimatorStateInfo CurrentState(size_t layer) const;

    /// The controller's own clips, each once.
    std::vector<SharedClip> BaseClips() const;
    /// Plays `replacement` wherever the controller has a clip of that name; null brings the original back.
    void OverrideClip(std::string_view baseName, SharedClip replacement);

    /// One update of `seconds`. The frame loop calls it; so may a tool that wants a certain moment.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        AnimatorParameterId Id;
        float Value;
        bool IsTrigger;
        bool Used = false;
    };

    struct PlayingState {
        const AnimatorState* State;
        double Phase = 0;
        float FadeSeconds = 0;
        /// 0..1: how far it has faded in over those before it.
        float Fade = 1;
    };

    struct PlayingLayer {
        /// Oldest first; the last is the current one.
        std::vector<PlayingState> States;
        float Weight;
    };

    void EnsureStarted();
    void RestartLayers();
    const ParameterValue* FindParameter(AnimatorParameterId id) const;
    ParameterValue* FindParameter(AnimatorParameterId id);
    const SharedClip& Overridden(const SharedClip& clip) const;

    void TakeTransitions();
    bool TakeTransition(const AnimatorLayer& layer, PlayingLayer& playing);
    bool IsDue(const AnimatorTransition& transition, const PlayingState& current) const;
    bool Holds(const AnimatorCondition& condition) const;

    void AdvanceLayer(size_t index, float seconds, std::vector<ClipEvent>& events);
    void AdvanceState(PlayingState& playing, float seconds, std::vector<ClipEvent>* events);

    std::vector<ParameterValue> _parameters;
    std::vector<PlayingLayer> _layers;
    std::vector<std::pair<const AnimationClip*, SharedClip>> _overrides;
    /// Of the clips of the state that was advanced last.
    std::vector<float> _clipWeights;
    /// Empty in a headless process.
    std::optional<PoseBlender> _blender;
    bool _started = false;
};

} // namespace kovar
