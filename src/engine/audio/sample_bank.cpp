/*
 * Renders variations on a worker thread and uploads them on the caller's. Request puts a key in
 * _queue, Work renders it into _made, and Collect turns it into the buffer that Get returns.
 * _mutex guards _queue and _made; _buffers and _outstanding are used without it, so everything but
 * Work belongs on one thread.
 */
#include "engine/audio/sample_bank.h"

#include "engine/core/console.h"

#include <algorithm>

namespace kovar {

SampleBank::SampleBank(SoundDevice& device)
    : _device(device), _worker([this](const std::stop_token& stop) { Work(stop); }) {}

void SampleBank::Prepare(const std::shared_ptr<const SoundGroup>& group) {
    for (int variation = 0; variation < group->Variations; ++variation) {
        Request({group, variation});
    }
}

std::optional<SoundDevice::Buffer> SampleBank::Get(const std::shared_ptr<const SoundGroup>& group, int variation) {
    const Key key{group, variation};
    Request(key);
    const std::optional<SoundDevice::Buffer> buffer = _buffers[key];
    if (!buffer) {
        const std::lock_guard lock(_mutex);
        if (const auto queued = std::ranges::find(_queue, key); queued != _queue.end()) {
            // Brings the wanted key to the front and keeps the rest in order: a, b, c becomes c,
            // a, b.
            std::rotate(_queue.begin(), queued, queued + 1);
        }
    }
    return buffer;
}

void SampleBank::Collect() {
    std::unique_lock lock(_mutex);
    const auto made = std::exchange(_made, {});
    lock.unlock();
    for (const auto& [key, sound] : made) {
        _buffers[key] = _device.Upload(sound);
        --_outstanding;
    }
}

void SampleBank::Request(const Key& key) {
    // The empty entry marks the key as requested, so it is queued once.
    if (_buffers.try_emplace(key).second) {
        ++_outstanding;
        const std::lock_guard lock(_mutex);
        _queue.push_back(key);
        _queueFilled.notify_one();
    }
}

void SampleBank::Work(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    // On a stop the wait still returns true if keys are queued; the second test leaves them
    // unrendered.
    while (_queueFilled.wait(lock, stop, [this] { return !_queue.empty(); }) && !stop.stop_requested()) {
        const Key key = _queue.front();
        _queue.pop_front();
        lock.unlock();
        PcmSound sound{Wave()};
        Guarded([&] { sound = PcmSound(key.first->Render(key.second)); });
        lock.lock();
        _made.emplace_back(key, std::move(sound));
    }
}

} // namespace kovar
