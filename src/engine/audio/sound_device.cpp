/*
 * Plays PCM buffers through a fixed pool of OpenAL sources. A connection is opened to the default
 * device or to a loopback one, and the SoundDevice around it creates the sources once and lends
 * them out: Play takes one from _freeSources, Place updates it while it sounds, and Release puts
 * it back. Buffers stay until the destructor. OpenAL acts on the process's current context, so
 * MakeCurrent has to come before the al calls.
 */
#include "engine/audio/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace kovar {
namespace {

constexpr int SourceCount = 64;

std::int16_t Quantized(const Wave& wave, size_t index) {
    // Past the end counts as silence, which pads the shorter of two channels. Full scale is 32767
    // both ways: -1 becomes -32767, and 1.5 is held at 32767.
    const float sample = index < wave.Samples.size() ? wave.Samples[index] : 0;
    return static_cast<std::int16_t>(std::clamp(RoundToInt(sample * 32767), -32767, 32767));
}

} // namespace

PcmSound::PcmSound(const SoundChannels& channels) : IsStereo(!channels.Right.Samples.empty()) {
    const size_t frames = std::max(channels.Left.Samples.size(), channels.Right.Samples.size());
    Samples.reserve(IsStereo ? frames * 2 : frames);
    for (size_t i = 0; i < frames; ++i) {
        Samples.push_back(Quantized(channels.Left, i));
        if (IsStereo) {
            Samples.push_back(Quantized(channels.Right, i));
        }
    }
}

/// Owns an OpenAL device and its context. Either is null if it could not be had.
class SoundDevice::Connection {
public:
    Connection(ALCdevice* device, std::vector<ALCint> attributes) : Device(device) {
        // The 0 ends the attribute list, so it must stay last.
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
        Context = device ? alcCreateContext(device, attributes.data()) : nullptr;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() {
        if (Context) {
            // A context must not be current when it is destroyed, and its device closes after it.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        if (Device) {
            alcCloseDevice(Device);
        }
    }

    ALCdevice* Device;
    ALCcontext* Context;
};

std::unique_ptr<SoundDevice> SoundDevice::OpenDefault() {
    return Open(std::make_unique<Connection>(alcOpenDevice(nullptr), std::vector<ALCint>()));
}

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback() {
    // Stereo floats, so that one frame fills one Vec2 in Record.
    const std::vector<ALCint> format{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,           ALC_FREQUENCY,   SampleRate};
    return Open(std::make_unique<Connection>(alcLoopbackOpenDeviceSOFT(nullptr), format));
}

std::unique_ptr<SoundDevice> SoundDevice::Open(std::unique_ptr<Connection> connection) {
    // Without a context the connection is destroyed on return, which closes a device that did
    // open.
    return std::unique_ptr<SoundDevice>(connection->Context ? new SoundDevice(std::move(connection)) : nullptr);
}

SoundDevice::SoundDevice(std::unique_ptr<Connection> connection)
    : _connection(std::move(connection)), _sources(SourceCount) {
    MakeCurrent();
    // The gain given to Place already accounts for distance, so OpenAL must not weaken it again.
    alDistanceModel(AL_NONE);
    alGenSources(SourceCount, _sources.data());
    if (alGetError() != AL_NO_ERROR) {
        // alGenSources makes all or none. With none, IsFull stays true and Play returns empty, so
        // callers need no special case.
        _sources.clear();
    }
    for (const Source source : _sources) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    _freeSources = _sources;
}

SoundDevice::~SoundDevice() {
    MakeCurrent();
    // Sources go first, because OpenAL refuses to delete a buffer that a source still uses.
    alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
    alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
}

// The current context belongs to the process, which may hold several engines.
void SoundDevice::MakeCurrent() {
    if (alcGetCurrentContext() != _connection->Context) {
        alcMakeContextCurrent(_connection->Context);
    }
}

SoundDevice::Buffer SoundDevice::Upload(const PcmSound& sound) {
    MakeCurrent();
    Buffer& buffer = _buffers.emplace_back();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound.IsStereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.Samples.data(),
                 static_cast<ALsizei>(sound.Samples.size() * sizeof(std::int16_t)), SampleRate);
    return buffer;
}

std::optional<SoundDevice::Source> SoundDevice::Play(Buffer buffer, const Placement& placement, float pitch,
                                                     bool loop) {
    if (IsFull()) {
        return std::nullopt;
    }
    const Source source = _freeSources.back();
    _freeSources.pop_back();
    // A reused source still has its last gain and position, so they are set before it starts. This
    // also makes the context current for the calls below.
    Place(source, placement);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    return source;
}

// A direction of (0, 0, 1) becomes (0, 0, -1), straight ahead of OpenAL's default listener. The
// sources are relative to the listener, which is not moved.
void SoundDevice::Place(Source source, const Placement& placement) {
    MakeCurrent();
    alSourcef(source, AL_GAIN, placement.Gain);
    // OpenAL is right-handed.
    alSource3f(source, AL_POSITION, placement.Direction.x, placement.Direction.y, -placement.Direction.z);
}

bool SoundDevice::IsPlaying(Source source) {
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void SoundDevice::Release(Source source) {
    MakeCurrent();
    alSourceStop(source);
    _freeSources.push_back(source);
}

SoundChannels SoundDevice::Record(float seconds) {
    SoundChannels channels{Wave(seconds), Wave(seconds)};
    std::vector<Vec2> frames(channels.Left.Samples.size());
    // Rendering moves the loopback device on by this many frames, so the next call continues from
    // there.
    alcRenderSamplesSOFT(_connection->Device, frames.data(), static_cast<ALCsizei>(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i) {
        channels.Left.Samples[i] = frames[i].x;
        channels.Right.Samples[i] = frames[i].y;
    }
    return channels;
}

} // namespace kovar
