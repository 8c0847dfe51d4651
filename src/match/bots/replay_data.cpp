/*
 * Converts recordings to and from MessagePack through the fields that ReplayData declares, so the
 * order of that declaration is the file's layout.
 */
#include "match/bots/replay_data.h"

#include "engine/io/message_pack.h"
#include "engine/io/vector_codec.h"
#include "engine/scene/platform.h"

namespace kovar {

Bytes SerializeReplay(const ReplayData& data) {
    return ToMessagePack(data);
}

ReplayData DeserializeReplay(ByteView bytes) {
    return FromMessagePack<ReplayData>(bytes);
}

std::filesystem::path DefaultReplayPath() {
    return Platform::Current().AssetsFolder.string() + "/replay.bin";
}

} // namespace kovar
