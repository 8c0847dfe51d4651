#pragma once

#include "engine/physics/collider_proxy.h"

#include <functional>

struct btDbvt;

namespace kovar {

class SlabRay;

/// Looks at a piece that a ray may hit, and returns how far along the ray the search must still go.
using PieceVisitor = std::function<float(const ConvexPiece& piece)>;

/// Bullet's tree of bounding boxes, over the pieces of the scenery. It answers in no particular order.
class SceneryTree {
public:
    SceneryTree();
    ~SceneryTree();

    /// The pieces must stay as they are until the proxy is removed.
    void Insert(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    /// Cheap unless much has been inserted since the last time.
    void Balance();

    void Collect(const Bounds& bounds, std::vector<const ConvexPiece*>& found) const;
    /// Returns what the visitor last did, or `reach`.
    float Trace(const SlabRay& ray, float reach, const PieceVisitor& visit) const;

private:
    std::unique_ptr<btDbvt> _tree;
    int _insertions = 0;
};

} // namespace kovar
