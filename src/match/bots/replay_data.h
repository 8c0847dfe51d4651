#pragma once

#include "engine/core/bytes.h"
#include "engine/core/math.h"
#include "engine/io/record.h"

#include <filesystem>
#include <vector>

namespace kovar {

/// One physics step of the local player's movement and aim input.
struct ReplayFrame {
    float horizontal = 0;
    float vertical = 0;
    Vec2 aim;

    KOVAR_FIELDS(horizontal, vertical, aim)
};

/// A recorded play-through: where it began and one frame a physics step. It plays back faithfully only at the
/// physics step length that it was made with.
///
/// The file is one MessagePack array [startPosition, startRotation, frames], every float a float 32, with no header
/// or version. A nil frame list reads as empty; elements beyond the known ones are skipped.
struct ReplayData {
    Vec3 startPosition;
    /// The player's yaw in degrees at the first frame.
    float startRotation = 0;
    std::vector<ReplayFrame> frames;

    KOVAR_FIELDS(startPosition, startRotation, frames)
};

Bytes SerializeReplay(const ReplayData& data);
/// Throws SerializationError on bytes that are no recording.
ReplayData DeserializeReplay(ByteView bytes);

/// "replay.bin" in the assets folder, where a developer's recording ships with the program.
std::filesystem::path DefaultReplayPath();

} // namespace kovar
