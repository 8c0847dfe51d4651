#pragma once

#include "engine/core/math.h"
#include "engine/net/property.h"
#include "engine/net/timeline.h"

#include <optional>

namespace kovar {
class SceneObject;
}

namespace kovar::net {

struct NetPose {
    Vec3 Position;
    Quat Rotation;
};

/// Carries the local pose of the object that each peer has bound to it: read on the owner at the end of each tick,
/// and written on the proxies. It also knows where that object should be drawn between ticks; see Entity::DrawnPose.
class TransformProperty final : public Property {
public:
    TransformProperty(PropertyGroup* group, const char* name, PropertyOptions options = {});

    void Bind(SceneObject& object);

    // The rest is for the network layer.

    /// `tick` and `frame` are the moment on display, by this peer's own ticks and by the server's frames.
    std::optional<NetPose> Drawn(double tick, double frame) const;
    /// A correction has just moved the object by `shift`: let the drawn pose follow over `frames` ticks.
    void HideCorrection(Vec3 shift, int frames);
    /// Control has changed hands, and with it the clock that the timeline goes by.
    void ForgetTimeline();

private:
    std::string WireFormat() const override;
    int Bits() const override;
    void Write(BitWriter& writer, int frame) const override;
    void Read(BitReader& reader, int frame) override;
    void EndSnapshot(int frame) override;
    void Present(double frame) override;
    bool Captures() const override { return true; }
    void Capture(int tick) override;

    void Place(const NetPose& pose) const;

    Handle<SceneObject> _object;
    std::optional<NetPose> _pose;
    Timeline<NetPose> _timeline;
    Vec3 _lag; // of the drawn position behind the corrected one
    int _lagTicksLeft = 0;
};

} // namespace kovar::net
