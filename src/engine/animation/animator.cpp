/*
 * Turns a controller's parameters into a pose, one Advance at a time. An update first takes due
 * transitions, then moves the playing states on, which feeds weighted clips to the blender and
 * gathers events; only then are the objects posed, the IK pass run and the events raised. _layers
 * runs parallel to Controller->Layers, and playing states point into the controller, so its layers
 * and states must not change once EnsureStarted has run.
 */
#include "engine/animation/animator.h"

#include "engine/core/borrowed_list.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace kovar {
namespace {

/// Clips with less of a share than this are not sampled.
constexpr float NegligibleWeight = 0.001f;

// The name is looked up only when the transition is taken, so an unknown one throws then and not
// at the start.
const AnimatorState& StateNamed(const AnimatorLayer& layer, const std::string& name) {
    const auto state = std::ranges::find(layer.States, name, &AnimatorState::Name);
    if (state == layer.States.end()) {
        throw std::invalid_argument("An animator transition leads to the unknown state '" + name + "'");
    }
    return *state;
}

} // namespace

std::span<const AnimatorParameter> Animator::Parameters() const {
    return Controller ? std::span(Controller->Parameters) : std::span<const AnimatorParameter>();
}

float Animator::GetFloat(AnimatorParameterId id) const {
    if (const ParameterValue* parameter = FindParameter(id)) {
        return parameter->Value;
    }
    // Before the start there are no values yet, so a read falls back to the controller's default
    // without having to start the animator.
    const auto declared = std::ranges::find(Parameters(), id.Hash, &AnimatorParameter::NameHash);
    return declared == Parameters().end() ? 0 : declared->Default;
}

void Animator::SetFloat(AnimatorParameterId id, float value) {
    EnsureStarted();
    if (ParameterValue* parameter = FindParameter(id); parameter && std::isfinite(value)) {
        parameter->Value = value;
    }
}

void Animator::SetFloat(AnimatorParameterId id, float value, float dampTime, float deltaTime) {
    // The remaining distance shrinks by the same factor however the time is cut into frames. From
    // 0 towards 10, with deltaTime equal to dampTime, e^-1 = 0.37 of the way is left and the
    // result is 6.3.
    SetFloat(id, dampTime > 0 ? Lerp(value, GetFloat(id), std::exp(-deltaTime / dampTime)) : value);
}

void Animator::SetLayerWeight(size_t layer, float weight) {
    EnsureStarted();
    if (layer < _layers.size()) {
        _layers[layer].Weight = Clamp01(weight);
    }
}

AnimatorStateInfo Animator::CurrentState(size_t layer) const {
    if (layer >= _layers.size()) {
        return {};
    }
    const PlayingState& current = _layers[layer].States.back();
    return {current.State->Name, static_cast<float>(current.Phase)};
}

std::vector<SharedClip> Animator::BaseClips() const {
    std::vector<SharedClip> clips;
    if (!Controller) {
        return clips;
    }
    for (const AnimatorLayer& layer : Controller->Layers) {
        for (const AnimatorState& state : layer.States) {
            for (const BlendPoint& point : state.Clips) {
                if (std::ranges::find(clips, point.Clip) == clips.end()) {
                    clips.push_back(point.Clip);
                }
            }
        }
    }
    return clips;
}

void Animator::OverrideClip(std::string_view baseName, SharedClip replacement) {
    // The old entry goes first, so null just removes it and a repeated call replaces it. Entries
    // are keyed by the base clip's address, so several base clips of one name all get the
    // replacement.
    std::erase_if(_overrides, [&](const auto& entry) { return entry.first->Name() == baseName; });
    for (const SharedClip& base : BaseClips()) {
        if (replacement && base->Name() == baseName) {
            _overrides.emplace_back(base.get(), replacement);
        }
    }
}

void Animator::Advance(float seconds) {
    EnsureStarted();
    TakeTransitions();

    BorrowedList<ClipEvent> events; // a handler of an event may advance an animator
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        AdvanceLayer(layer, seconds, *events);
    }
    if (_blender) {
        _blender->Apply();
        IkGoal leftHand;
        IkPass.RaiseGuarded(leftHand);
        SolveTwoBoneIk(LeftArm, leftHand);
    }
    for (const ClipEvent& event : *events) {
        ClipEventReached.RaiseGuarded(event);
    }
}

