#pragma once

#include "engine/core/event.h"

#include <cstdint>
#include <string>

namespace kovar {
class Animator;
}

namespace kovar::net {

class BitReader;
class BitWriter;
class EntityState;

/// Who receives a property, and so who may write it.
enum class SendTo {
    /// Only the owner writes it.
    Everyone,
    /// The controller predicts it, so the owner and the controller both write it.
    Proxies,
    /// It stays on the peer that wrote it, which may be any.
    Nobody
};

struct PropertyOptions {
    SendTo To = SendTo::Everyone;
    /// It drives the animator's parameter of the same name.
    bool Animated = false;
    /// Seconds, for an animated float.
    float Damping = 0;
    /// A float or a transform that proxies blend between the values that they have received.
    bool Interpolated = false;
    /// Metres between two received positions beyond which an interpolated transform jumps instead.
    float SnapMagnitude = 10;
    /// A transform's position counts as changed however little it has moved.
    bool Strict = false;
};

/// A state, or an object nested in one whose properties then have paths such as "PrimaryWeapon.ItemId".
class PropertyGroup {
public:
    PropertyGroup(PropertyGroup* parent, const char* name)
        : _root(parent->_root), _prefix(parent->_prefix + name + '.') {}
    PropertyGroup(const PropertyGroup&) = delete;
    PropertyGroup& operator=(const PropertyGroup&) = delete;

protected:
    explicit PropertyGroup(EntityState* root) : _root(*root) {}

private:
    friend class Property;

    EntityState& _root;
    std::string _prefix;
};

/// One replicated value of a state. Properties go on the wire in the order in which they are declared.
///
/// A write without authority logs an error and changes nothing; a value out of range is clamped, with a warning.
class Property {
public:
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const std::string& Path() const { return _path; }
    const PropertyOptions& Options() const { return _options; }

    /// Raised on every peer that has the new value: within a network tick, never inside the write.
    Event<> Changed;

    // The rest is for the network layer.

    /// What must agree between peers, besides the path and the options.
    virtual std::string WireFormat() const = 0;
    /// A bulky property has no small bound on its size, and travels with the reliable messages.
    virtual bool IsBulky() const { return false; }
    virtual int Bits() const = 0;
    virtual void Write(BitWriter& writer, int frame) const = 0;
    virtual void Skip(BitReader& reader) const;
    /// Takes the owner's value of `frame`, unless a newer one has overtaken it or this peer predicts its own.
    void Receive(BitReader& reader, int frame);

    /// On a client: all that the server sent of `frame` has been received.
    virtual void EndSnapshot(int /*frame*/) {}
    /// On a proxy, each tick: `frame` is the moment on display.
    virtual void Present(double /*frame*/) {}
    /// On the owner and the controller, at the end of each tick, for a property that captures.
    virtual bool Captures() const { return false; }
    virtual void Capture(int /*tick*/) {}
    virtual void Announce(Animator* /*animator*/) { Changed.RaiseGuarded(); }
    virtual void Animate(Animator& /*animator*/, float /*deltaTime*/) const {}

protected:
    Property(PropertyGroup* group, const char* name, PropertyOptions options);
    ~Property() = default;

    virtual void Read(BitReader& reader, int frame) = 0;

    const char* Name() const { return _name; }
    EntityState& Owner() const { return _state; }
    /// Logs the refusal.
    bool MayWrite() const;
    void MarkChanged();

    template <class T>
    void Store(T& stored, const T& value) {
        if (stored != value) {
            stored = value;
            MarkChanged();
        }
    }

private:
    EntityState& _state;
    const char* _name;
    std::string _path;
    PropertyOptions _options;
    int _index;
    int _receivedFrame = 0;
};

} // namespace kovar::net
