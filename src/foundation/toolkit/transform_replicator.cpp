/*
 * Copies position and rotation between scene objects, keeping the target's own value on frozen
 * axes. The frame callbacks go through ReplicateAt, which lets only the chosen moment pass, while
 * the setters replicate directly. Each Replicate uses CopyPosition, CopyRotation or both, which
 * pick world or local space and hand over to the static functions of TransformReplicator. Without
 * a source nothing is written.
 */
#include "foundation/toolkit/transform_replicator.h"

namespace kovar {
namespace {

using Bool3 = TransformReplicatorBase::Bool3;

// With only Y frozen, a source of (1, 2, 3) and a target of (4, 5, 6) give (1, 5, 3).
Vec3 Merge(Vec3 source, Vec3 target, Bool3 freeze) {
    return {freeze.X ? target.x : source.x, freeze.Y ? target.y : source.y, freeze.Z ? target.z : source.z};
}

// Single axes can be held only in Euler angles, so the rotation is taken apart and rebuilt if any
// axis is frozen. Otherwise the source quaternion passes through without that conversion.
Quat Merge(Quat source, Quat target, Bool3 freeze) {
    return freeze.Any() ? Euler(Merge(EulerAngles(source), EulerAngles(target), freeze)) : source;
}

} // namespace

void TransformReplicatorBase::SetSource(const Handle<SceneObject>& source) {
    // Setting the same object again does nothing. A new one replicates whatever the value of When.
    if (source != _source) {
        _source = source;
        Replicate();
    }
}

void TransformReplicatorBase::SetTarget(const Handle<SceneObject>& target) {
    if (target != _target) {
        _target = target;
        Replicate();
    }
}

void TransformReplicatorBase::CopyPosition(SceneObject& target, Bool3 freeze) const {
    if (!_source) {
        return;
    }
    if (Space == TransformType::Global) {
        TransformReplicator::ReplicateGlobalPosition(*_source, target, freeze);
    } else {
        TransformReplicator::ReplicateLocalPosition(*_source, target, freeze);
    }
}

void TransformReplicatorBase::CopyRotation(SceneObject& target, Bool3 freeze) const {
    if (!_source) {
        return;
    }
    if (Space == TransformType::Global) {
        TransformReplicator::ReplicateGlobalRotation(*_source, target, freeze);
    } else {
        TransformReplicator::ReplicateLocalRotation(*_source, target, freeze);
    }
}

void TransformReplicatorBase::ReplicateAt(UpdateType moment) {
    if (moment == When) {
        Replicate();
    }
}

void TransformReplicator::Replicate() {
    if (Target()) {
        CopyPosition(*Target(), FreezePosition);
        CopyRotation(*Target(), FreezeRotation);
    }
}

void TransformReplicator::ReplicateGlobalPosition(const SceneObject& source, SceneObject& target, Bool3 freeze) {
    // With all three axes frozen the target would only get its own value back, so the write is
    // left out, here and in the three functions below.
    if (!freeze.All()) {
        target.SetPosition(Merge(source.Position(), target.Position(), freeze));
    }
}

void TransformReplicator::ReplicateLocalPosition(const SceneObject& source, SceneObject& target, Bool3 freeze) {
    if (!freeze.All()) {
        target.SetLocalPosition(Merge(source.LocalPosition(), target.LocalPosition(), freeze));
    }
}

void TransformReplicator::ReplicateGlobalRotation(const SceneObject& source, SceneObject& target, Bool3 freeze) {
    if (!freeze.All()) {
        target.SetRotation(Merge(source.Rotation(), target.Rotation(), freeze));
    }
}

void TransformReplicator::ReplicateLocalRotation(const SceneObject& source, SceneObject& target, Bool3 freeze) {
    if (!freeze.All()) {
        target.SetLocalRotation(Merge(source.LocalRotation(), target.LocalRotation(), freeze));
    }
}

} // namespace kovar
