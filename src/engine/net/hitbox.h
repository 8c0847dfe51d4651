#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace kovar::net {

class HitboxBody;

enum class HitboxShape { Box, Sphere, Capsule };

/// A shape that RaycastHitboxes can hit, at or below a HitboxBody. It follows its object's pose and scale, and its
/// fields may change at any time. A capsule stands along the object's Y axis.
class Hitbox final : public Component {
public:
    HitboxShape Shape = HitboxShape::Box;
    Vec3 Center;
    /// Of a box.
    Vec3 Size{1};
    /// Of a sphere or a capsule.
    float Radius = 0.5f;
    /// Of a capsule, from tip to tip.
    float Height = 2;
};

struct HitboxHit {
    /// 0 if the ray starts inside.
    float Distance = 0;
    Handle<net::Hitbox> Hitbox;
    Handle<HitboxBody> Body;
};

/// Remembers where the hitboxes below it were in each recent server frame. While it is disabled nothing hits them.
/// It looks for its hitboxes each time it is enabled.
class HitboxBody final : public Component {
public:
    HitboxBody();
    ~HitboxBody() override;

    /// For the network layer: notes where the hitboxes of every enabled body are now.
    static void RecordAll(int frame, int framesToKeep);
    /// Forgets where its hitboxes were, as a body that moves in one jump must: until the next record nothing hits it,
    /// and after it nothing in an earlier frame.
    void ForgetHistory();

private:
    friend void RaycastHitboxes(const Ray& ray, int frame, std::vector<HitboxHit>& into);
    class History;

    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<History> _history;
};

/// Every hitbox on the ray as things stood at the end of a server frame, nearest first. It works on clients too. A
/// frame beyond either end of the history counts as that end, but a body is not hit before its own time.
std::vector<HitboxHit> RaycastHitboxes(const Ray& ray, int frame);
/// The same into `into`, whose memory is kept.
void RaycastHitboxes(const Ray& ray, int frame, std::vector<HitboxHit>& into);

} // namespace kovar::net
