#pragma once

#include "engine/animation/animation_clip.h"

#include <cstdint>
#include <optional>

namespace kovar {

/// Names an animator parameter, by its name or by the hash of it.
struct AnimatorParameterId {
    constexpr AnimatorParameterId(int hash) : Hash(hash) {}
    constexpr AnimatorParameterId(std::string_view name) {
        std::uint32_t hash = 2166136261u; // FNV-1a
        for (const char c : name) {
            hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
        }
        Hash = static_cast<int>(hash);
    }
    constexpr AnimatorParameterId(const char* name) : AnimatorParameterId(std::string_view(name)) {}
    AnimatorParameterId(const std::string& name) : AnimatorParameterId(std::string_view(name)) {}

    bool operator==(const AnimatorParameterId&) const = default;

    int Hash = 0;
};

struct AnimatorParameter {
    enum class Type { Float, Integer, Bool, Trigger };

    std::string Name;
    Type Kind = Type::Float;
    float Default = 0;

    int NameHash() const { return AnimatorParameterId(Name).Hash; }
};

/// `{"Crouch"}` holds while that flag or trigger is set; `{"Speed", Above, 0.1f}` compares.
struct AnimatorCondition {
    enum class Test { IsSet, IsClear, Above, Below };

    AnimatorParameterId Parameter;
    Test Comparison = Test::IsSet;
    float Threshold = 0;
};

struct BlendPoint {
    SharedClip Clip;
    /// The values of the state's BlendX and BlendY at which this clip plays alone.
    Vec2 At{};
};

/// Plays nothing (the layers below show), one clip, or a blend of clips along one or two parameters. Blended clips run
/// in step, so let their feet fall at the same fractions of their lengths.
struct AnimatorState {
    std::string Name;
    std::vector<BlendPoint> Clips{};
    std::optional<AnimatorParameterId> BlendX{};
    std::optional<AnimatorParameterId> BlendY{};
    float Speed = 1;
    /// Multiplies Speed.
    std::optional<AnimatorParameterId> SpeedParameter{};
};

/// Taken when all of its conditions hold, even during another's fade.
struct AnimatorTransition {
    /// Empty for any state. Only a trigger leads from any state to the one that is already playing.
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> When{};
    float FadeSeconds = 0.15f;
    /// How many times its length `From` must have played first.
    float ExitTime = 0;
};

struct AnimatorLayer {
    /// It starts in the first.
    std::vector<AnimatorState> States;
    /// The first that holds is taken; one a frame.
    std::vector<AnimatorTransition> Transitions{};
    /// The objects that it drives, each with all below it. Empty for all.
    std::vector<std::string> Mask{};
    /// Adds each clip's difference from its own first moment to the layers below, instead of replacing them.
    bool Additive = false;
    float Weight = 1;
};

/// The state machines of an Animator: plain data, shared by all that use it. Later layers lie over earlier ones.
struct AnimatorController {
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;
};

/// Each point's share, summing to 1, of the blend at `at`. Along a line it is linear between neighbours.
void ComputeBlendWeights(std::span<const BlendPoint> points, Vec2 at, std::vector<float>& weights);

} // namespace kovar
