#pragma once

#include "engine/audio/sound_device.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace kovar {

/// Makes samples on a thread of its own, so that no frame waits for one, and keeps them on a device.
class SampleBank {
public:
    /// `device` must outlive the bank.
    explicit SampleBank(SoundDevice& device);

    /// Queues every variation behind what is already waiting.
    void Prepare(const std::shared_ptr<const SoundGroup>& group);
    /// Empty if it is not made yet; it then goes to the head of the queue.
    std::optional<SoundDevice::Buffer> Get(const std::shared_ptr<const SoundGroup>& group, int variation);
    /// Moves what has been made to the device.
    void Collect();
    bool IsBusy() const { return _outstanding > 0; }

private:
    using Key = std::pair<std::shared_ptr<const SoundGroup>, int>;

    void Request(const Key& key);
    void Work(const std::stop_token& stop);

    SoundDevice& _device;
    /// Holds every key that was ever requested.
    std::map<Key, std::optional<SoundDevice::Buffer>> _buffers;
    size_t _outstanding = 0;

    std::mutex _mutex;
    std::condition_variable_any _queueFilled;
    std::deque<Key> _queue;
    std::vector<std::pair<Key, PcmSound>> _made;
    std::jthread _worker; // last, so that it ends first
};

} // namespace kovar
