/*
 * Makes the character's animation clips in code and wires them into an animator controller. A clip
 * starts as a few poses, given as turns away from the skeleton's rest; the legs of standing,
 * crouching and moving poses are solved from where the feet should be. Loop and Once write such
 * poses as keys on every bone, Make picks the recipe by clip name, and CharacterClip keeps each
 * result so that it is made once per set and name. The controller takes its clips from the "Rifle"
 * set and arranges them in three layers: the whole body, the upper body and an added recoil.
 */
#include "content/models/character_clips.h"

#include "content/models/skeleton.h"

#include <cmath>
#include <functional>
#include <map>

namespace kovar {
namespace {

using enum CharacterBone;

/// One moment of the body: each bone's turn from its rest, in degrees of pitch, yaw and roll; how far the hips are
/// lowered or moved; and how the gun's holder is turned and moved from where it is held up to aim.
struct Pose {
    std::array<Vec3, CharacterBoneCount> Turns{};
    // An offset in metres from the hips' rest position. It is not the same as pose[Hips], which is
    // the hip bone's turn; Death sets both.
    Vec3 Hips{};
    Vec3 WeaponTurn{};
    Vec3 WeaponMove{};

    // Goes through at(), so a value outside the bone list throws instead of writing past the
    // array.
    Vec3& operator[](CharacterBone bone) { return Turns.at(static_cast<size_t>(bone)); }
};

constexpr float Tau = 6.2831853f;

/// How the upper body holds each set's weapon. The chest turns to the right and the holder turns back, so the gun
/// points ahead while its stock lies in the right shoulder.
struct Stance {
    // Degrees of turn, shared out by Upright between spine and chest and taken back by neck and
    // head.
    float ChestYaw;
    // A factor on the arm turns: 1 raises the arms to the gun, and 0 makes Upright use a separate
    // set of hanging arms.
    float ArmsUp;
};

// Any set not named here gets the long gun's stance, so a new set works without an entry.
Stance StanceOf(std::string_view set) {
    if (set == "Pistol") {
        return {10, 1};
    }
    if (set == "Grenade") {
        return {0, 0};
    }
    return {32, 1};
}

Pose Upright(std::string_view set) {
    const Stance stance = StanceOf(set);
    Pose pose;
    // Spine and chest add up to the full yaw, and neck and head undo it, so the face stays ahead.
    // At 32 degrees that is 12.8 + 19.2 against -16 and -16.
    pose[Spine] = {0, stance.ChestYaw * 0.4f, 0};
    pose[Chest] = {0, stance.ChestYaw * 0.6f, 0};
    pose[Neck] = {0, -stance.ChestYaw * 0.5f, 0};
    pose[Head] = {0, -stance.ChestYaw * 0.5f, 0};
    // Arms as near their grips as the hands' inverse kinematics will want them, so a bend is always to the outside.
    pose[UpperArmR] = {-35 * stance.ArmsUp, 0, 25 * stance.ArmsUp};
    pose[ForearmR] = {-70 * stance.ArmsUp, 0, 0};
    pose[UpperArmL] = {-55 * stance.ArmsUp, 0, -15 * stance.ArmsUp};
    pose[ForearmL] = {-40 * stance.ArmsUp, 0, 0};
    // A factor of 0 has just cleared the arms to the rest pose, so the relaxed arms are written in
    // full here.
    if (stance.ArmsUp == 0) {
        pose[UpperArmR] = {-20, 0, 8};
        pose[ForearmR] = {-50, 0, 0};
        pose[UpperArmL] = {-10, 0, -8};
        pose[ForearmL] = {-25, 0, 0};
    }
    // Each leg's pitches add up to zero (-4 + 6 - 2 on the left, 4 + 6 - 10 on the right), and so
    // do its rolls, which keeps the soles flat. PlaceLeg overwrites only the pitches, so the yaw
    // and roll given here carry over into the poses that OnFeet makes from this one.
    pose[ThighL] = {-4, -8, -3};
    pose[ThighR] = {4, 8, 3};
    pose[ShinL] = {6, 0, 0};
    pose[ShinR] = {6, 0, 0};
    pose[FootL] = {-2, 0, 3};
    pose[FootR] = {-10, 0, -3};
    return pose;
}

/// A leg's turns that put the ankle `reach` below the hip and `ahead` in front of it, knee forward.
void PlaceLeg(Pose& pose, CharacterBone thigh, float reach, float ahead, float lean = 0) {
    // The lengths are fixed here and not read from the skeleton, so a change to the leg bones
    // needs the same change here. They are used together with HipHeight and AnkleHeight.
    constexpr float thighLength = 0.43f;
    constexpr float shinLength = 0.41f;
    // A target out of reach is brought in to 2 mm short of a straight leg, so the knee keeps a
    // slight bend and the foot stops short instead of the triangle having no solution. The clamps
    // below keep rounding from handing acos a value beyond 1, which would give NaN.
    const float span = std::min(std::sqrt(reach * reach + ahead * ahead), thighLength + shinLength - 0.002f);
    // The angle at the hip between the line to the ankle and the thigh, and the knee's own angle.
    const float atHip = std::acos(std::clamp(
        (thighLength * thighLength + span * span - shinLength * shinLength) / (2 * thighLength * span), -1.f, 1.f));
    const float atKnee = std::acos(
        std::clamp((thighLength * thighLength + shinLength * shinLength - span * span) / (2 * thighLength * shinLength),
                   -1.f, 1.f));
    // Crouched's left leg as an example: reach 0.5 and ahead 0.12 give a span of 0.514, 50.5
    // degrees at the hip, 75.5 at the knee and 13.5 to the ankle. The thigh then pitches -64, the
    // knee bends 104.5 and the foot turns about -40.5 to lie level.
    const float toAnkle = std::atan2(ahead, reach);
    const float degrees = 57.29578f;
    const float thighPitch = -(toAnkle + atHip) * degrees;
    const float kneeBend = (3.14159265f - atKnee) * degrees;
    // Relies on the bone order: the shin and the foot must directly follow their thigh in
    // CharacterBone. Only the pitches are set.
    const auto index = static_cast<size_t>(thigh);
    pose.Turns.at(index).x = thighPitch;
    pose.Turns.at(index + 1).x = kneeBend;
    // The sole level with the ground, less a lean for pushing off.
    pose.Turns.at(index + 2).x = -(thighPitch + kneeBend) + lean;
}

// The hips less the ankle leave 0.84, exactly thigh plus shin, so with no drop the leg is straight
// but for the 2 mm that PlaceLeg holds back.
constexpr float HipHeight = 0.93f;
constexpr float AnkleHeight = 0.09f;

/// The body on its legs with the hips `drop` lower and each foot where given, on the ground unless `lift` says.
Pose OnFeet(Pose pose, float drop, Vec2 left, Vec2 right, float liftLeft = 0, float liftRight = 0, float leanLeft = 0,
            float leanRight = 0) {
    // Replaces the height of the pose it was given but keeps its sideways and forward offsets. A
    // negative drop raises the hips, as the jump does.
    pose.Hips.y = -drop;
    // What the hips lose in height the legs lose in reach, so the feet stay on the ground. A lift
    // shortens one leg further: a drop of -0.05 gives 0.89, and a lift of 0.2 leaves 0.69.
    const float reach = HipHeight - drop - AnkleHeight;
    PlaceLeg(pose, ThighL, reach - liftLeft, left.y, leanLeft);
    PlaceLeg(pose, ThighR, reach - liftRight, right.y, leanRight);
    // A foot's x is degrees of roll added to the thigh, while its y is metres ahead. In the crouch
    // the left thigh gets -3 from Upright and -4 here, so -7.
    pose[ThighL].z += left.x;
    pose[ThighR].z += right.x;
    return pose;
}

Pose Crouched(std::string_view set) {
    Pose pose = OnFeet(Upright(set), 0.34f, {-4, 0.12f}, {4, -0.1f});
    pose.Hips.z = -0.06f;
    // The spine and chest lean 18 + 6 degrees forward, and the neck and head take back 14 + 10, so
    // the gaze stays level.
    pose[Spine].x += 18;
    pose[Chest].x += 6;
    pose[Neck].x -= 14;
    pose[Head].x -= 10;
    return pose;
}

/// A stride of the running cycle at `phase` 0..1: the left foot lands at 0 and the right at 0.5. `direction` turns
/// the legs' swing, in degrees from ahead, and `stride` scales it.
Pose Stride(Pose base, float phase, float drop, float stride, float lift, float direction) {
    const auto foot = [&](float at) {
        const float swing = std::cos(at * Tau);
        const float up = std::max(0.f, std::sin(at * Tau));
        return std::pair{swing * stride, up * lift};
    };
    // Both feet follow the same curve half a cycle apart. The lift is cut off at zero, so while
    // one foot is raised the other is at ground height.
    const auto [leftSwing, leftUp] = foot(phase + 0.25f);
    const auto [rightSwing, rightUp] = foot(phase + 0.75f);
    // Up to 2.5 cm more drop. It is passed through OnFeet, so the legs are solved for the lowered
    // hips and the feet do not sink with them.
    const float bob = 0.025f * std::abs(std::cos(phase * Tau * 2));
    // Along the direction of travel a foot swings ahead and back; across it the hips turn to point the knees.
    const float along = std::cos(direction / 57.29578f);
    const float across = std::sin(direction / 57.29578f);
    Pose pose = OnFeet(base, drop + bob, {0, leftSwing * along}, {0, rightSwing * along}, leftUp, rightUp, 0, 0);
    // The sideways share of the swing cannot go through PlaceLeg, which works ahead and back only,
    // so it becomes roll at the thigh: at most 0.3 * 25 = 7.5 degrees for a full stride at 90
    // degrees. The constant 3 sets the legs a little further apart.
    pose[ThighL].z += -across * leftSwing * 25 - 3;
    pose[ThighR].z += -across * rightSwing * 25 + 3;
    // The lean grows with the stride: 6 degrees at 0.3, 3.2 at the crouch walk's 0.16, and
    // practically none when moving straight sideways.
    pose[Spine].x += 6 * std::abs(along) * stride / 0.3f;
    // Arms and shoulders counter the legs a little.
    pose[Chest].y += 3 * std::sin(phase * Tau);
    return pose;
}

// Writes a key for every bone, including those left at rest, so a clip made of these keys leaves
// no bone undefined. `time` is in seconds.
void KeyPose(AnimationClip& clip, float time, Pose pose, Ease ease = Ease::Linear) {
    for (size_t index = 0; index < CharacterBoneCount; ++index) {
        const BoneRest& bone = RestOf(static_cast<CharacterBone>(index));
        // Index 0 is the hips, the one bone that is moved as well as turned. Its key is the rest
        // position plus the offset; the other bones keep their places on their parents.
        if (index == 0) {
            clip.KeyPosition(bone.Name, time, bone.Position + pose.Hips, ease);
        }
        clip.KeyRotation(bone.Name, time, Euler(pose.Turns.at(index)), ease);
    }
    // The gun's holder is not in the bone list, so it is keyed by name, and its move is used as it
    // stands, with no rest position added.
    clip.KeyRotation("Weapon", time, Euler(pose.WeaponTurn), ease);
    clip.KeyPosition("Weapon", time, pose.WeaponMove, ease);
}

/// A loop of `frames` keys from `at(phase)`, the last equal to the first.
SharedClip Loop(std::string_view name, float seconds, int frames, const std::function<Pose(float)>& at) {
    auto clip = std::make_shared<AnimationClip>(std::string(name), seconds, AnimationClip::Wrap::Loop);
    for (int frame = 0; frame <= frames; ++frame) {
        // The last key asks for phase 0 again and not for 1, because sines at a full turn of the
        // rounded Tau do not come back to exactly the same value, and the seam would show.
        const float phase = static_cast<float>(frame) / static_cast<float>(frames);
        KeyPose(*clip, phase * seconds, at(frame == frames ? 0 : phase), Ease::InOutSine);
    }
    return clip;
}

// Key times are shares of the clip's length from 0 to 1: 0.55 in the 1.6 s reload is 0.88 s.
// Events are added in seconds instead, so changing a length moves the keys but not the events.
SharedClip Once(std::string_view name, float seconds, const std::vector<std::pair<float, Pose>>& keys) {
    auto clip = std::make_shared<AnimationClip>(std::string(name), seconds);
    for (const auto& [at, pose] : keys) {
        KeyPose(*clip, at * seconds, pose, Ease::InOutSine);
    }
    return clip;
}

constexpr float RunSeconds = 0.7f;

SharedClip Run(std::string_view name, const Pose& base, float direction, bool backwards, float drop = 0.05f,
               float stride = 0.3f, float lift = 0.14f) {
    auto clip = Loop(name, RunSeconds, 8, [&](float phase) {
        // Running backwards plays the same cycle from phase 1 down to 0.
        return Stride(base, backwards ? 1 - phase : phase, drop, stride, lift, direction);
    });
    // The footstep events go onto a copy, before the clip is handed out to be shared.
    auto edited = std::make_shared<AnimationClip>(*clip);
    // A foot lands where its swing is furthest ahead: a quarter of a cycle after it leaves the top of its lift.
    edited->AddEvent(0.0f, "OnFootStep", 0);
    edited->AddEvent(RunSeconds * 0.5f, "OnFootStep", 1);
    return edited;
}

// Returns a new clip for the name, or null if no branch below knows it. The lambdas may refer to
// the local poses because Loop calls them before it returns.
SharedClip Make(std::string_view set, std::string_view name) {
    const Pose up = Upright(set);
    const Pose low = Crouched(set);
    if (name == "Rifle_Idle") {
        // Four steps are enough for a breath: they fall on the sine's zeros and peaks (0, 1, 0,
        // -1, 0), and the easing rounds the way between them.
        return Loop(name, 3, 4, [&](float phase) {
            Pose pose = up;
            const float breath = std::sin(phase * Tau);
            pose[Chest].x += 1.5f * breath;
            pose[UpperArmL].x += 1 * breath;
            pose.Hips.y = 0.004f * breath;
            return pose;
        });
    }
    if (name == "Rifle_CrouchLoop") {
        return Loop(name, 3, 4, [&](float phase) {
            Pose pose = low;
            pose[Chest].x += 1.5f * std::sin(phase * Tau);
            return pose;
        });
    }
    // These two join the loops exactly: at phase 0 the sine is zero, so the idle starts from `up`
    // and the crouch loop from `low`.
    if (name == "Rifle_Idle2Crouch") {
        return Once(name, 0.25f, {{0, up}, {1, low}});
    }
    if (name == "Rifle_Crouch2Idle") {
        return Once(name, 0.25f, {{0, low}, {1, up}});
    }
    // Each pair holds a direction in degrees and whether the cycle runs in reverse.
    const std::map<std::string_view, std::pair<float, bool>> crouchWalks{{"Rifle_Crouch_WalkFwd", {0.f, false}},
                                                                         {"Rifle_Crouch_WalkBwd", {0.f, true}},
                                                                         {"Rifle_Crouch_WalkLt", {-90.f, false}},
                                                                         {"Rifle_Crouch_WalkRt", {90.f, false}}};
    if (const auto walk = crouchWalks.find(name); walk != crouchWalks.end()) {
        Pose base = low;
        base.Hips.y = 0;
        // The drop of 0.34 is the one Crouched uses, so the hips stay at nearly the same height
        // when the walks blend with the crouched idle. Stride and lift are about half those of a
        // run.
        return Run(name, base, walk->second.first, walk->second.second, 0.34f, 0.16f, 0.07f);
    }
    const std::map<std::string_view, std::pair<float, bool>> runs{{"Rifle_RunFwdLoop", {0.f, false}},
                                                                  {"Rifle_RunBwdLoop", {0.f, true}},
                                                                  {"Rifle_StrafeRunRightLoop", {90.f, false}},
                                                                  {"Rifle_StrafeRun45RightLoop", {45.f, false}},
                                                                  {"Rifle_StrafeRun135RightLoop", {45.f, true}},
                                                                  {"Rifle_StrafeRunLeftLoop", {-90.f, false}},
                                                                  {"Rifle_StrafeRun45LeftLoop", {-45.f, false}},
                                                                  {"Rifle_StrafeRun135LeftLoop", {-45.f, true}}};
    if (const auto run = runs.find(name); run != runs.end()) {
        return Run(name, up, run->second.first, run->second.second);
    }
    if (name == "Rifle_ShootLoop_Additive") {
        // Recoil, added over whatever the body does: the first key is the rest of the layer.
        Pose kick{};
        // Starts from an empty pose and not from `up`: this clip is added to the body, so the
        // stance would otherwise be counted twice. The kick peaks at 0.03 s and takes the
        // remaining 0.09 s to settle.
        kick.WeaponMove = {0, 0.01f, -0.05f};
        kick.WeaponTurn = {-6, 0, 0};
        kick[Chest] = {-3, 0, 0};
        kick[Head] = {-2, 0, 0};
        return Once(name, 0.12f, {{0, Pose{}}, {0.25f, kick}, {1, Pose{}}});
    }
    if (name == "Rifle_Reload_2") {
        // The gun tips over to the left to show its well, the new magazine goes in, and it comes back up.
        Pose tipped = up;
        tipped.WeaponTurn = {25, 0, -40};
        tipped.WeaponMove = {-0.06f, -0.12f, -0.08f};
        tipped[Chest].x += 8;
        tipped[Head].x += 14;
        // A short jolt as the magazine goes home, 3 cm up and 5 degrees back, between two keys of
        // the tipped pose.
        Pose seat = tipped;
        seat.WeaponMove.y += 0.03f;
        seat.WeaponTurn.x -= 5;
        return Once(name, 1.6f, {{0, up}, {0.2f, tipped}, {0.55f, tipped}, {0.7f, seat}, {0.82f, tipped}, {1, up}});
    }
    if (name == "EquipRifle") {
        Pose lowered = up;
        // Starts with the gun 0.28 lower and its holder pitched by 55 degrees, then comes up into
        // the plain stance.
        lowered.WeaponTurn = {55, 0, -10};
        lowered.WeaponMove = {-0.04f, -0.28f, -0.1f};
        return Once(name, 0.4f, {{0, lowered}, {1, up}});
    }
    if (name == "Rifle_Jump_Platformer_Start") {
        Pose squat = OnFeet(up, 0.12f, {-3, 0.08f}, {3, -0.04f});
        // The hips rise by 5 cm while the feet are drawn up by 0.2 and 0.28, so the legs tuck
        // under the body.
        Pose air = OnFeet(up, -0.05f, {-3, 0.14f}, {3, -0.12f}, 0.2f, 0.28f);
        air[Spine].x -= 4;
        auto clip = Once(name, 0.45f, {{0, up}, {0.3f, squat}, {1, air}});
        return clip;
    }
    if (name == "Rifle_Jump_Platformer_Predict_Land") {
        // The same legs as at the end of the jump's start, so they do not snap when the one blends
        // into the other.
        Pose tuck = OnFeet(up, -0.05f, {-3, 0.14f}, {3, -0.12f}, 0.2f, 0.28f);
        Pose touch = OnFeet(up, 0.02f, {-3, 0.1f}, {3, -0.06f});
        Pose give = OnFeet(up, 0.16f, {-3, 0.1f}, {3, -0.06f});
        give[Spine].x += 10;
        auto clip =
            std::make_shared<AnimationClip>(*Once(name, 0.5f, {{0, tuck}, {0.4f, touch}, {0.65f, give}, {1, up}}));
        // In seconds, and meant to coincide with the `touch` key at 0.4 of the 0.5 s clip. If the
        // key or the length changes, this has to follow.
        clip->AddEvent(0.2f, "OnJumpLand");
        return clip;
    }
    if (name == "Plant" || name == "Defuse") {
        // Down on the right knee, both hands at the bomb before the left foot.
        Pose kneel = up;
        // The hips are lowered by hand, so the left leg is solved with the same sum that OnFeet
        // uses: 0.93 - 0.42 - 0.09 = 0.42. The right leg is posed directly, because PlaceLeg would
        // set its sole flat on the ground, which a kneeling foot is not.
        kneel.Hips = {0, -0.42f, -0.05f};
        PlaceLeg(kneel, ThighL, HipHeight - 0.42f - AnkleHeight, 0.28f);
        kneel[ThighR] = {15, 6, 4};
        kneel[ShinR] = {95, 0, 0};
        kneel[FootR] = {-20, 0, 0};
        // From here on whole turns are assigned, not added, so the set's chest yaw is dropped and
        // both hands can reach the bomb.
        kneel[Spine] = {28, 0, 0};
        kneel[Chest] = {14, 0, 0};
        kneel[Neck] = {-10, 0, 0};
        kneel[Head] = {-4, 0, 0};
        kneel[UpperArmR] = {-40, 0, 10};
        kneel[ForearmR] = {-30, 0, 0};
        kneel[UpperArmL] = {-40, 0, -10};
        kneel[ForearmL] = {-30, 0, 0};
        kneel.WeaponTurn = {70, 0, 0};
        kneel.WeaponMove = {0.05f, -0.3f, -0.25f};
        Pose press = kneel;
        const bool plant = name == "Plant";
        press[ForearmR].x -= plant ? 20 : 10;
        press[ForearmL].x -= plant ? 20 : 10;
        press[Head].x += 6;
        return Loop(name, plant ? 0.5f : 0.8f, 4, [=](float phase) {
            Pose pose = kneel;
            // Goes from 0 to 1 and back within the cycle: 0, 0.5, 1, 0.5 and 0 at the keys. The
            // loop below mixes only the turns, as `press` differs from `kneel` in nothing else.
            const float tap = (1 - std::cos(phase * Tau)) * 0.5f;
            for (size_t i = 0; i < CharacterBoneCount; ++i) {
                pose.Turns.at(i) = kneel.Turns.at(i) + (press.Turns.at(i) - kneel.Turns.at(i)) * tap;
            }
            return pose;
        });
    }
    if (name == "Throw") {
        // A throw is posed from the "Grenade" stance whichever set is asked for, so it starts and
        // ends with the arms hanging.
        Pose wind = Upright("Grenade");
        wind[Spine].y -= 25;
        wind[Chest].y -= 15;
        wind[UpperArmR] = {-10, 0, 95};
        wind[ForearmR] = {-100, 0, 0};
        wind[UpperArmL] = {-80, 0, -15};
        wind[ForearmL] = {-10, 0, 0};
        Pose release = Upright("Grenade");
        release[Spine] = {10, 20, 0};
        release[Chest] = {8, 15, 0};
        release[UpperArmR] = {-150, 0, 20};
        release[ForearmR] = {-20, 0, 0};
        release[UpperArmL] = {-20, 0, -20};
        release[ForearmL] = {-40, 0, 0};
        Pose follow = release;
        follow[UpperArmR] = {-60, 0, -10};
        follow[ForearmR] = {-30, 0, 0};
        follow[Spine] = {20, 25, 0};
        const Pose start = Upright("Grenade");
        auto clip = std::make_shared<AnimationClip>(
            *Once(name, 0.9f, {{0, start}, {0.35f, wind}, {0.55f, release}, {0.75f, follow}, {1, start}}));
        // Just after the `release` key, which lies at 0.55 * 0.9 = 0.495 s.
        clip->AddEvent(0.5f, "OnThrow");
        return clip;
    }
    if (name == "Death") {
        // Knees give, and the body folds backwards onto the ground.
        Pose fold = OnFeet(up, 0.3f, {-5, 0.1f}, {5, 0.0f});
        fold[Spine].x -= 20;
        fold[Head].x -= 20;
        fold[UpperArmR] = {-60, 0, 40};
        fold[UpperArmL] = {-40, 0, -50};
        // Built from rest and not from `up`, so the body lies without the weapon stance. The hips
        // go down 0.8 from about 0.93 and end 0.13 above the ground, and the pitch of -85 lays the
        // body on its back.
        Pose down{};
        down.Hips = {0, -0.8f, -0.4f};
        down[Hips] = {-85, 0, 0};
        down[ThighL] = {-40, 0, -10};
        down[ShinL] = {50, 0, 0};
        down[ThighR] = {-15, 0, 10};
        down[ShinR] = {20, 0, 0};
        down[Spine] = {-5, 0, 0};
        down[Head] = {-10, 20, 0};
        down[UpperArmR] = {-20, 0, 70};
        down[UpperArmL] = {-10, 0, -80};
        down[ForearmL] = {-30, 0, 0};
        down.WeaponMove = {0.3f, -0.6f, 0.2f};
        down.WeaponTurn = {0, 40, 80};
        return Once(name, 1.0f, {{0, up}, {0.35f, fold}, {1, down}});
    }
    // An unknown name gives null, and CharacterClip stores that null like a clip, so callers have
    // to be ready for it.
    return nullptr;
}

} // namespace

// Makes a clip on first request and afterwards returns the same shared one. The keys own their
// strings, since the views passed in may not outlive the call. The map has no lock, so calls must
// not overlap between threads.
SharedClip CharacterClip(std::string_view set, std::string_view name) {
    static std::map<std::pair<std::string, std::string>, SharedClip> made;
    const auto key = std::pair{std::string(set), std::string(name)};
    auto found = made.find(key);
    if (found == made.end()) {
        found = made.emplace(key, Make(set, name)).first;
    }
    return found->second;
}

// Built on the first call and then shared, so it holds only what is common to the characters.
std::shared_ptr<const AnimatorController> CharacterAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        const auto clip = [](std::string_view name) { return CharacterClip("Rifle", name); };
        auto made = std::make_shared<AnimatorController>();
        using Type = AnimatorParameter::Type;
        // "Grounded" starts at 1: were it clear, a character would go from "Move" to "Land" before
        // his first real ground check.
        made->Parameters = {{"MoveX"},
                            {"MoveZ"},
                            {"InputMagnitude"},
                            {"Crouch", Type::Bool},
                            {"Grounded", Type::Bool, 1},
                            {"Jump", Type::Trigger},
                            {"Planting", Type::Bool},
                            {"Defusing", Type::Bool},
                            {"Fire", Type::Bool},
                            {"Equipping", Type::Bool},
                            {"Reloading", Type::Bool},
                            {"ForceReset", Type::Trigger}};
        // Makes a state that mixes its clips by two parameters, each clip standing at a point of
        // the MoveX and MoveZ plane, with the idle at the centre.
        const auto moving = [](std::string name, std::vector<std::pair<std::string_view, Vec2>> points) {
            AnimatorState state{.Name = std::move(name),
                                .BlendX = AnimatorParameterId("MoveX"),
                                .BlendY = AnimatorParameterId("MoveZ")};
            for (const auto& [clipName, at] : points) {
                state.Clips.push_back({CharacterClip("Rifle", clipName), at});
            }
            return state;
        };
        // Puts the diagonal clips at distance 1 from the centre, like the straight ones, so a
        // full-speed diagonal lands right on its clip.
        constexpr float d = 0.7071f;
        AnimatorLayer body;
        body.States = {
            moving("Move", {{"Rifle_Idle", {0, 0}},
                            {"Rifle_RunFwdLoop", {0, 1}},
                            {"Rifle_RunBwdLoop", {0, -1}},
                            {"Rifle_StrafeRunRightLoop", {1, 0}},
                            {"Rifle_StrafeRunLeftLoop", {-1, 0}},
                            {"Rifle_StrafeRun45RightLoop", {d, d}},
                            {"Rifle_StrafeRun45LeftLoop", {-d, d}},
                            {"Rifle_StrafeRun135RightLoop", {d, -d}},
                            {"Rifle_StrafeRun135LeftLoop", {-d, -d}}}),
            {.Name = "ToCrouch", .Clips = {{clip("Rifle_Idle2Crouch")}}},
            moving("Crouch", {{"Rifle_CrouchLoop", {0, 0}},
                              {"Rifle_Crouch_WalkFwd", {0, 1}},
                              {"Rifle_Crouch_WalkBwd", {0, -1}},
                              {"Rifle_Crouch_WalkRt", {1, 0}},
                              {"Rifle_Crouch_WalkLt", {-1, 0}}}),
            {.Name = "FromCrouch", .Clips = {{clip("Rifle_Crouch2Idle")}}},
            {.Name = "Jump", .Clips = {{clip("Rifle_Jump_Platformer_Start")}}},
            {.Name = "Land", .Clips = {{clip("Rifle_Jump_Platformer_Predict_Land")}}},
            {.Name = "Plant", .Clips = {{CharacterClip("Rifle", "Plant")}}},
            {.Name = "Defuse", .Clips = {{CharacterClip("Rifle", "Defuse")}}},
        };
        using Test = AnimatorCondition::Test;
        // Transitions without a From are not tied to one state, so a reset, planting or defusing
        // can cut in on a jump or a crouch. "Jump" waits for its exit time as well as for the
        // ground, which may still be reported at take-off. "ToCrouch" and "FromCrouch" have no
        // condition and move on when their clips are done.
        body.Transitions = {
            {.To = "Move", .When = {{"ForceReset"}}, .FadeSeconds = 0},
            {.To = "Plant", .When = {{"Planting"}}, .FadeSeconds = 0.2f},
            {.To = "Defuse", .When = {{"Defusing"}}, .FadeSeconds = 0.2f},
            {.From = "Plant", .To = "Move", .When = {{"Planting", Test::IsClear}}, .FadeSeconds = 0.25f},
            {.From = "Defuse", .To = "Move", .When = {{"Defusing", Test::IsClear}}, .FadeSeconds = 0.25f},
            {.From = "Move", .To = "Jump", .When = {{"Jump"}}, .FadeSeconds = 0.08f},
            {.From = "Crouch", .To = "Jump", .When = {{"Jump"}}, .FadeSeconds = 0.08f},
            {.From = "Jump", .To = "Land", .When = {{"Grounded"}}, .FadeSeconds = 0.1f, .ExitTime = 0.6f},
            {.From = "Move", .To = "Land", .When = {{"Grounded", Test::IsClear}}, .FadeSeconds = 0.2f},
            {.From = "Land", .To = "Move", .When = {{"Grounded"}}, .FadeSeconds = 0.15f, .ExitTime = 0.9f},
            {.From = "Move", .To = "ToCrouch", .When = {{"Crouch"}}, .FadeSeconds = 0.05f},
            {.From = "ToCrouch", .To = "Crouch", .FadeSeconds = 0.05f, .ExitTime = 1},
            {.From = "Crouch", .To = "FromCrouch", .When = {{"Crouch", Test::IsClear}}, .FadeSeconds = 0.05f},
            {.From = "FromCrouch", .To = "Move", .FadeSeconds = 0.05f, .ExitTime = 1},
        };
        // Masked to the spine, so a reload or a weapon change plays over legs that go on running
        // or crouching.
        AnimatorLayer upper{.Mask = {"Spine"}};
        // "Hold" has no clip of its own: it is where the layer rests between actions.
        upper.States = {{.Name = "Hold"},
                        {.Name = "Reload", .Clips = {{clip("Rifle_Reload_2")}}},
                        {.Name = "Equip", .Clips = {{clip("EquipRifle")}}}};
        // "Equip" names no From state and so can break off a reload, while "Reload" starts only
        // from "Hold" and cannot break off an equip. Neither hand is free while planting or
        // defusing, so "Equip" is kept out then.
        upper.Transitions = {
            {.To = "Equip", .When = {{"Equipping"}, {"Planting", Test::IsClear}, {"Defusing", Test::IsClear}}},
            {.From = "Hold", .To = "Reload", .When = {{"Reloading"}}, .FadeSeconds = 0.1f},
            {.From = "Reload", .To = "Hold", .When = {{"Reloading", Test::IsClear}}, .FadeSeconds = 0.2f},
            {.From = "Equip", .To = "Hold", .When = {{"Equipping", Test::IsClear}}, .FadeSeconds = 0.1f},
        };
        AnimatorLayer recoil{.Mask = {"Spine"}, .Additive = true};
        recoil.States = {{.Name = "Still"}, {.Name = "Shoot", .Clips = {{clip("Rifle_ShootLoop_Additive")}}}};
        // Leaving "Shoot" takes both a clear "Fire" and the end of the clip, so even a single
        // short shot shows its whole 0.12 s kick.
        recoil.Transitions = {{.From = "Still", .To = "Shoot", .When = {{"Fire"}}, .FadeSeconds = 0.02f},
                              {.From = "Shoot", .To = "Still", .When = {{"Fire", Test::IsClear}}, .ExitTime = 1}};
        // The order matters: the recoil comes last so that it is added to what the body and upper
        // layers have produced.
        made->Layers = {std::move(body), std::move(upper), std::move(recoil)};
        return made;
    }();
    return controller;
}

} // namespace kovar
