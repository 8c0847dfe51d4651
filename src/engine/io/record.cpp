/*
 * Links a record's field list to the readers and writers, and gives errors their path. The builder
 * stores each field as an offset within a prototype, and RecordField adds that offset to the
 * address of the record at hand.
 */
#include "engine/io/record.h"

#include "engine/io/codec.h"

#include <fmt/format.h>

namespace kovar {

// Runs from the innermost field outwards while the exception travels up. "Score", then index 2,
// then "Teams" give "Score", "[2].Score" and "Teams[2].Score"; no dot goes before a bracket.
void SerializationError::PrependField(std::string_view name) {
    constexpr std::size_t maxShown = 64; // a map's keys come from outside
    const bool needsDot = !_path.empty() && !_path.starts_with('[');
    _path = fmt::format("{}{}{}", name.substr(0, maxShown), needsDot ? "." : "", _path);
    _message = _path + ": " + _reason;
}

void SerializationError::PrependIndex(std::size_t index) {
    PrependField(fmt::format("[{}]", index));
}

void RecordField::Write(ValueWriter& writer, const void* record) const {
    Operations->Write(writer, static_cast<const std::byte*>(record) + Offset);
}

void RecordField::Read(ValueReader& reader, void* record) const {
    ReadAtField(Name, [&] { Operations->Read(reader, static_cast<std::byte*>(record) + Offset); });
}

void RecordField::Zero(void* record) const {
    Operations->Zero(static_cast<std::byte*>(record) + Offset);
}

void RecordLayoutBuilder::AddEntry(const NextKey& key) {
    if (key.Value < _nextKey) {
        throw std::logic_error(fmt::format("The keys of {} do not ascend", _layout.Type.FullName()));
    }
    // The key marker stands in the text of the list as well, so its name is taken and dropped.
    // Otherwise each later field would get the name before its own.
    TakeName();
    _nextKey = key.Value;
}

void RecordLayoutBuilder::AddEntry(ValueRef field) {
    const auto offset = static_cast<const std::byte*>(field.Address) - static_cast<const std::byte*>(_prototype);
    _layout.Fields.push_back({TakeName(), _nextKey++, offset, field.Operations});
}

// Cuts the next name from text such as "AtKey<1>, Email, Stars". After the last name no separator
// is found, and substr then takes all that is left.
std::string_view RecordLayoutBuilder::TakeName() {
    _names.remove_prefix(_names.find_first_not_of(", "));
    const std::string_view name = _names.substr(0, _names.find_first_of(", "));
    _names.remove_prefix(name.size());
    return name;
}

void detail::ThrowOutOfRange() {
    throw SerializationError("the number is out of range");
}

void detail::ThrowNotA(TypeId type) {
    throw SerializationError(fmt::format("expected a {}", type.Name()));
}

void detail::ThrowWrongLength(std::size_t expected) {
    throw SerializationError(fmt::format("expected a list of {}", expected));
}

void detail::ThrowRepeatedKey() {
    throw SerializationError("the key is repeated");
}

} // namespace kovar