void Animator::OnEnable() {
    EnsureStarted();
    RestartLayers();
    Engine::Current().On(FramePhase::Animation).Subscribe(this, [this] { Advance(Time::Delta()); });
}

void Animator::OnDisable() {
    Engine::Current().On(FramePhase::Animation).Unsubscribe(this);
}

// Not in Wake: components that wake earlier already set parameters.
void Animator::EnsureStarted() {
    // Without a controller _started stays false, so the start is tried again at the next call.
    if (_started || !Controller) {
        return;
    }
    _started = true;
    for (const AnimatorParameter& parameter : Controller->Parameters) {
        _parameters.push_back({parameter.Name, parameter.Default, parameter.Kind == AnimatorParameter::Type::Trigger});
    }
    for (const AnimatorLayer& layer : Controller->Layers) {
        // One state that is fully in, since Fade defaults to 1. Calls of States.back() rely on the
        // list never being empty.
        _layers.push_back({{{&layer.States.at(0)}}, layer.Weight});
    }
    if (!Platform::Current().IsHeadless) {
        _blender.emplace(Object());
    }
}

void Animator::RestartLayers() {
    for (size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].States = {{&Controller->Layers[i].States.front()}};
    }
}

const Animator::ParameterValue* Animator::FindParameter(AnimatorParameterId id) const {
    const auto found = std::ranges::find(_parameters, id, &ParameterValue::Id);
    return found == _parameters.end() ? nullptr : &*found;
}

Animator::ParameterValue* Animator::FindParameter(AnimatorParameterId id) {
    return const_cast<ParameterValue*>(std::as_const(*this).FindParameter(id));
}

const SharedClip& Animator::Overridden(const SharedClip& clip) const {
    for (const auto& [base, replacement] : _overrides) {
        if (base == clip.get()) {
            return replacement;
        }
    }
    return clip;
}

void Animator::TakeTransitions() {
    bool anyTaken = false;
    for (size_t i = 0; i < _layers.size(); ++i) {
        // `|=` does not cut short, so a later layer is asked even when an earlier one has moved.
        anyTaken |= TakeTransition(Controller->Layers[i], _layers[i]);
    }
    // Only now, so that one trigger can move several layers.
    for (ParameterValue& parameter : _parameters) {
        // The mark lasts one update. A trigger that no taken transition used is kept if some layer
        // did move, and can still fire in the next update.
        const bool used = std::exchange(parameter.Used, false);
        if (parameter.IsTrigger && (used || !anyTaken)) {
            parameter.Value = 0;
        }
    }
}

bool Animator::TakeTransition(const AnimatorLayer& layer, PlayingLayer& playing) {
    // Judged by the newest state, so a fade can be interrupted; the states under it stay in the
    // list and go on fading.
    const auto transition = std::ranges::find_if(
        layer.Transitions, [&](const AnimatorTransition& each) { return IsDue(each, playing.States.back()); });
    if (transition == layer.Transitions.end()) {
        return false;
    }
    for (const AnimatorCondition& condition : transition->When) {
        if (ParameterValue* parameter = FindParameter(condition.Parameter)) {
            parameter->Used = true;
        }
    }
    // Starts at phase 0 and unseen. With FadeSeconds 0, AdvanceState sets Fade to 1 in this same
    // update and the older states are dropped.
    playing.States.push_back({&StateNamed(layer, transition->To), 0, transition->FadeSeconds, 0});
    return true;
}

