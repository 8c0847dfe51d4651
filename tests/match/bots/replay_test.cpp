/*
 * Tests recording a player's input to bytes and playing it back. The first test fixes the byte
 * form and what the reader accepts; the second records a walk on a client, moves the player away,
 * and plays the bytes back through the player's input controller to reach the same place. The last
 * covers replays that have nothing to feed. The writer saves no file outside the editor, so these
 * tests write the replay files themselves before calling Play, which reads from the path set on
 * the player.
 */
#include "engine/io/files.h"
#include "engine/net/entity.h"
#include "engine/scene/platform.h"
#include "foundation/helpers/fps_rizuruv.h"
#include "foundation/injection/container.h"
#include "match/bots/replay_data.h"
#include "match/bots/replay_fps_logger.h"
#include "match/bots/replay_player.h"
#include "match/bots/replay_writer.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/round/round_mode.h"
#include "support/match_fixture.h"
#include "ui/match/hud_data.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kovar {
namespace {

// Each byte becomes two digits, with a leading zero where needed, so that offsets in the text stay
// twice those in the bytes.
std::string ToHex(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

// Reads two digits at a time; empty text gives no bytes and a single digit left at the end is
// ignored. Adding 2 to the index, rather than taking 2 from the unsigned size, keeps short text
// from wrapping round. Digits that are not hexadecimal make std::stoi throw.
Bytes FromHex(std::string_view text) {
    Bytes bytes;
    for (std::size_t at = 0; at + 2 <= text.size(); at += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

TEST(ReplayDataTest, TheFileHasOneFormAndReadsWhatOlderOrSloppierWritersLeft) {
    const ReplayData one{.startPosition = {1, 2, 3},
                         .startRotation = 90,
                         .frames = {{.horizontal = 0.5f, .vertical = -1, .aim = {0, 0}}}};
    const Bytes bytes = SerializeReplay(one);
    EXPECT_EQ(ToHex(bytes), "9393ca3f800000ca40000000ca40400000ca42b4000091"
                            "93ca3f000000cabf80000092ca00000000ca00000000");
    // The exact size guards the form as well: a start and one frame take 45 bytes, the 90 hex
    // digits above.
    EXPECT_EQ(bytes.size(), 45U);

    ReplayData many{.startRotation = -12.5f};
    // 70000 is more than 16 bits can count (65535), so this list needs the wide form of its
    // length. The values are multiples of 0.25, which floats hold exactly, so the comparisons
    // below can ask for equality.
    for (int i = 0; i < 70000; ++i) {
        many.frames.push_back({.horizontal = i % 3 - 1.f, .vertical = 1, .aim = {0.25f * (i % 5), -0.5f}});
    }
    const Bytes large = SerializeReplay(many);
    EXPECT_EQ(ToHex(Bytes(large.begin() + 22, large.begin() + 27)), "dd00011170");
    const ReplayData back = DeserializeReplay(large);
    ASSERT_EQ(back.frames.size(), many.frames.size());
    // For i = 69999, i % 3 is 0 and gives -1; i % 5 is 4 and gives an aim of 0.25 * 4 = 1.
    // Checking the last frame shows that nothing shifted on the way.
    EXPECT_EQ(back.frames[69999].horizontal, 69999 % 3 - 1.f);
    EXPECT_EQ(back.frames[69999].aim, Vec2(1, -0.5f));

    struct Case {
        const char* Hex;
        std::size_t Frames;
    };
    // A nil frame list, a missing one, and elements beyond the known keys.
    for (const Case& c : {Case{"9393ca3f800000ca40000000ca40400000ca42b40000c0", 0},
                          Case{"9293ca3f800000ca40000000ca40400000ca42b40000", 0},
                          Case{"9493ca3f800000ca40000000ca40400000ca42b4000091"
                               "94ca3f000000cabf80000092ca00000000ca00000000c3a178",
                               1}}) {
        const ReplayData read = DeserializeReplay(FromHex(c.Hex));
        EXPECT_EQ(read.startPosition, Vec3(1, 2, 3)) << c.Hex;
        EXPECT_EQ(read.startRotation, 90) << c.Hex;
        EXPECT_EQ(read.frames.size(), c.Frames) << c.Hex;
    }
    for (const char* bad : {"", "93", "a3616263", "9393ca3f800000ca40000000ca40400000ca42b40000dd7fffffff"}) {
        // Any exception will do: the test fixes that the reading fails, not the type that reports
        // it.
        EXPECT_ANY_THROW(DeserializeReplay(FromHex(bad))) << bad;
    }
}

// The end is the server's view of the player, the one the replay is measured against. The data is
// the serialized recording, taken from memory.
struct Recorded {
    Vec3 End;
    Bytes Data;
};

/// Walks the player about while a writer records it, and returns where it stopped.
Recorded Record(MatchFixture& match, MatchPlayer& alice) {
    PlayerInputController& controller = MatchFixture::ControllerOn(*alice.Peer, alice.Id);
    auto& writer = controller.Object().Add<ReplayWriter>();
    // The writer is given the same input object that the legs below change, along with the
    // controller it moves, before the recording is switched on.
    writer._hud = alice.Input;
    writer.playerInputController = controller;
    writer.Path = Platform::Current().DataFolder / "replay.bin";
    writer.Writing = true;
    struct Leg {
        float Horizontal, Vertical;
        Vec2 Aim;
        double Seconds;
    };
    // The legs last 1.0 + 0.6 + 0.5 + 0.8 = 2.9 seconds. With the second of standing still after
    // them the recording is about 3.9 seconds long, which is where the four frame-rate samples of
    // the replay test come from.
    for (const Leg& leg :
         {Leg{0, 1, {0, 0}, 1.0}, Leg{0.7f, 0.7f, {3, 0}, 0.6}, Leg{-1, 0, {0, 0}, 0.5}, Leg{0, 1, {-2, 0.5f}, 0.8}}) {
        alice.Input->Horizontal = leg.Horizontal;
        alice.Input->Vertical = leg.Vertical;
        alice.Input->Aim = leg.Aim;
        match.World.RunSeconds(leg.Seconds);
    }
    *alice.Input = {};
    // The player comes to rest while still being recorded, so the end position is not taken in
    // mid-stride and the replay has the same time to settle.
    match.World.RunSeconds(1);
    On(*alice.Peer);
    writer.Writing = false;
    EXPECT_GT(writer.Recording().frames.size(), 100U);
    writer.SaveReplay();
    EXPECT_EQ(Logged("Replay size: "), 1);
    // Outside the editor nothing is written, and the next recording starts afresh.
    EXPECT_FALSE(std::filesystem::exists(writer.Path));
    EXPECT_TRUE(writer.Recording().frames.empty());
    // The bytes are still there after the save, although the list of frames has been emptied by
    // it.
    Recorded recorded{.End = MatchFixture::PositionOn(match.Server, alice), .Data = writer.Data()};
    return recorded;
}

TEST(ReplayTest, ARecordedPlayThroughReplaysToTheSamePlaceAndLogsTheFrameRate) {
    MatchFixture match({}, Platform{.IsDebugBuild = true});
    MatchPlayer& alice = match.JoinClient(0);
    match.SetRoundMode(RoundMode::WarmingUp);
    const Recorded recorded = Record(match, alice);
    // Without a real distance from the spawn, a replay that moved nobody could pass the comparison
    // at the end.
    ASSERT_GT(glm::distance(recorded.End, alice.Spawn), 2);

    // Wander off, so that the replay has to bring the player back.
    alice.Input->Vertical = -1;
    alice.Input->Horizontal = 1;
    match.World.RunSeconds(1.5);
    *alice.Input = {};
    match.World.RunSeconds(0.5);
    // The player must be well away from the recorded end too: more than 2 units here against less
    // than 0.25 after the replay.
    ASSERT_GT(glm::distance(MatchFixture::PositionOn(match.Server, alice), recorded.End), 2);

    PlayerInputController& controller = MatchFixture::ControllerOn(*alice.Peer, alice.Id);
    auto& replay = *controller.GetComponent<ReplayPlayer>();
    replay.Path = Platform::Current().DataFolder / "replay.bin";
    // The bytes are put where the player looks for them, since the recording left no file behind.
    Files::WriteAtomically(replay.Path, AsText(recorded.Data));
    auto& logger = Spawn<ReplayFPSLogger>([&](ReplayFPSLogger& fps) {
        fps.replayPlayer = replay;
        fps.fpsRizuruv = fps.Object().Add<DuskHarbor::FPSRizuruv>();
    });
    // A second's count for the counter to settle on the frame rate.
    match.World.RunSeconds(1.5);
    On(*alice.Peer);
    int finished = 0;
    const Subscription ended = replay.OnPlayFinished.Listen([&] { ++finished; });
    // The player's input switcher hands the input to the recording, and back to the HUD when it ends.
    replay.Play();
    // The hand-over is done by the time Play returns; no frame has to run first.
    EXPECT_EQ(controller.Input, replay.Source());
    ASSERT_TRUE(match.World.RunUntil([&] { return finished > 0; }, 20));
    EXPECT_EQ(controller.Input.get(), ContainerHolder::Container().Resolve<HUDData>().Get());
    match.World.RunSeconds(1);
    // The extra second gives a repeated end the time to show: the event is raised once, not on
    // every frame past the last one.
    EXPECT_EQ(finished, 1);
    EXPECT_LT(glm::distance(MatchFixture::PositionOn(match.Server, alice), recorded.End), 0.25f);

    On(*alice.Peer);
    const std::string csv = Files::Read(ReplayFPSLogger::FpsPath());
    // One sample a second of a play-through of about four seconds, CR LF between them and none at the end.
    EXPECT_EQ(csv, "60\r\n60\r\n60\r\n60");
    // The samples are dropped once the play-through is over, so that they do not run into those of
    // another.
    EXPECT_TRUE(logger.Samples().empty());
}

TEST(ReplayTest, WithoutARecordingOrPastItsEndThePlayerFeedsNothing) {
    MatchFixture match({}, Platform{.IsDebugBuild = true});
    MatchPlayer& alice = match.JoinClient(0);
    PlayerInputController& controller = MatchFixture::ControllerOn(*alice.Peer, alice.Id);
    auto& replay = *controller.GetComponent<ReplayPlayer>();
    const std::filesystem::path folder = Platform::Current().DataFolder;
    int starts = 0;
    int ends = 0;
    const Subscription started = replay.OnPlayStarted.Listen([&] { ++starts; });
    const Subscription ended = replay.OnPlayFinished.Listen([&] { ++ends; });
    // Reads the replay's source anew on each call and looks at every control listed here, so one
    // non-zero or pressed control is enough to count as fed.
    const auto fed = [&] {
        const IInput& input = *replay.Source();
        return input.Horizontal != 0 || input.Vertical != 0 || input.Aim != Vec2() || input.Jump || input.Fire ||
               input.Crouch || input.IsSniping || input.Reload || input.SwitchWeapon || input.ThrowGrenade ||
               input.GrenadeTargeting || input.GrenadeAltitude != 0;
    };

    // A missing file and a malformed one: logged, and idle.
    for (const char* hex : {"", "93c3"}) {
        replay.Path = folder / (std::string(hex) + "replay.bin");
        if (*hex) {
            Files::WriteAtomically(replay.Path, AsText(FromHex(hex)));
        }
        replay.Play();
        EXPECT_EQ(Logged(replay.Path.filename().string()), 1) << hex;
        // A failed load leaves neither a recording nor a current frame, even after an earlier
        // attempt on the same player.
        EXPECT_FALSE(replay.Recording());
        EXPECT_EQ(replay.Current(), nullptr);
    }
    // A file that cannot be read does not raise the start event.
    EXPECT_EQ(starts, 0);

    // No frames: started, never finished, zeros throughout.
    replay.Path = folder / "empty.bin";
    Files::WriteAtomically(replay.Path, AsText(SerializeReplay({.startPosition = alice.Spawn})));
    replay.Play();
    match.World.RunSeconds(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(fed());

    // Three frames, then zeros until someone switches back.
    On(*alice.Peer);
    ReplayData three{.startPosition = alice.Spawn};
    // Each frame holds non-zero values, so the replay is seen to feed at once and to stop feeding
    // after the third.
    three.frames.assign(3, {.horizontal = 1, .vertical = 1, .aim = {1, 1}});
    Files::WriteAtomically(replay.Path, AsText(SerializeReplay(three)));
    replay.Play();
    // Play itself makes the first frame current; the check comes before the world has moved on.
    EXPECT_TRUE(fed());
    match.World.RunSeconds(1);
    EXPECT_EQ(starts, 2);
    // The counts run on from the empty replay, which started but did not end: two starts, one end.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(fed());
}

} // namespace
} // namespace kovar
