#include "engine/net/hitbox.h"

#include "engine/scene/per_engine.h"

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

struct Record {
    int Frame;
    Volume Shape;
};

/// A hitbox's records, oldest first, in one block of memory that the frames reuse: records leave at the front as new
/// ones come at the back, and the live ones move down only once the block is full and at least half of it has left.
/// A steady frame allocates nothing.
class FrameRecords {
public:
    std::span<const Record> All() const { return std::span(_records).subspan(_oldest); }
    bool IsEmpty() const { return _oldest == _records.size(); }
    const Record& Oldest() const { return _records[_oldest]; }
    const Record& Newest() const { return _records.back(); }

    void Add(const Record& record) {
        if (_records.size() == _records.capacity() && _oldest > 0 && _oldest * 2 >= _records.size()) {
            _records.erase(_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(_oldest));
            _oldest = 0;
        }
        _records.push_back(record);
    }
    void DropOldest() { ++_oldest; }
    void Clear() {
        _records.clear();
        _oldest = 0;
    }

private:
    std::vector<Record> _records;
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
Volume VolumeAt(std::span<const Record> records, int frame) {
    const auto after = std::ranges::lower_bound(records, frame, {}, &Record::Frame);
    if (after == records.end()) {
        return records.back().Shape;
    }
    if (after->Frame == frame || after == records.begin()) {
        return after->Shape;
    }
    const Record& before = *std::prev(after);
    Volume volume = before.Shape;
    if (after->Shape.Exists) {
        const float along = static_cast<float>(frame - before.Frame) / static_cast<float>(after->Frame - before.Frame);
        volume.Center = Lerp(volume.Center, after->Shape.Center, along);
        volume.Rotation = Slerp(volume.Rotation, after->Shape.Rotation, along);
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
    struct Track {
        Handle<Hitbox> Source;
        FrameRecords Records;
    };

    std::vector<Track> Tracks;
    /// Set while the records reach back to the body's own beginning.
    std::optional<int> FirstFrame;
};

HitboxBody::HitboxBody() = default;

HitboxBody::~HitboxBody() = default;

void HitboxBody::OnEnable() {
    _history = std::make_unique<History>();
    for (const Handle<Hitbox>& hitbox : Object().GetComponentsInChildren<Hitbox>(Search::IncludeInactive)) {
        _history->Tracks.push_back({hitbox});
    }
    enabledBodies->push_back(this);
}

void HitboxBody::OnDisable() {
    std::erase(*enabledBodies, this);
}

void HitboxBody::RecordAll(int frame, int framesToKeep) {
    for (const HitboxBody* body : *enabledBodies) {
        History& history = *body->_history;
        for (auto& [source, records] : history.Tracks) {
            if (records.IsEmpty() || frame <= records.Newest().Frame) { // the second: it has outlived a restart
                records.Clear();
                history.FirstFrame = frame;
            }
            records.Add({frame, VolumeOf(source.Get())});
            while (records.Oldest().Frame < frame - framesToKeep) {
                records.DropOldest();
                history.FirstFrame.reset();
            }
        }
    }
}

std::vector<HitboxHit> RaycastHitboxes(const Ray& ray, int frame) {
    std::vector<HitboxHit> hits;
    const Ray unit{ray.Origin, Normalized(ray.Direction)};
    if (!IsFinite(unit.Origin) || !IsFinite(unit.Direction) || unit.Direction == Vec3()) {
        return hits;
    }
    for (HitboxBody* body : *enabledBodies) {
        const HitboxBody::History& history = *body->_history;
        for (const auto& [source, records] : history.Tracks) {
            if (!source || records.IsEmpty() || frame < history.FirstFrame.value_or(frame)) {
                continue;
            }
            const Volume volume = VolumeAt(records.All(), frame);
            if (const std::optional<float> distance = volume.Exists ? Intersect(unit, volume) : std::nullopt) {
                hits.push_back({*distance, source, body});
            }
        }
    }
    std::ranges::stable_sort(hits, {}, &HitboxHit::Distance);
    return hits;
}

} // namespace kovar::net
