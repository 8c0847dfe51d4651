/*
 * Mixes weighted clip samples into one value per driven property, a channel, and writes the
 * results to the objects. The order matters: AddClip for the clips of a layer, EndLayer to lay
 * their sum over the pose so far, the same for the next layer up, and Apply once at the end. Sum
 * and Weight last for one layer, while Pose builds up from Rest until Apply.
 */
#include "engine/animation/pose_blender.h"

#include "engine/core/console.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace kovar {
namespace {

constexpr Vec4 NoTurn{0, 0, 0, 1};

Quat AsRotation(Vec4 value) {
    return glm::normalize(Quat(value.w, value.x, value.y, value.z));
}

Vec4 AsValue(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Depth first: of several objects with one name, the first found wins, and a child's whole subtree
// comes before its next sibling.
SceneObject* FindByName(SceneObject& object, std::string_view name) {
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = child->Name() == name ? child : FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

bool IsInMask(const SceneObject& object, const SceneObject& root, std::span<const std::string> mask) {
    // Climbs up to and including the root, so naming an object in the mask covers all below it.
    // `object` must be the root or lie under it.
    for (const SceneObject* node = &object; node != root.Parent(); node = node->Parent()) {
        if (std::ranges::find(mask, node->Name()) != mask.end()) {
            return true;
        }
    }
    return mask.empty();
}

Vec4 Read(SceneObject& object, const ClipTrack& track) {
    switch (track.Kind) {
    case TrackKind::Position: return {object.LocalPosition(), 0};
    case TrackKind::Rotation: return AsValue(object.LocalRotation());
    case TrackKind::Scale: return {object.LocalScale(), 0};
    case TrackKind::Number: break;
    }
    return {track.Number->Get(object), 0, 0, 0};
}

Vec4 SinceFirstKey(const ClipTrack& track, Vec4 value) {
    const Vec4 first = track.Keys.front().Value;
    // The turn is taken in the frame of the first key, which is why EndLayer multiplies it onto
    // the right of the pose.
    return track.Kind == TrackKind::Rotation ? AsValue(glm::conjugate(AsRotation(first)) * AsRotation(value))
                                             : value - first;
}

/// A rotation and its negative are the same, but their sum is not: takes the one that lies with `others`.
Vec4 Aligned(Vec4 rotation, Vec4 others) {
    return glm::dot(rotation, others) < 0 ? -rotation : rotation;
}

} // namespace

void PoseBlender::AddClip(const SharedClip& clip, float time, float weight, size_t layer, const LayerRules& rules) {
    for (const auto& [track, channelIndex] : Bind(clip, layer, rules.Mask).Tracks) {
        Channel& channel = _channels[channelIndex];
        Vec4 value = track->Sample(time);
        if (rules.Additive) {
            value = SinceFirstKey(*track, value);
        }
        if (channel.Kind == TrackKind::Rotation) {
            // Sampled rotations are not of unit length, which would distort their weights. For the
            // first clip Sum is zero, so its sign stays.
            value = Aligned(glm::normalize(value), channel.Sum);
        }
        channel.Sum += value * weight;
        channel.Weight += weight;
    }
}

void PoseBlender::EndLayer(const LayerRules& rules) {
    for (Channel& channel : _channels) {
        if (channel.Weight == 0) {
            continue;
        }
        // The part of the layer's weight that no clip claimed. A position of 10 below and a clip
        // at 20 with weight 0.25 give 5 + 10 * 0.75 = 12.5; an additive difference of 4 at that
        // weight gives 10 + 1 = 11.
        const float undriven = 1 - channel.Weight;
        if (channel.Kind == TrackKind::Rotation) {
            const Vec4 below = Aligned(rules.Additive ? NoTurn : channel.Pose, channel.Sum);
            const Quat blend = AsRotation(channel.Sum + below * undriven);
            channel.Pose = AsValue(rules.Additive ? AsRotation(channel.Pose) * blend : blend);
        } else {
            channel.Pose = channel.Sum + channel.Pose * (rules.Additive ? 1 : undriven);
        }
        channel.Sum = Vec4(0);
        channel.Weight = 0;
    }
}

void PoseBlender::Apply() {
    for (Channel& channel : _channels) {
        // Going back to Rest readies the channel for the next round. A property that no clip
        // drives any more is therefore written with its rest value.
        const Vec4 value = std::exchange(channel.Pose, channel.Rest);
        SceneObject* object = channel.Object.Get();
        if (!object) {
            continue;
        }
        switch (channel.Kind) {
        case TrackKind::Position: object->SetLocalPosition(Vec3(value)); break;
        case TrackKind::Rotation: object->SetLocalRotation({value.w, value.x, value.y, value.z}); break;
        case TrackKind::Scale: object->SetLocalScale(Vec3(value)); break;
        case TrackKind::Number: channel.Number->Set(*object, value.x); break;
        }
    }
}

const PoseBlender::BoundClip& PoseBlender::Bind(const SharedClip& clip, size_t layer,
                                                std::span<const std::string> mask) {
    // Names are resolved once per clip and layer, and the mask is not compared, so a layer must
    // keep its mask. An object added under a missing name later is not picked up.
    for (const BoundClip& bound : _clips) {
        if (bound.Clip == clip && bound.LayerIndex == layer) {
            return bound;
        }
    }
    BoundClip bound{clip, layer, {}};
    for (const ClipTrack& track : clip->Tracks()) {
        SceneObject* object = track.Target.empty() ? &_root : FindByName(_root, track.Target);
        if (!object) {
            Console::Warning("Clip '{}' drives '{}', which {} lacks", clip->Name(), track.Target, _root.Path());
        } else if (IsInMask(*object, _root, mask)) {
            bound.Tracks.push_back({&track, ChannelOf(*object, track)});
        }
    }
    return _clips.emplace_back(std::move(bound));
}

// Gives an index and not a reference, so that it stays right as more channels are appended.
size_t PoseBlender::ChannelOf(SceneObject& object, const ClipTrack& track) {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].Object == &object && _channels[i].Kind == track.Kind && _channels[i].Number == track.Number) {
            return i;
        }
    }
    // Read before this channel is first written, so Rest is the value the object had without the
    // clips.
    const Vec4 rest = Read(object, track);
    _channels.push_back({object, track.Kind, track.Number, rest, rest});
    return _channels.size() - 1;
}

} // namespace kovar
