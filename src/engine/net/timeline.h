#pragma once

#include <algorithm>
#include <vector>

namespace kovar::net {

/// The last few values of something, by frame. Frames may be missing.
template <class T>
class Timeline {
public:
    struct Sample {
        int Frame;
        T Value;
    };

    /// `Along` runs from 0 at From to 1 at To, and beyond 1 after the newest sample.
    struct Stretch {
        const Sample& From;
        const Sample& To;
        float Along;
    };

    bool IsEmpty() const { return _samples.empty(); }
    void Clear() { _samples.clear(); }

    /// Ignores a frame that is not the newest.
    void Add(int frame, const T& value) {
        if (!_samples.empty() && frame <= _samples.back().Frame) {
            return;
        }
        if (_samples.size() == Capacity) {
            _samples.erase(_samples.begin());
        }
        _samples.push_back({frame, value});
    }

    /// Looks at most `maxAhead` frames past the newest sample. The timeline must not be empty.
    Stretch Around(double frame, double maxAhead = 0) const {
        if (_samples.size() == 1 || frame <= _samples.front().Frame) {
            return {_samples.front(), _samples.front(), 0};
        }
        frame = std::min(frame, _samples.back().Frame + maxAhead);
        size_t to = 1;
        while (to + 1 < _samples.size() && _samples[to].Frame < frame) {
            ++to;
        }
        const Sample& from = _samples[to - 1];
        return {from, _samples[to], static_cast<float>((frame - from.Frame) / (_samples[to].Frame - from.Frame))};
    }

private:
    static constexpr size_t Capacity = 8;

    std::vector<Sample> _samples;
};

} // namespace kovar::net
