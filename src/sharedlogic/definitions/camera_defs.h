#pragma once

#include "engine/animation/ease.h"
#include "engine/io/record.h"

namespace kovar {

/// The kick that a shot gives the camera: out to these offsets, and back.
struct CameraWigglePresetDef {
    std::string Id;
    float MoveX = 0;
    float MoveY = 0;
    float MoveZ = 0;
    float RotateX = 0;
    float RotateY = 0;
    float RotateZ = 0;
    float TowardTime = 0;
    float BackTime = 0;
    Ease TowardEase = Ease::Unset;
    float Influence = 0;

    KOVAR_FIELDS(Id, MoveX, MoveY, MoveZ, RotateX, RotateY, RotateZ, TowardTime, BackTime, TowardEase, Influence)
};

/// Where the match camera stands behind its player.
struct CameraPresetDef {
    std::string Id = "Default";
    float CameraAngleFPV = 22.5f;
    float CameraAngleTPV = 10;
    float MaxDistance = 6;
    float VerticalOffset = 2;
    float RaycastAngle = -22.5f;
    float AngleInterpolationSpeed = 5;
    float FieldOfView = 60;
    float FieldOfViewSnipe = 35;
    float HorizontalOffset = 0;

    KOVAR_FIELDS(Id, CameraAngleFPV, CameraAngleTPV, MaxDistance, VerticalOffset, RaycastAngle, AngleInterpolationSpeed,
                 FieldOfView, FieldOfViewSnipe, HorizontalOffset)

    /// Everything but the Id.
    void CopyTo(CameraPresetDef& other) const {
        std::string id = other.Id;
        other = *this;
        other.Id = std::move(id);
    }
};

} // namespace kovar
