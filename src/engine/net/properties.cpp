/*
 * Implements the kinds of replicated value: how each is stored, put on the wire and, for some,
 * passed to the animator. A local assignment asks MayWrite before Store, whereas Read stores
 * without asking; either way Store marks a change only when the value differs. Triggers bypass
 * Store and keep a bit history of raises, plus a count that Announce fires later. An interpolated
 * float goes from Read through EndSnapshot to Present, which blends the values collected.
 */
#include "engine/net/properties.h"

#include "engine/animation/animator.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/net/wire_values.h"

namespace kovar::net {
namespace {

// Frames of history that travel each time: the frame being written and the 15 before it.
constexpr int TriggerBits = 16;

} // namespace

FlagProperty::FlagProperty(PropertyGroup* group, const char* name, PropertyOptions options)
    : ValueProperty(group, name, options) {}

FlagProperty& FlagProperty::operator=(bool value) {
    if (MayWrite()) {
        Store(_value, value);
    }
    return *this;
}

std::string FlagProperty::WireFormat() const {
    return "flag";
}

int FlagProperty::Bits() const {
    return 1;
}

void FlagProperty::Write(BitWriter& writer, int /*frame*/) const {
    writer.WriteFlag(_value);
}

void FlagProperty::Read(BitReader& reader, int /*frame*/) {
    Store(_value, reader.ReadFlag());
}

void FlagProperty::Animate(Animator& animator, float /*deltaTime*/) const {
    animator.SetBool(Name(), _value);
}

IntProperty::IntProperty(PropertyGroup* group, const char* name, PropertyOptions options)
    : IntProperty(group, name, AnyInt, options) {}

IntProperty::IntProperty(PropertyGroup* group, const char* name, IntRange range, PropertyOptions options)
    : ValueProperty(group, name, options), _range(range) {
    // Starts at the value nearest to zero that the range holds, so a range of 5 to 10 starts at 5.
    _value = std::clamp(0, range.Min, range.Max);
}

IntProperty& IntProperty::operator=(int value) {
    if (MayWrite()) {
        Store(_value, ClampField(Name(), value, _range));
    }
    return *this;
}

std::string IntProperty::WireFormat() const {
    return RangeText(_range);
}

int IntProperty::Bits() const {
    return BitsOf(_range);
}

void IntProperty::Write(BitWriter& writer, int /*frame*/) const {
    WriteInt(writer, _value, _range);
}

void IntProperty::Read(BitReader& reader, int /*frame*/) {
    Store(_value, ReadInt(reader, _range));
}

void IntProperty::Animate(Animator& animator, float /*deltaTime*/) const {
    animator.SetInteger(Name(), _value);
}

FloatProperty::FloatProperty(PropertyGroup* group, const char* name, PropertyOptions options)
    : ValueProperty(group, name, options) {}

FloatProperty::FloatProperty(PropertyGroup* group, const char* name, FloatRange range, PropertyOptions options)
    : ValueProperty(group, name, options), _range(range) {
    // _received starts here too, because EndSnapshot may put it on the timeline before any Read
    // has set it.
    _value = _received = static_cast<float>(std::clamp(0, range.Min, range.Max));
}

FloatProperty& FloatProperty::operator=(float value) {
    if (MayWrite()) {
        Store(_value, _range ? ClampField(Name(), value, *_range) : value);
    }
    return *this;
}

std::string FloatProperty::WireFormat() const {
    // The steps are part of the format: peers with equal bounds but different steps would read the
    // same bits as different values.
    return _range ? fmt::format("{}/{}", RangeText(*_range), _range->StepsPerUnit) : "float";
}

int FloatProperty::Bits() const {
    return _range ? BitsOf(*_range) : 32;
}

void FloatProperty::Write(BitWriter& writer, int /*frame*/) const {
    if (_range) {
        WriteFloat(writer, _value, *_range);
    } else {
        WriteFloat(writer, _value);
    }
}

void FloatProperty::Read(BitReader& reader, int /*frame*/) {
    _received = _range ? ReadFloat(reader, *_range) : ReadFloat(reader);
    // Once the timeline has entries, Present sets the value, and storing here would make it jump
    // ahead of the moment on display. A peer in control takes what it reads at once.
    if (_timeline.IsEmpty() || Owner().HasControl()) {
        Store(_value, _received);
    }
}

void FloatProperty::EndSnapshot(int frame) {
    if (Options().Interpolated) {
        // Added even if this snapshot brought no new value, so a float that stood still keeps a
        // recent entry. With entries only at frames 10 and 50, a late change would be blended over
        // all 40 frames.
        _timeline.Add(frame, _received);
    }
}

void FloatProperty::Present(double frame) {
    // Only EndSnapshot fills the timeline, so this does nothing for a float that is not
    // interpolated.
    if (!_timeline.IsEmpty()) {
        const auto [from, to, along] = _timeline.Around(frame);
        Store(_value, Lerp(from.Value, to.Value, along));
    }
}

void FloatProperty::Animate(Animator& animator, float deltaTime) const {
    animator.SetFloat(Name(), _value, Options().Damping, deltaTime);
}

TextProperty::TextProperty(PropertyGroup* group, const char* name, PropertyOptions options)
    : ValueProperty(group, name, options) {}

TextProperty& TextProperty::operator=(const std::string& value) {
    if (MayWrite()) {
        Store(_value, value);
    }
    return *this;
}

std::string TextProperty::WireFormat() const {
    return "text";
}

int TextProperty::Bits() const {
    return BitsOf(_value);
}

void TextProperty::Write(BitWriter& writer, int /*frame*/) const {
    WriteText(writer, _value);
}

// Reads the text and drops it, because the base Skip would advance by the size of the text held
// here, not of the one arriving.
void TextProperty::Skip(BitReader& reader) const {
    ReadText(reader);
}

void TextProperty::Read(BitReader& reader, int /*frame*/) {
    Store(_value, ReadText(reader));
}

EntityProperty::EntityProperty(PropertyGroup* group, const char* name, PropertyOptions options)
    : Property(group, name, options) {}

Handle<Entity> EntityProperty::Get() const {
    // Looked up on each call, so an entity that appears on this peer after its id was received is
    // still found.
    return Network::Current().FindEntity(_id);
}

EntityProperty& EntityProperty::operator=(const Handle<Entity>& entity) {
    if (MayWrite()) {
        // Null is stored as a default id, so clearing the reference replicates like any other
        // change.
        Store(_id, entity ? entity->Id() : NetworkId());
    }
    return *this;
}

std::string EntityProperty::WireFormat() const {
    return "entity";
}

int EntityProperty::Bits() const {
    return BitsOf(_id);
}

void EntityProperty::Write(BitWriter& writer, int /*frame*/) const {
    WriteId(writer, _id);
}

void EntityProperty::Skip(BitReader& reader) const {
    ReadId(reader);
}

void EntityProperty::Read(BitReader& reader, int /*frame*/) {
    Store(_id, ReadId(reader));
}

TriggerProperty::TriggerProperty(PropertyGroup* group, const char* name, Event<>& fired, PropertyOptions options)
    : Property(group, name, options), _fired(fired) {}

void TriggerProperty::operator()() {
    if (MayWrite()) {
        RaiseAt(Network::Current().ServerFrame());
    }
}

// Restates the history as seen from `frame`. After raises at frames 10 and 12, _frame is 12 and
// _history is 0b101; at frame 15 the result is 0b101000, for 3 and 5 frames earlier. Ages outside
// 0 to 31 give 0, since shifting 32 bits by such a count is undefined.
std::uint32_t TriggerProperty::HistoryAt(int frame) const {
    const int age = frame - _frame;
    return age >= 0 && age < 32 ? _history << age : 0;
}

// Frames must come in rising order, and a second raise within one frame adds nothing. The history
// is zero only before the first raise, which is how a first raise at frame 0 gets through.
void TriggerProperty::RaiseAt(int frame) {
    // This is also what keeps a resent history from firing twice.
    if (frame <= _frame && _history != 0) {
        return;
    }
    _history = HistoryAt(frame) | 1;
    _frame = frame;
    ++_unfired;
    MarkChanged();
}

std::string TriggerProperty::WireFormat() const {
    return "trigger";
}

int TriggerProperty::Bits() const {
    return TriggerBits;
}

void TriggerProperty::Write(BitWriter& writer, int frame) const {
    writer.Write(HistoryAt(frame), TriggerBits);
}

void TriggerProperty::Read(BitReader& reader, int frame) {
    const std::uint32_t history = reader.Read(TriggerBits);
    // Oldest first, since RaiseAt drops frames that are not newer than the last. With bits 0 and 2
    // set at frame 12, this raises 10 and then 12; in the other order 10 would be lost.
    for (int age = TriggerBits - 1; age >= 0; --age) {
        if ((history >> age) & 1) {
            RaiseAt(frame - age);
        }
    }
}

void TriggerProperty::Announce(Animator* animator) {
    // The count is cleared before the loop, so a handler that raises the trigger again is served
    // by the next Announce, not by this loop.
    for (int count = std::exchange(_unfired, 0); count > 0; --count) {
        if (animator && Options().Animated && animator->Object().IsActive()) {
            animator->SetTrigger(Name());
        }
        _fired.RaiseGuarded();
    }
    Property::Announce(animator);
}

} // namespace kovar::net
