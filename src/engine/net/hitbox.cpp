#include "engine/net/hitbox.h"

#include "engine/core/stable_sort.h"
#include "engine/scene/per_engine.h"

#include <algorithm>
#include <optional>
#include <span>

namespace kovar::net {
namespace {

/// A hitbox in the world. A sphere is a capsule whose axis has no length.
struct Volume {
    Vec3 Center;
    Quat Rotation;
    /// Of a box; of a capsule, y is half its axis.
    Vec3 HalfSize;
    float Radius = 0;
    bool IsBox = false;
    bool Exists = false;
};

/// A body's history: the frames that it recorded, oldest first, and for each frame a row with the volume of each of
/// its hitboxes. Every hitbox of a body is recorded in the same frames, so one walk over a body reads its frames once
/// and writes one row. The frames reuse the same memory: rows leave at the front as new ones come at the back, and the
/// live ones move down only once the block is full and at least half of it has left. A steady frame allocates
/// nothing.
class FrameRows {
public:
    explicit FrameRows(std::size_t width) : _width(width) {}

    std::span<const int> Frames() const { return std::span(_frames).subspan(_oldest); }
    bool IsEmpty() const { return _oldest == _frames.size(); }
    int OldestFrame() const { return _frames[_oldest]; }
    int NewestFrame() const { return _frames.back(); }
    /// `row` counts from the oldest.
    const Volume& At(std::size_t row, std::size_t column) const { return _volumes[(_oldest + row) * _width + column]; }

    /// The new row, to be filled in.
    std::span<Volume> Add(int frame) {
        if (_frames.size() == _frames.capacity() && _oldest > 0 && _oldest * 2 >= _frames.size()) {
            _frames.erase(_frames.begin(), _frames.begin() + static_cast<std::ptrdiff_t>(_oldest));
            _volumes.erase(_volumes.begin(), _volumes.begin() + static_cast<std::ptrdiff_t>(_oldest * _width));
            _oldest = 0;
        }
        _frames.push_back(frame);
        _volumes.resize(_volumes.size() + _width);
        return std::span(_volumes).last(_width);
    }
    void DropOldest() { ++_oldest; }
    void Clear() {
        _frames.clear();
        _volumes.clear();
        _oldest = 0;
    }

private:
    std::size_t _width;
    std::vector<int> _frames;
    std::vector<Volume> _volumes;
    std::size_t _oldest = 0;
};

const PerEngine<std::vector<HitboxBody*>> enabledBodies;

Volume VolumeOf(const Hitbox* hitbox) {
    if (!hitbox || !hitbox->IsActiveAndEnabled()) {
        return {};
    }
    const SceneObject& object = hitbox->Object();
    const Vec3 scale = glm::abs(object.Scale());
    Volume volume{.Center = object.TransformPoint(hitbox->Center), .Rotation = object.Rotation(), .Exists = true};
    if (hitbox->Shape == HitboxShape::Box) {
        volume.IsBox = true;
        volume.HalfSize = hitbox->Size * scale * 0.5f;
    } else if (hitbox->Shape == HitboxShape::Sphere) {
        volume.Radius = hitbox->Radius * std::max({scale.x, scale.y, scale.z});
    } else {
        volume.Radius = hitbox->Radius * std::max(scale.x, scale.z);
        volume.HalfSize.y = std::max(hitbox->Height * scale.y * 0.5f - volume.Radius, 0.0f);
    }
    return volume;
}

/// A client has no record of a frame whose packet was lost.
Volume VolumeAt(const FrameRows& rows, std::size_t column, int frame) {
    const std::span<const int> frames = rows.Frames();
    const auto after = static_cast<std::size_t>(std::ranges::lower_bound(frames, frame) - frames.begin());
    if (after == frames.size()) {
        return rows.At(after - 1, column);
    }
    if (frames[after] == frame || after == 0) {
        return rows.At(after, column);
    }
    Volume volume = rows.At(after - 1, column);
    const Volume& next = rows.At(after, column);
    if (next.Exists) {
        const float along =
            static_cast<float>(frame - frames[after - 1]) / static_cast<float>(frames[after] - frames[after - 1]);
        volume.Center = Lerp(volume.Center, next.Center, along);
        volume.Rotation = Slerp(volume.Rotation, next.Rotation, along);
    }
    return volume;
}

/// The distances along a ray between which it is inside something.
struct Interval {
    float Enter = 0;
    float Leave = std::numeric_limits<float>::infinity();

