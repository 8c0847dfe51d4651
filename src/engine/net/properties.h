#pragma once

#include "engine/net/fields.h"
#include "engine/net/property.h"
#include "engine/net/timeline.h"

#include <optional>

namespace kovar::net {

class Entity;

/// Reads like a `T`: `if (state.Dead)`, `state.Money += 300`. Where a template or a cast needs the very type, use Get.
template <class T>
class ValueProperty : public Property {
public:
    using Value = T;

    const T& Get() const { return _value; }
    operator const T&() const { return _value; }

protected:
    using Property::Property;
    ~ValueProperty() = default;

    T _value{};
};

class FlagProperty final : public ValueProperty<bool> {
public:
    FlagProperty(PropertyGroup* group, const char* name, PropertyOptions options = {});

    FlagProperty& operator=(bool value);
    FlagProperty& operator=(const FlagProperty& other) { return *this = other.Get(); }

private:
    std::string WireFormat() const override;
    int Bits() const override;
    void Write(BitWriter& writer, int frame) const override;
    void Read(BitReader& reader, int frame) override;
    void Animate(Animator& animator, float deltaTime) const override;
};

class IntProperty final : public ValueProperty<int> {
public:
    IntProperty(PropertyGroup* group, const char* name, PropertyOptions options = {});
    IntProperty(PropertyGroup* group, const char* name, IntRange range, PropertyOptions options = {});

    IntProperty& operator=(int value);
    IntProperty& operator=(const IntProperty& other) { return *this = other.Get(); }
    IntProperty& operator+=(int amount) { return *this = _value + amount; }
    IntProperty& operator-=(int amount) { return *this = _value - amount; }

private:
    std::string WireFormat() const override;
    int Bits() const override;
    void Write(BitWriter& writer, int frame) const override;
    void Read(BitReader& reader, int frame) override;
    void Animate(Animator& animator, float deltaTime) const override;

    IntRange _range;
};

/// The writer keeps the exact value; with a range, the others get it rounded down to a step.
class FloatProperty final : public ValueProperty<float> {
public:
    FloatProperty(PropertyGroup* group, const char* name, PropertyOptions options = {});
    FloatProperty(PropertyGroup* group, const char* name, FloatRange range, PropertyOptions options = {});

    FloatProperty& operator=(float value);
    FloatProperty& operator=(const FloatProperty& other) { return *this = other.Get(); }

private:
    std::string WireFormat() const override;
    int Bits() const override;
    void Write(BitWriter& writer, int frame) const override;
    void Read(BitReader& reader, int frame) override;
    void EndSnapshot(int frame) override;
    void Present(double frame) override;
    void Animate(Animator& animator, float deltaTime) const override;

    std::optional<FloatRange> _range;
    float _received = 0;
    Timeline<float> _timeline;
};

/// UTF-8, of which the first 65,535 bytes travel.
class TextProperty final : public ValueProperty<std::string> {
public:
    TextProperty(PropertyGroup* group, const char* name, PropertyOptions options = {});

    TextProperty& operator=(const std::string& value);
    TextProperty& operator=(const TextProperty& other) { return *this = other.Get(); }
    operator std::string_view() const { return _value; }
    bool operator==(std::string_view text) const { return _value == text; }

private:
    std::string WireFormat() const override;
    bool IsBulky() const override { return true; }
    int Bits() const override;
    void Write(BitWriter& writer, int frame) const override;
    void Skip(BitReader& reader) const override;
    void Read(BitReader& reader, int frame) override;
};

/// Each peer reads its own copy of the entity, or null if it has none.
class EntityProperty final : public Property {
public:
    EntityProperty(PropertyGroup* group, const char* name, PropertyOptions options = {});

    Handle<Entity> Get() const;
    EntityProperty& operator=(const Handle<Entity>& entity);

private:
    std::string WireFormat() const override;
    int Bits() const override;
    void Write(BitWriter& writer, int frame) const override;
    void Skip(BitReader& reader) const override;
    void Read(BitReader& reader, int frame) override;

    NetworkId _id;
};

/// Something that happens: `state.Jump()`. Every peer fires `fired` once for each frame in which it was raised. A
/// raise that has not got through within half a second is forgotten.
class TriggerProperty final : public Property {
public:
    TriggerProperty(PropertyGroup* group, const char* name, Event<>& fired, PropertyOptions options = {});

    void operator()();

private:
    std::string WireFormat() const override;
    int Bits() const override;
    void Write(BitWriter& writer, int frame) const override;
    void Read(BitReader& reader, int frame) override;
    void Announce(Animator* animator) override;

    std::uint32_t HistoryAt(int frame) const;
    void RaiseAt(int frame);

    Event<>& _fired;
    int _frame = 0;
    std::uint32_t _history = 0; // bit k: raised k frames before _frame
    int _unfired = 0;
};

} // namespace kovar::net

template <class P>
    requires std::derived_from<P, kovar::net::ValueProperty<typename P::Value>>
struct fmt::formatter<P> : fmt::formatter<typename P::Value> {
    template <class Context>
    auto format(const P& property, Context& context) const {
        return fmt::formatter<typename P::Value>::format(property.Get(), context);
    }
};
