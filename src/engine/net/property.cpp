/*
 * Registers properties with their state, decides which writes and received values count, and
 * records changes in the state's masks, where a property's bit is its place in the order of
 * declaration.
 */
#include "engine/net/property.h"

#include "engine/core/console.h"
#include "engine/net/bit_stream.h"
#include "engine/net/entity_state.h"
#include "engine/net/network_error.h"

namespace kovar::net {

Property::Property(PropertyGroup* group, const char* name, PropertyOptions options)
    : _state(group->_root), _name(name), _path(group->_prefix + name), _options(options),
      _index(static_cast<int>(_state._properties.size())) {
    // Checked before push_back, so a refused property leaves no pointer to itself in the state.
    if (_index == EntityState::MaxProperties) {
        throw NetworkError(fmt::format("'{}' is one property too many for its state", _path));
    }
    _state._properties.push_back(this);
    if (_options.Animated) {
        _state._animated.push_back(this);
    }
}

void Property::Skip(BitReader& reader) const {
    reader.Skip(Bits());
}

void Property::Receive(BitReader& reader, int frame) {
    if (frame < _receivedFrame || (_options.To == SendTo::Proxies && _state.HasControl())) {
        // The bits must still be consumed, or whatever follows would be read from the wrong place.
        Skip(reader);
        return;
    }
    _receivedFrame = frame;
    Read(reader, frame);
}

bool Property::MayWrite() const {
    if (_options.To == SendTo::Everyone && !_state.IsOwner()) {
        Console::Error("Only the owner can modify: '{}'", _name);
        return false;
    }
    if (_options.To == SendTo::Proxies && !_state.IsOwner() && !_state.HasControl()) {
        Console::Error("Only the owner and controller can modify: '{}'", _name);
        return false;
    }
    return true;
}

void Property::MarkChanged() {
    // The 1 has the mask's own type, so the shift is not limited to the width of an int.
    const PropertyMask bit = PropertyMask{1} << _index;
    _state._unannounced |= bit;
    _state._unsent |= bit;
}

} // namespace kovar::net
