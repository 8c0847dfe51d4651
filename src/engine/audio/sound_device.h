#pragma once

#include "engine/audio/sound_library.h"
#include "engine/core/math.h"

#include <cstdint>
#include <optional>

namespace kovar {

/// 16-bit samples; two channels are interleaved.
struct PcmSound {
    explicit PcmSound(const SoundChannels& channels);

    std::vector<std::int16_t> Samples;
    bool IsStereo;
};

/// An OpenAL device behind a limiter, so that no number of sounds clips. It pans; distance is the caller's business.
class SoundDevice {
public:
    using Buffer = unsigned;
    using Source = unsigned;

    struct Placement {
        float Gain = 1;
        /// In the listener's space; zero for the middle.
        Vec3 Direction{};
    };

    /// Null if there is none.
    static std::unique_ptr<SoundDevice> OpenDefault();
    /// One that plays only into Record.
    static std::unique_ptr<SoundDevice> OpenLoopback();

    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    /// It lasts as long as the device.
    Buffer Upload(const PcmSound& sound);

    /// Empty if every source is taken. The source is the caller's until Release.
    std::optional<Source> Play(Buffer buffer, const Placement& placement, float pitch, bool loop);
    void Place(Source source, const Placement& placement);
    bool IsPlaying(Source source);
    bool IsFull() const { return _freeSources.empty(); }
    void Release(Source source);

    SoundChannels Record(float seconds);

private:
    class Connection;

    explicit SoundDevice(std::unique_ptr<Connection> connection);

    static std::unique_ptr<SoundDevice> Open(std::unique_ptr<Connection> connection);
    void MakeCurrent();

    std::unique_ptr<Connection> _connection;
    std::vector<Buffer> _buffers;
    std::vector<Source> _sources;
    std::vector<Source> _freeSources;
};

} // namespace kovar
