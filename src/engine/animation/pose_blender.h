#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/core/handle.h"

namespace kovar {

/// Blends clips, layer upon layer, and writes the result to a tree of objects.
///
/// A channel is one value of one object that some clip has driven. What the clips of a layer leave undriven shows the
/// layers below, and at the bottom the rest pose: the value that the channel had when it was first met.
class PoseBlender {
public:
    /// How the clips of a layer act. `Mask` names the objects that they may drive, each with all below it; empty is
    /// all.
    struct LayerRules {
        std::span<const std::string> Mask;
        /// Adds each clip's difference from its own first moment, instead of replacing.
        bool Additive = false;
    };

    /// `root` must outlive the blender.
    explicit PoseBlender(SceneObject& root) : _root(root) {}

    /// Adds a clip to the layer under way, whose weights must not sum to more than 1. A `layer` keeps its rules.
    void AddClip(const SharedClip& clip, float time, float weight, size_t layer, const LayerRules& rules);
    void EndLayer(const LayerRules& rules);
    /// Writes the pose, and starts the next from rest.
    void Apply();

private:
    struct Channel {
        Handle<SceneObject> Object;
        TrackKind Kind;
        const AnimatedNumber* Number;
        Vec4 Rest;
        Vec4 Pose;
        Vec4 Sum{0};
        float Weight = 0;
    };

    struct BoundTrack {
        const ClipTrack* Track;
        size_t ChannelIndex;
    };

    struct BoundClip {
        SharedClip Clip;
        size_t LayerIndex;
        std::vector<BoundTrack> Tracks;
    };

    const BoundClip& Bind(const SharedClip& clip, size_t layer, std::span<const std::string> mask);
    size_t ChannelOf(SceneObject& object, const ClipTrack& track);

    SceneObject& _root;
    std::vector<Channel> _channels;
    std::vector<BoundClip> _clips;
};

} // namespace kovar
