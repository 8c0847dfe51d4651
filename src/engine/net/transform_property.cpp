/*
 * Carries an object's local pose over the network and smooths how it is drawn. Where the object is
 * simulated, Capture samples it each tick; elsewhere Read stores the received pose, EndSnapshot
 * adds it to the timeline and Present places the object. Drawn blends between samples for the
 * picture alone and moves nothing. The timeline is numbered by tick in the first case and by
 * server frame in the second.
 */
#include "engine/net/transform_property.h"

#include "engine/net/entity_state.h"
#include "engine/net/wire_values.h"
#include "engine/scene/scene_object.h"

namespace kovar::net {
namespace {

// The update chooser budgets with this, so it must match what Write puts out.
constexpr int PoseBits = 7 * 32;
constexpr float Tolerance = 1e-4f;
/// A longer step between two samples is a teleport, and is drawn as one.
constexpr float LongestDrawnStep = 4;
/// A larger correction would be seen sliding through walls.
constexpr float LargestHiddenCorrection = 2;
/// Frames for which a proxy is drawn moving on when its packets are late.
constexpr double LongestExtrapolation = 2;

template <class T>
bool IsNear(const T& a, const T& b, float tolerance) {
    for (int i = 0; i < T::length(); ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

NetPose Blend(const Timeline<NetPose>::Stretch& stretch, float longestStep) {
    const NetPose& from = stretch.From.Value;
    const NetPose& to = stretch.To.Value;
    // Along is not used for a teleport: the later pose shows at once, with nothing drawn in
    // between.
    if (glm::distance(from.Position, to.Position) > longestStep) {
        return to;
    }
    return {LerpUnclamped(from.Position, to.Position, stretch.Along), Slerp(from.Rotation, to.Rotation, stretch.Along)};
}

} // namespace

TransformProperty::TransformProperty(PropertyGroup* group, const char* name, PropertyOptions options)
    : Property(group, name, options) {}

void TransformProperty::Bind(SceneObject& object) {
    _object = object;
}

std::optional<NetPose> TransformProperty::Drawn(double tick, double frame) const {
    if (!_object || _timeline.IsEmpty()) {
        return std::nullopt;
    }
    const bool isSimulatedHere = Owner().IsOwner() || Owner().HasControl();
    return Blend(isSimulatedHere ? _timeline.Around(tick) : _timeline.Around(frame, LongestExtrapolation),
                 LongestDrawnStep);
}

void TransformProperty::HideCorrection(Vec3 shift, int frames) {
    // The lag offsets only the drawn position. After a shift of 0.5 over 5 frames it starts at
    // -0.5, and Capture shrinks it by 4/5, 3/4, 2/3, 1/2 and 0: -0.4, -0.3, -0.2, -0.1, 0. A new
    // correction adds to what remains; if the sum is too long, the next Capture drops it whole.
    _lag -= shift;
    _lagTicksLeft = glm::length(_lag) <= LargestHiddenCorrection ? frames : 0;
}

void TransformProperty::ForgetTimeline() {
    // Ticks and frames count separately, and the timeline ignores numbers that are not newer, so
    // old samples could block new ones after a change of control.
    _timeline.Clear();
    _lag = {};
}

std::string TransformProperty::WireFormat() const {
    return "transform";
}

int TransformProperty::Bits() const {
    return PoseBits;
}

void TransformProperty::Write(BitWriter& writer, int /*frame*/) const {
    const NetPose pose = _pose.value_or(NetPose());
    WriteVector(writer, pose.Position);
    WriteRotation(writer, pose.Rotation);
}

void TransformProperty::Read(BitReader& reader, int /*frame*/) {
    // Braces evaluate from left to right, which keeps the order of Write: position, then rotation.
    const NetPose pose{ReadVector(reader), ReadRotation(reader)};
    if (!_pose || _pose->Position != pose.Position || _pose->Rotation != pose.Rotation) {
        MarkChanged();
    }
    _pose = pose;
    if (!Options().Interpolated) {
        Place(pose);
    }
}

void TransformProperty::EndSnapshot(int frame) {
    // Added even if the pose is unchanged, so a later move is not blended across the whole time at
    // rest. Under local control, Capture fills the timeline instead.
    if (_pose && !Owner().HasControl()) {
        _timeline.Add(frame, *_pose);
    }
}

void TransformProperty::Present(double frame) {
    // Also when nothing has arrived: whatever else moves a proxy, the owner's pose is the one that stays.
    if (Options().Interpolated && !_timeline.IsEmpty()) {
        Place(Blend(_timeline.Around(frame), Options().SnapMagnitude));
    } else if (_pose) {
        Place(*_pose);
    }
}

void TransformProperty::Capture(int tick) {
    if (!_object) {
        return;
    }
    const NetPose pose{_object->LocalPosition(), _object->LocalRotation()};
    // Compared with the last pose taken over, not the last tick's, so slow drift adds up: at
    // 0.00004 a tick, the third tick passes the tolerance.
    if (!_pose || !IsNear(_pose->Position, pose.Position, Options().Strict ? 0 : Tolerance) ||
        !IsNear(_pose->Rotation, pose.Rotation, Tolerance)) {
        _pose = pose;
        MarkChanged();
    }

    _lag = _lagTicksLeft > 0 ? _lag * (1 - 1 / static_cast<float>(_lagTicksLeft--)) : Vec3();
    _timeline.Add(tick, {pose.Position + _lag, pose.Rotation});
}

void TransformProperty::Place(const NetPose& pose) const {
    if (_object && (_object->LocalPosition() != pose.Position || _object->LocalRotation() != pose.Rotation)) {
        _object->SetLocalPosition(pose.Position);
        _object->SetLocalRotation(pose.Rotation);
    }
}

} // namespace kovar::net
