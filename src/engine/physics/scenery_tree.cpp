#include "engine/physics/scenery_tree.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/slab_ray.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace kovar {
namespace {

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBullet(bounds.Min), ToBullet(bounds.Max));
}

const ConvexPiece* PieceOf(const btDbvtNode& leaf) {
    return static_cast<const ConvexPiece*>(leaf.data);
}

void CollectBelow(const btDbvtNode& node, const btDbvtVolume& volume, std::vector<const ConvexPiece*>& found) {
    if (!Intersect(node.volume, volume)) {
        return;
    }
    if (node.isleaf()) {
        found.push_back(PieceOf(node));
    } else {
        CollectBelow(*node.childs[0], volume, found);
        CollectBelow(*node.childs[1], volume, found);
    }
}

/// Unlike the tree's own ray test it goes near to far, so the first wall ends the search.
float TraceBelow(const btDbvtNode& node, const SlabRay& ray, float reach, const PieceVisitor& visit) {
    if (node.isleaf()) {
        return visit(*PieceOf(node));
    }
    std::array<float, 2> enter{};
    for (int i = 0; i < 2; ++i) {
        const btDbvtVolume& volume = node.childs[i]->volume;
        enter[i] = ray.Enter(FromBullet(volume.Mins()), FromBullet(volume.Maxs()));
    }
    const int nearer = enter[1] < enter[0] ? 1 : 0;
    for (const int i : {nearer, 1 - nearer}) {
        if (enter[i] <= reach) {
            reach = TraceBelow(*node.childs[i], ray, reach, visit);
        }
    }
    return reach;
}

} // namespace

SceneryTree::SceneryTree() : _tree(std::make_unique<btDbvt>()) {}

SceneryTree::~SceneryTree() = default;

void SceneryTree::Insert(ColliderProxy& proxy) {
    for (ConvexPiece& piece : proxy.Pieces) {
        proxy.Leaves.push_back(_tree->insert(VolumeOf(piece.Extent), &piece));
        ++_insertions;
    }
}

void SceneryTree::Remove(ColliderProxy& proxy) {
    for (btDbvtNode* leaf : proxy.Leaves) {
        _tree->remove(leaf);
    }
    proxy.Leaves.clear();
}

void SceneryTree::Balance() {
    // Groups of this size are built bottom up, which is better and takes cubic time.
    constexpr int BottomUpLeaves = 32;
    if (_insertions * 2 > _tree->m_leaves) {
        _tree->optimizeTopDown(BottomUpLeaves);
        _insertions = 0;
    }
}

void SceneryTree::Collect(const Bounds& bounds, std::vector<const ConvexPiece*>& found) const {
    if (_tree->m_root) {
        CollectBelow(*_tree->m_root, VolumeOf(bounds), found);
    }
}

float SceneryTree::Trace(const SlabRay& ray, float reach, const PieceVisitor& visit) const {
    return _tree->m_root ? TraceBelow(*_tree->m_root, ray, reach, visit) : reach;
}

} // namespace kovar
