/*
 * Keeps Bullet's tree for changes and a flat copy of it for questions. Insert and Remove touch
 * only Bullet's tree and mark the copy as stale, so Balance must run before the next Collect or
 * Trace, which assert this. Collect gathers the pieces whose boxes meet the given one; Trace
 * follows a ray and lets the visitor shorten it.
 */
#include "engine/physics/scenery_tree.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/slab_ray.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cassert>

namespace kovar {
namespace {

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBullet(bounds.Min), ToBullet(bounds.Max));
}

} // namespace

SceneryTree::SceneryTree() : _tree(std::make_unique<btDbvt>()) {}

SceneryTree::~SceneryTree() = default;

void SceneryTree::Insert(ColliderProxy& proxy) {
    for (ConvexPiece& piece : proxy.Pieces) {
        // The leaf points at the piece itself, so proxy.Pieces must not reallocate while the proxy
        // is in the tree.
        proxy.Leaves.push_back(_tree->insert(VolumeOf(piece.Extent), &piece));
        ++_insertions;
        _isFlat = false;
    }
}

void SceneryTree::Remove(ColliderProxy& proxy) {
    for (btDbvtNode* leaf : proxy.Leaves) {
        _tree->remove(leaf);
        _isFlat = false;
    }
    proxy.Leaves.clear();
}

void SceneryTree::Balance() {
    // Groups of this size are built bottom up, which is better and takes cubic time.
    constexpr int BottomUpLeaves = 32;
    // Rebuilds once the insertions exceed half the leaves: with 100 leaves, at the 51st. Removals
    // do not count.
    if (_insertions * 2 > _tree->m_leaves) {
        _tree->optimizeTopDown(BottomUpLeaves);
        _insertions = 0;
        _isFlat = false;
    }
    if (!_isFlat) {
        Flatten();
    }
}

void SceneryTree::Collect(const Bounds& bounds, std::vector<const ConvexPiece*>& found) const {
    assert(_isFlat);
    // Depth first, child 0 before child 1, as a walk of Bullet's tree would go.
    for (std::uint32_t i = 0; i < _nodes.size();) {
        const Node& node = _nodes[i];
        if (!node.Box.Intersects(bounds)) {
            // Jumps over the whole subtree, as nothing below can meet what the enclosing box
            // misses.
            i = node.End;
            continue;
        }
        if (node.End == i + 1) {
            found.push_back(_pieces[node.Link]);
        }
        ++i;
    }
}

float SceneryTree::Trace(const SlabRay& ray, float reach, const PieceVisitor& visit) const {
    assert(_isFlat);
    return _nodes.empty() ? reach : TraceFrom(0, ray, reach, visit);
}

void SceneryTree::Flatten() {
    _nodes.clear();
    _pieces.clear();
    if (_tree->m_root) {
        Append(*_tree->m_root);
    }
    _isFlat = true;
}

// Writes the node, then its subtrees. A root with two leaves becomes nodes 0, 1 and 2 with ends 3,
// 2 and 3, and the root's link is 2. Entries are reached by index because the recursion may
// reallocate _nodes.
void SceneryTree::Append(const btDbvtNode& node) {
    const auto index = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back({{FromBullet(node.volume.Mins()), FromBullet(node.volume.Maxs())}});
    if (node.isleaf()) {
        _nodes[index].Link = static_cast<std::uint32_t>(_pieces.size());
        _pieces.push_back(static_cast<const ConvexPiece*>(node.data));
    } else {
        Append(*node.childs[0]);
        _nodes[index].Link = static_cast<std::uint32_t>(_nodes.size());
        Append(*node.childs[1]);
    }
    _nodes[index].End = static_cast<std::uint32_t>(_nodes.size());
}

/// Unlike the tree's own ray test it goes near to far, so the first wall ends the search. The farther child is taken in
/// the same call, after all below the nearer one.
float SceneryTree::TraceFrom(std::uint32_t index, const SlabRay& ray, float reach, const PieceVisitor& visit) const {
    // The box of the node at `index` was tested by the caller, except the root's, which is not
    // tested at all.
    for (;;) {
        const Node& node = _nodes[index];
        if (node.End == index + 1) {
            return visit(*_pieces[node.Link]);
        }
        const Node& first = _nodes[index + 1];
        const Node& second = _nodes[node.Link];
        const float enterFirst = ray.Enter(first.Box.Min, first.Box.Max);
        const float enterSecond = ray.Enter(second.Box.Min, second.Box.Max);
        const bool isSecondNearer = enterSecond < enterFirst;
        const std::uint32_t nearer = isSecondNearer ? node.Link : index + 1;
        if ((isSecondNearer ? enterSecond : enterFirst) <= reach) {
            reach = TraceFrom(nearer, ray, reach, visit);
        }
        // Uses the reach that the nearer side may have shortened, so a box that begins beyond a
        // hit is skipped.
        if (!((isSecondNearer ? enterFirst : enterSecond) <= reach)) {
            return reach;
        }
        index = isSecondNearer ? index + 1 : node.Link;
    }
}

} // namespace kovar
