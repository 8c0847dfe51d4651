#include "engine/physics/character_motor.h"

#include "engine/physics/character_surroundings.h"

#include <algorithm>

namespace kovar {
namespace {

using Among = CharacterSurroundings::Among;
using Hit = CharacterSurroundings::Hit;

constexpr int MaxSlides = 6;
constexpr int MaxOverlapPasses = 6;
/// Shorter moves are rounding error. Leaving them out lets a character stand perfectly still.
constexpr float SmallestMove = 2e-4f;
/// How far overlapping characters part in a step.
constexpr float MaxShove = 0.15f;
/// Ground this near is touched.
constexpr float GroundContact = 0.02f;
/// Away from the ground, in metres a second. A character that is slower can land.
constexpr float TakeOffSpeed = 0.1f;

Vec3 Horizontal(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

/// Takes away the part that goes into the surface.
Vec3 Deflect(Vec3 motion, Vec3 normal) {
    return motion - normal * std::min(glm::dot(motion, normal), 0.0f);
}

/// Keeps the horizontal part, so that a slope never turns anyone aside.
Vec3 AlongSlope(Vec3 motion, Vec3 normal) {
    return {motion.x, -(motion.x * normal.x + motion.z * normal.z) / normal.y, motion.z};
}

/// What counts as ground.
struct Footing {
    float MinNormalY;
    float StepHeight;

    explicit Footing(const CharacterMotor& motor)
        : MinNormalY(std::cos(motor.MaxStableSlopeAngle * DegToRad)), StepHeight(motor.MaxStepHeight) {}

    bool IsWalkable(Vec3 normal) const { return normal.y >= MinNormalY; }
    /// How far the ground may fall away in one stride.
    float SnapDistance(float stride) const {
        return StepHeight + GroundContact + stride * std::sqrt(1 - MinNormalY * MinNormalY) / MinNormalY;
    }
};

struct Ground {
    float Distance = 0;
    GroundingReport Report;
};

/// At an edge, the normal of the flattest face that meets there.
Vec3 SurfaceNormal(const Hit& hit) {
    constexpr float OnFace = 1e-3f;
    Vec3 flattest = hit.IsOnEdge ? -Axis::Up : hit.Normal;
    if (hit.IsOnEdge) {
        for (const Polytope::Face& face : hit.Piece->Solid.Faces) {
            if (face.Normal.y > flattest.y && face.DistanceTo(hit.Point) > -OnFace) {
                flattest = face.Normal;
            }
        }
    }
    return flattest;
}

/// The capsule may hang on an edge with the side of its round end, as long as that edge is only a step above a floor.
bool CanStandOn(const CharacterSurroundings& around, const Footing& footing, const Hit& hit) {
    constexpr float BesideEdge = 0.08f;
    if (footing.IsWalkable(hit.Normal)) {
        return true;
    }
    const Vec3 beside = hit.Point + Normalized(Horizontal(hit.Normal)) * BesideEdge;
    const auto floor = hit.IsOnEdge ? around.FloorBelow(beside, footing.StepHeight) : std::nullopt;
    return floor && footing.IsWalkable(floor->Normal);
}

/// The surfaces met in one move. A motion slides along the newest, or along its crease with an older one. Constrain the
/// motion that was wanted at first: one that is deflected again and again bounces about in a wide corner.
class Obstructions {
public:
    void Add(Vec3 normal) { _normals[_count++] = normal; }

    Vec3 Constrain(Vec3 motion) const {
        const Vec3 newest = _normals[_count - 1];
        motion = Deflect(motion, newest);
        if (const Vec3* older = FirstInTheWay(motion)) {
            const Vec3 crease = Normalized(glm::cross(newest, *older));
            motion = crease * glm::dot(motion, crease);
        }
        return FirstInTheWay(motion) ? Vec3(0) : motion;
    }

private:
    const Vec3* FirstInTheWay(Vec3 motion) const {
        const float limit = -1e-3f * glm::length(motion);
        const auto met = std::span(_normals).first(_count);
        const auto found = std::ranges::find_if(met, [&](Vec3 normal) { return glm::dot(motion, normal) < limit; });
        return found == met.end() ? nullptr : &*found;
    }

    std::array<Vec3, MaxSlides> _normals;
    std::size_t _count = 0;
};

struct Movement {
    Vec3 Position;
    Vec3 Velocity;
    float TimeLeft = 0;
    bool MetGround = false;
    bool MetStep = false;

    /// Goes on until something is in the way, and returns that.
    std::optional<Hit> Advance(const CharacterSurroundings& around) {
        const float speed = glm::length(Velocity);
        if (speed * TimeLeft < SmallestMove) {
            return {};
        }
        const std::optional<Hit> hit = around.Sweep(Position, Velocity / speed, speed * TimeLeft);
        const float time = hit ? hit->Distance / speed : TimeLeft;
        Position += Velocity * time;
        TimeLeft -= time;
        return hit;
    }
};

/// Goes up slopes, and treats all that is steeper as an upright wall.
Movement SlideOnFoot(const CharacterSurroundings& around, const Footing& footing, Movement move) {
    const Vec3 wanted = Horizontal(move.Velocity);
    Obstructions walls;
    for (int i = 0; i < MaxSlides; ++i) {
        const std::optional<Hit> hit = move.Advance(around);
        if (!hit) {
            break;
        }
        if (footing.IsWalkable(hit->Normal)) {
            move.Velocity = AlongSlope(move.Velocity, hit->Normal);
            move.MetGround = true;
            continue;
        }
        move.MetStep |= hit->IsOnEdge && hit->Point.y <= around.FeetAt(move.Position) + footing.StepHeight;
        const Vec3 wall = Normalized(Horizontal(hit->Normal));
        // A flat ceiling over a ramp has no side to slide along.
        walls.Add(wall == Vec3(0) ? -Normalized(wanted) : wall);
        move.Velocity = walls.Constrain(wanted);
    }
    return move;
}

/// What is too steep to stand on must not throw a character upwards, or a run-up would scale any ledge.
Vec3 WithoutLift(Vec3 motion, Vec3 normal) {
    const bool lifts = Deflect(motion, normal).y > std::max(motion.y, 0.0f);
    return lifts ? Deflect(motion, Normalized(Horizontal(normal))) : motion;
}

Movement SlideInAir(const CharacterSurroundings& around, const Footing& footing, Movement move) {
    Vec3 wanted = move.Velocity;
    Obstructions surfaces;
    for (int i = 0; i < MaxSlides; ++i) {
        const std::optional<Hit> hit = move.Advance(around);
        if (!hit) {
            break;
        }
        if (footing.IsWalkable(hit->Normal)) {
            move.MetGround = true;
            wanted = Horizontal(move.Velocity);
            move.Velocity = AlongSlope(wanted, hit->Normal);
        } else {
            surfaces.Add(hit->Normal);
            move.Velocity = surfaces.Constrain(WithoutLift(wanted, hit->Normal));
        }
    }
    return move;
}

/// Held up by steep sides alone. A character must be able to walk and jump there, or it would stay for good.
bool IsWedged(const CharacterSurroundings& around, const Footing& footing, Vec3 position) {
    constexpr float TrialFall = 0.05f;
    constexpr float SlightestSlip = 0.01f;
    const Movement fall = SlideInAir(around, footing, {position, -Axis::Up * TrialFall, 1});
    return !fall.MetGround && position.y - fall.Position.y < SlightestSlip;
}

std::optional<Ground> FindGround(CharacterSurroundings& around, const Footing& footing, Vec3 position, float reach) {
    const std::span<const Hit> hits = around.SweepDown(position, reach);
    if (hits.empty()) {
        return {};
    }
    const Hit& first = hits.front();
    Ground ground{first.Distance, {true, false, false, first.Normal, first.Normal, SurfaceNormal(first)}};
    for (const Hit& hit : hits) {
        if (hit.Distance > first.Distance + GroundContact) {
            continue;
        }
        if (CanStandOn(around, footing, hit)) {
            const Vec3 surface = SurfaceNormal(hit);
            ground.Report = {true, true, false, footing.IsWalkable(surface) ? surface : Axis::Up, hit.Normal, surface};
            return ground;
        }
    }
    if (IsWedged(around, footing, position - Axis::Up * first.Distance)) {
        ground.Report.IsStableOnGround = true;
        ground.Report.GroundNormal = Axis::Up;
    }
    return ground;
}

/// The same stride as up, across and down again. Empty unless it ends on something to stand on.
std::optional<Movement> StepOver(CharacterSurroundings& around, const Footing& footing, Movement move) {
    const std::optional<Hit> ceiling = around.Sweep(move.Position, Axis::Up, footing.StepHeight);
    const float lift = ceiling ? ceiling->Distance : footing.StepHeight;
    const float reach = lift + footing.SnapDistance(glm::length(move.Velocity) * move.TimeLeft);
    move.Position.y += lift;
    move.Velocity.y = 0;
    move = SlideOnFoot(around, footing, move);
    const std::optional<Ground> ground = FindGround(around, footing, move.Position, reach);
    if (!ground || !ground->Report.IsStableOnGround) {
        return {};
    }
    move.Position.y -= ground->Distance;
    return move;
}

} // namespace

CharacterMotor::CharacterMotor() : _surroundings(std::make_unique<CharacterSurroundings>()) {}

CharacterMotor::~CharacterMotor() = default;

void CharacterMotor::UpdatePhase1(float deltaTime) {
    _state.Position = Object().Position();
    _state.Rotation = Object().Rotation();
    if (Controller) {
        Controller->BeforeCharacterUpdate(deltaTime);
    }
    ResolveOverlaps();
    ProbeGround(0);
    if (Controller) {
        Controller->PostGroundingUpdate(deltaTime);
    }
}

void CharacterMotor::UpdatePhase2(float deltaTime) {
    if (Controller) {
        Controller->UpdateRotation(_state.Rotation, deltaTime);
        Controller->UpdateVelocity(_state.BaseVelocity, deltaTime);
    }
    if (!std::isfinite(LengthSquared(_state.BaseVelocity))) {
        _state.BaseVelocity = {};
    }

    const float stride = glm::length(_state.BaseVelocity) * deltaTime;
    LookAround(stride + Footing(*this).SnapDistance(stride));
    if (_state.Grounding.IsStableOnGround && !_state.MustUnground) {
        Walk(deltaTime);
    } else {
        Fly(deltaTime);
    }
    _state.MustUnground = false;

    if (Controller) {
        Controller->AfterCharacterUpdate(deltaTime);
    }
}

void CharacterMotor::ApplyState(const CharacterMotorState& state) {
    Object().SetPose(state.Position, state.Rotation);
    _state = state;
    _state.Rotation = Object().Rotation();
}

Vec3 CharacterMotor::GetDirectionTangentToSurface(Vec3 direction, Vec3 surfaceNormal) {
    return Normalized(glm::cross(surfaceNormal, glm::cross(direction, Axis::Up)));
}

void CharacterMotor::LookAround(float reach) {
    if (!_capsule) {
        _capsule = GetComponent<CapsuleCollider>();
    }
    _surroundings->Gather(*_capsule, CollidableLayers, _state.Position, reach);
}

void CharacterMotor::ResolveOverlaps() {
    const float reach = MaxShove + Footing(*this).SnapDistance(0);
    LookAround(reach);

    // Others shove gently and sideways, and by a sweep, so that a crowd cannot press anyone through a wall.
    const Vec3 apart = _surroundings->WayOut(_state.Position, Among::Characters).value_or(Vec3(0));
    const Vec3 shove = ClampLength(Horizontal(apart), MaxShove);
    if (const float length = glm::length(shove); length > SmallestMove) {
        const std::optional<Hit> wall = _surroundings->Sweep(_state.Position, shove / length, length, Among::Scenery);
        _state.Position += wall ? shove * (wall->Distance / length) : shove;
    }

    const Vec3 before = _state.Position;
    for (int pass = 0; pass < MaxOverlapPasses; ++pass) {
        const std::optional<Vec3> push = _surroundings->WayOut(_state.Position, Among::Scenery);
        if (!push) {
            return;
        }
        _state.Position += *push;
        if (glm::length(*push) > GroundContact) {
            LookAround(reach);
        }
    }
    // In a narrowing gap each side pushes into the other. Giving way a little in every step would let one creep
    // through.
    if (glm::distance(before, _state.Position) < GroundContact) {
        _state.Position = before;
    }
}

void CharacterMotor::ProbeGround(float stride) {
    const Footing footing(*this);
    const bool wasStable = _state.Grounding.IsStableOnGround;
    const bool clings = wasStable || _state.LastMovementIterationFoundAnyGround;
    _state.Grounding = {};
    if (_state.MustUnground) {
        return;
    }
    const std::optional<Ground> ground =
        FindGround(*_surroundings, footing, _state.Position, clings ? footing.SnapDistance(stride) : GroundContact);
    if (!ground) {
        return;
    }
    if (!ground->Report.IsStableOnGround) {
        _state.Grounding = ground->Report;
        _state.Grounding.SnappingPrevented = wasStable;
        return;
    }

    const Vec3 normal = ground->Report.GroundNormal;
    Vec3& velocity = _state.BaseVelocity;
    if (!clings && velocity.y > 0 && glm::dot(velocity, normal) > TakeOffSpeed) {
        return;
    }
    _state.Grounding = ground->Report;
    if (ground->Distance > SmallestMove) {
        _state.Position.y -= ground->Distance;
    }
    if (!wasStable) {
        velocity = GetDirectionTangentToSurface(velocity, normal) * glm::length(Horizontal(velocity));
    }
}

void CharacterMotor::Walk(float deltaTime) {
    const Footing footing(*this);
    const Vec3 wanted = _state.BaseVelocity;
    // Going down is left to the ground probe.
    const Movement start{_state.Position, {wanted.x, std::max(wanted.y, 0.0f), wanted.z}, deltaTime};
    Movement move = SlideOnFoot(*_surroundings, footing, start);
    if (move.MetStep) {
        const std::optional<Movement> over = StepOver(*_surroundings, footing, start);
        if (over && glm::dot(over->Position - move.Position, Horizontal(wanted)) > 0) {
            move = *over;
        }
    }

    _state.Position = move.Position;
    _state.LastMovementIterationFoundAnyGround = move.MetGround;
    const float wantedPace = glm::length(Horizontal(wanted));
    ProbeGround(wantedPace * deltaTime);

    const float speed =
        wantedPace > 0 ? glm::length(wanted) * (glm::length(Horizontal(move.Velocity)) / wantedPace) : 0;
    const Vec3 slope = _state.Grounding.IsStableOnGround ? _state.Grounding.GroundNormal : Axis::Up;
    _state.BaseVelocity = GetDirectionTangentToSurface(move.Velocity, slope) * speed;
    _state.LastMovementIterationFoundAnyGround &= _state.Grounding.IsStableOnGround;
}

void CharacterMotor::Fly(float deltaTime) {
    const float stride = glm::length(Horizontal(_state.BaseVelocity)) * deltaTime;
    const Movement move = SlideInAir(*_surroundings, Footing(*this), {_state.Position, _state.BaseVelocity, deltaTime});
    _state.Position = move.Position;
    _state.BaseVelocity = move.MetGround ? Horizontal(move.Velocity) : move.Velocity;
    _state.LastMovementIterationFoundAnyGround = move.MetGround;
    ProbeGround(stride);
    _state.LastMovementIterationFoundAnyGround &= _state.Grounding.IsStableOnGround;
}

} // namespace kovar
