#pragma once

#include "engine/physics/collider_proxy.h"

#include <functional>

struct btDbvt;
struct btDbvtNode;

namespace kovar {

class SlabRay;

/// Looks at a piece that a ray may hit, and returns how far along the ray the search must still go.
using PieceVisitor = std::function<float(const ConvexPiece& piece)>;

/// Bullet's tree of bounding boxes, over the pieces of the scenery. It answers in no particular order.
///
/// Bullet keeps the tree balanced as pieces come and go. Questions walk a copy of it laid out flat, each subtree in one
/// run of an array, so that a walk reads a few neighbouring cache lines and not nodes scattered over the heap.
class SceneryTree {
public:
    SceneryTree();
    ~SceneryTree();

    /// The pieces must stay as they are until the proxy is removed.
    void Insert(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    /// Makes the tree ready for questions after pieces have come or gone. Cheap unless much has been inserted since
    /// the last time.
    void Balance();

    void Collect(const Bounds& bounds, std::vector<const ConvexPiece*>& found) const;
    /// Returns what the visitor last did, or `reach`.
    float Trace(const SlabRay& ray, float reach, const PieceVisitor& visit) const;

private:
    /// A box of Bullet's tree. Its first child, if it has any, comes right after it.
    struct Node {
        Bounds Box;
        /// Where the next subtree begins; the node is a leaf if that is right after it.
        std::uint32_t End = 0;
        /// Of a leaf, where its piece is in _pieces; of any other node, where its second child is.
        std::uint32_t Link = 0;
    };

    void Flatten();
    void Append(const btDbvtNode& node);
    float TraceFrom(std::uint32_t index, const SlabRay& ray, float reach, const PieceVisitor& visit) const;

    std::unique_ptr<btDbvt> _tree;
    int _insertions = 0;
    bool _isFlat = true;
    std::vector<Node> _nodes;
    std::vector<const ConvexPiece*> _pieces;
};

} // namespace kovar