bool Animator::IsDue(const AnimatorTransition& transition, const PlayingState& current) const {
    const auto isTrigger = [this](const AnimatorCondition& condition) {
        const ParameterValue* parameter = FindParameter(condition.Parameter);
        return parameter && parameter->IsTrigger;
    };
    const std::string& name = current.State->Name;
    // A flag that stays set would otherwise let a transition from any state enter its own state
    // anew in each update. A trigger is cleared by its use, so it restarts the state once.
    const bool leadsFromHere = transition.From.empty()
                                   ? transition.To != name || std::ranges::any_of(transition.When, isTrigger)
                                   : transition.From == name;
    return leadsFromHere && current.Phase >= transition.ExitTime &&
           std::ranges::all_of(transition.When, [this](const AnimatorCondition& each) { return Holds(each); });
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const float value = GetFloat(condition.Parameter);
    switch (condition.Comparison) {
    case AnimatorCondition::Test::IsSet: return value != 0;
    case AnimatorCondition::Test::IsClear: return value == 0;
    case AnimatorCondition::Test::Above: return value > condition.Threshold;
    case AnimatorCondition::Test::Below: break;
    }
    return value < condition.Threshold;
}

void Animator::AdvanceLayer(size_t index, float seconds, std::vector<ClipEvent>& events) {
    const AnimatorLayer& layer = Controller->Layers[index];
    const PoseBlender::LayerRules rules{layer.Mask, layer.Additive};
    std::vector<PlayingState>& states = _layers[index].States;

    // Newest first: each state takes its share of what the newer ones have left.
    float left = _layers[index].Weight;
    // With weight 1 and Fades of 0.5, 0.5 and 1, newest first, the shares are 0.5, 0.25 and 0.25:
    // a Fade of 1 takes all that is left.
    for (auto playing = states.rbegin(); playing != states.rend(); ++playing) {
        // Must come first: it sets the Phase and Fade read below and refills _clipWeights for this
        // state. Only the newest state gets to report events.
        AdvanceState(*playing, seconds, playing == states.rbegin() ? &events : nullptr);
        const float share = left * Eased(Ease::InOutSine, playing->Fade);
        left -= share;
        // A state without clips adds nothing here, yet its share is gone from `left`, which lets
        // the layers below show through.
        for (size_t i = 0; _blender && i < _clipWeights.size(); ++i) {
            if (const float weight = share * _clipWeights[i]; weight > NegligibleWeight) {
                const SharedClip& clip = Overridden(playing->State->Clips[i].Clip);
                _blender->AddClip(clip, clip->TimeAt(playing->Phase), weight, index, rules);
            }
        }
        if (playing->Fade == 1) {
            // base() - 1 points at this same state, so all older ones go. The break is needed, as
            // the erase invalidates the reverse iterators.
            states.erase(states.begin(), playing.base() - 1);
            break;
        }
    }
    if (_blender) {
        _blender->EndLayer(rules);
    }
}

void Animator::AdvanceState(PlayingState& playing, float seconds, std::vector<ClipEvent>* events) {
    const AnimatorState& state = *playing.State;
    const Vec2 at(state.BlendX ? GetFloat(*state.BlendX) : 0, state.BlendY ? GetFloat(*state.BlendY) : 0);
    ComputeBlendWeights(state.Clips, at, _clipWeights);

    // Blending rates and not lengths keeps a trace of a long idle from slowing a run.
    float rate = state.Clips.empty() ? 1 : 0;
    // With 0.1 of a 10 s idle and 0.9 of a 0.5 s run the rate is 0.01 + 1.8 = 1.81 lengths a
    // second; the mean length of 1.45 s would give 0.69. A state without clips has rate 1, so at
    // speed 1 its phase counts seconds.
    for (size_t i = 0; i < state.Clips.size(); ++i) {
        rate += _clipWeights[i] > 0 ? _clipWeights[i] / Overridden(state.Clips[i].Clip)->Length() : 0;
    }
    const float speed = state.Speed * (state.SpeedParameter ? GetFloat(*state.SpeedParameter) : 1);
    const double from = playing.Phase;
    // Never goes back, even at a negative speed, so CollectEvents gets a `from` that is not past
    // its `to`.
    playing.Phase += std::max(0.0f, seconds * speed * rate);
    playing.Fade = playing.FadeSeconds > 0 ? Clamp01(playing.Fade + seconds / playing.FadeSeconds) : 1;

    // Of a blend only the leading clip is heard, or each step would sound twice.
    if (events && !state.Clips.empty()) {
        const auto leading = std::ranges::max_element(_clipWeights) - _clipWeights.begin();
        Overridden(state.Clips[leading].Clip)->CollectEvents(from, playing.Phase, *events);
    }
}

} // namespace kovar