    static Interval Miss() { return {0, -1}; }
    bool IsHit() const { return Enter <= Leave; }
    Interval operator&(Interval other) const { return {std::max(Enter, other.Enter), std::min(Leave, other.Leave)}; }
};

Interval ThroughSlab(float origin, float direction, float halfWidth) {
    if (direction == 0) {
        return std::abs(origin) <= halfWidth ? Interval() : Interval::Miss();
    }
    const float first = (-halfWidth - origin) / direction;
    const float second = (halfWidth - origin) / direction;
    return Interval() & Interval{std::min(first, second), std::max(first, second)};
}

/// With y left out of both vectors, this is an endless cylinder.
Interval ThroughBall(Vec3 origin, Vec3 direction, float radius) {
    const float speedSquared = LengthSquared(direction);
    const float nearest = speedSquared > 0 ? -glm::dot(origin, direction) / speedSquared : 0;
    const float depthSquared = radius * radius - LengthSquared(origin + direction * nearest);
    if (depthSquared < 0) {
        return Interval::Miss();
    }
    if (speedSquared == 0) {
        return {};
    }
    const float half = std::sqrt(depthSquared / speedSquared);
    return Interval() & Interval{nearest - half, nearest + half};
}

std::optional<float> Intersect(const Ray& ray, const Volume& volume) {
    const Quat toLocal = glm::conjugate(volume.Rotation);
    const Vec3 origin = toLocal * (ray.Origin - volume.Center);
    const Vec3 direction = toLocal * ray.Direction;
    const auto slab = [&](int axis) { return ThroughSlab(origin[axis], direction[axis], volume.HalfSize[axis]); };

    std::optional<float> nearest;
    const auto consider = [&](Interval part) {
        if (part.IsHit()) {
            nearest = std::min(part.Enter, nearest.value_or(part.Enter));
        }
    };
    if (volume.IsBox) {
        consider(slab(0) & slab(1) & slab(2));
    } else {
        constexpr Vec3 flat{1, 0, 1};
        consider(ThroughBall(origin * flat, direction * flat, volume.Radius) & slab(1));
        consider(ThroughBall(origin - volume.HalfSize, direction, volume.Radius));
        consider(ThroughBall(origin + volume.HalfSize, direction, volume.Radius));
    }
    return nearest;
}

} // namespace

class HitboxBody::History {
public:
    explicit History(std::vector<Handle<Hitbox>> sources) : Sources(std::move(sources)), Rows(Sources.size()) {}

    std::vector<Handle<Hitbox>> Sources;
    /// A column for each source.
    FrameRows Rows;
    /// Set while the records reach back to the body's own beginning.
    std::optional<int> FirstFrame;
};

HitboxBody::HitboxBody() = default;

HitboxBody::~HitboxBody() = default;

void HitboxBody::OnEnable() {
    _history = std::make_unique<History>(Object().GetComponentsInChildren<Hitbox>(Search::IncludeInactive));
    enabledBodies->push_back(this);
}

void HitboxBody::OnDisable() {
    std::erase(*enabledBodies, this);
}

void HitboxBody::ForgetHistory() {
    if (_history) {
        _history->Rows.Clear();
        _history->FirstFrame.reset();
    }
}

void HitboxBody::RecordAll(int frame, int framesToKeep) {
    for (const HitboxBody* body : *enabledBodies) {
        History& history = *body->_history;
        FrameRows& rows = history.Rows;
        if (rows.IsEmpty() || frame <= rows.NewestFrame()) { // the second: it has outlived a restart
            rows.Clear();
            history.FirstFrame = frame;
        }
        std::ranges::transform(history.Sources, rows.Add(frame).begin(),
                               [](const Handle<Hitbox>& source) { return VolumeOf(source.Get()); });
        while (rows.OldestFrame() < frame - framesToKeep) {
            rows.DropOldest();
            history.FirstFrame.reset();
        }
    }
}

std::vector<HitboxHit> RaycastHitboxes(const Ray& ray, int frame) {
    std::vector<HitboxHit> hits;
    RaycastHitboxes(ray, frame, hits);
    return hits;
}

void RaycastHitboxes(const Ray& ray, int frame, std::vector<HitboxHit>& into) {
    into.clear();
    const Ray unit{ray.Origin, Normalized(ray.Direction)};
    if (!IsFinite(unit.Origin) || !IsFinite(unit.Direction) || unit.Direction == Vec3()) {
        return;
    }
    for (HitboxBody* body : *enabledBodies) {
        const HitboxBody::History& history = *body->_history;
        if (history.Rows.IsEmpty() || frame < history.FirstFrame.value_or(frame)) {
            continue;
        }
        for (std::size_t column = 0; column < history.Sources.size(); ++column) {
            const Handle<Hitbox>& source = history.Sources[column];
            if (!source) {
                continue;
            }
            const Volume volume = VolumeAt(history.Rows, column, frame);
            if (const std::optional<float> distance = volume.Exists ? Intersect(unit, volume) : std::nullopt) {
                into.push_back({*distance, source, body});
            }
        }
    }
    StableSort(std::span(into), [](const HitboxHit& a, const HitboxHit& b) { return a.Distance < b.Distance; });
}

} // namespace kovar::net
