#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// Copies the pose of one object onto another, axis by axis, at a chosen moment of the frame.
class TransformReplicatorBase : public Component {
public:
    enum class TransformType { Global, Local };
    enum class UpdateType { OnUpdate, OnLateUpdate, OnFixedUpdate, OnEnabled };

    /// The axes that are frozen, and so not copied.
    struct Bool3 {
        bool X = false;
        bool Y = false;
        bool Z = false;

        bool Any() const { return X || Y || Z; }
        bool All() const { return X && Y && Z; }
    };

    TransformType Space = TransformType::Global;
    UpdateType When = UpdateType::OnUpdate;

    const Handle<SceneObject>& Source() const { return _source; }
    const Handle<SceneObject>& Target() const { return _target; }
    /// Setting another object replicates at once.
    void SetSource(const Handle<SceneObject>& source);
    void SetTarget(const Handle<SceneObject>& target);

    virtual void Replicate() = 0;

protected:
    void CopyPosition(SceneObject& target, Bool3 freeze) const;
    void CopyRotation(SceneObject& target, Bool3 freeze) const;

private:
    void OnEnable() override { ReplicateAt(UpdateType::OnEnabled); }
    void PhysicsStep() override { ReplicateAt(UpdateType::OnFixedUpdate); }
    void Update() override { ReplicateAt(UpdateType::OnUpdate); }
    void LateUpdate() override { ReplicateAt(UpdateType::OnLateUpdate); }
    void ReplicateAt(UpdateType moment);

    Handle<SceneObject> _source;
    Handle<SceneObject> _target;
};

/// From the source to its own object.
class PositionTransformReplicator final : public TransformReplicatorBase {
public:
    Bool3 FreezePosition;

    void Replicate() override { CopyPosition(Object(), FreezePosition); }
};

/// From the source to its own object.
class RotationTransformReplicator final : public TransformReplicatorBase {
public:
    Bool3 FreezeRotation;

    void Replicate() override { CopyRotation(Object(), FreezeRotation); }
};

/// From the source to the target.
class TransformReplicator final : public TransformReplicatorBase {
public:
    Bool3 FreezePosition;
    Bool3 FreezeRotation;

    void Replicate() override;

    static void ReplicateGlobalPosition(const SceneObject& source, SceneObject& target, Bool3 freeze);
    static void ReplicateLocalPosition(const SceneObject& source, SceneObject& target, Bool3 freeze);
    static void ReplicateGlobalRotation(const SceneObject& source, SceneObject& target, Bool3 freeze);
    static void ReplicateLocalRotation(const SceneObject& source, SceneObject& target, Bool3 freeze);
};

} // namespace kovar
