// The library's unpacker builds a tree and allocates for every header that it meets. This reader fills the record
// directly, so hostile input costs memory only in proportion to its length.

#include "engine/io/message_pack.h"

#include <bit>

namespace kovar {
namespace {

// The kinds of value that a format byte can announce, whatever its width. An integer of zero or
// more is Unsigned even if it arrived in a signed format, so Negative means strictly below zero.
enum class Family { Nil, Bool, Unsigned, Negative, Float, Double, Text, Binary, Extension, List, Map };

/// A value's format byte and the number that follows it: the value's bits, its length in bytes or its element count.
struct Head {
    Family Kind;
    // For Negative these are the two's complement bits, already extended to 64, so a cast to
    // std::int64_t restores the value.
    std::uint64_t Number = 0;
};

constexpr std::uint8_t NilByte = 0xC0;

// Takes at most 8 bytes, as a longer input would push its first bytes out at the top. The bytes 01
// 02 give 1 << 8 | 2 = 258, and an empty view gives 0.
std::uint64_t BigEndian(ByteView bytes) {
    std::uint64_t value = 0;
    for (const std::uint8_t byte : bytes) {
        value = value << 8 | byte;
    }
    return value;
}

// The range is tested before the multiplication, which therefore cannot overflow. A tick is 100
// nanoseconds and the remainder is dropped: 250 nanoseconds become 2 ticks.
Timestamp FromUnixTime(std::int64_t seconds, std::uint64_t nanoseconds) {
    constexpr std::int64_t first = -UnixEpochTicks / TicksPerSecond;
    constexpr std::int64_t last = 253'402'300'799; // the end of the year 9999
    if (seconds < first || seconds > last || nanoseconds >= 1'000'000'000) {
        detail::ThrowOutOfRange();
    }
    return {UnixEpochTicks + seconds * TicksPerSecond + static_cast<Ticks>(nanoseconds / 100)};
}

class MessagePackReader final : public ValueReader {
public:
    explicit MessagePackReader(ByteView bytes) : _rest(bytes) {}

    // Consumes the byte only if it is nil, so that the caller can go on to read the value
    // otherwise. At the end of the input it answers false, and the next read reports the missing
    // data.
    bool TakeNil() override {
        const bool isNil = !_rest.empty() && _rest.front() == NilByte;
        _rest = _rest.subspan(isNil ? 1 : 0);
        return isNil;
    }

    bool ReadBool() override { return Expect(Family::Bool, "true or false") != 0; }

    std::int64_t ReadSigned() override {
        const Head head = TakeInteger();
        const auto value = static_cast<std::int64_t>(head.Number);
        // A number from 2^63 up turns negative in the cast. As its family is Unsigned, that sign
        // can only mean overflow.
        if (head.Kind == Family::Unsigned && value < 0) {
            detail::ThrowOutOfRange();
        }
        return value;
    }

    std::uint64_t ReadUnsigned() override {
        const Head head = TakeInteger();
        if (head.Kind == Family::Negative) {
            detail::ThrowOutOfRange();
        }
        return head.Number;
    }

    std::int64_t ReadEnum(const EnumNames&) override { return ReadSigned(); }
    float ReadFloat() override { return static_cast<float>(ReadDouble()); }

    double ReadDouble() override {
        const Head head = TakeHead();
        switch (head.Kind) {
        // Number holds the float's bit pattern, not its value, so it has to go back through 32
        // bits before it is widened to double.
        case Family::Float: return std::bit_cast<float>(static_cast<std::uint32_t>(head.Number));
        case Family::Double: return std::bit_cast<double>(head.Number);
        case Family::Unsigned: return static_cast<double>(head.Number);
        case Family::Negative: return static_cast<double>(static_cast<std::int64_t>(head.Number));
        default: throw SerializationError("expected a number");
        }
    }

    // The result is a view into the input, so it must not outlive those bytes.
    std::string_view ReadText() override { return AsText(Take(Expect(Family::Text, "a text"))); }

    Bytes ReadBytes() override {
        const ByteView bytes = Take(Expect(Family::Binary, "bytes"));
        return {bytes.begin(), bytes.end()};
    }

    Bytes ReadDocument() override { return ReadBytes(); }

    Timestamp ReadTimestamp() override {
        constexpr int packedSecondBits = 34;
        const std::uint64_t length = Expect(Family::Extension, "a timestamp");
        // The extension's type byte stands between the length and the body, and the length does
        // not count it. 0xFF is -1 as a signed byte.
        const bool isTimestamp = Take(1).front() == 0xFF;
        const ByteView body = Take(length);
        if (isTimestamp && length == 12) {
            // The long form puts 4 bytes of nanoseconds before 8 bytes of signed seconds.
            return FromUnixTime(static_cast<std::int64_t>(BigEndian(body.last(8))), BigEndian(body.first(4)));
        }
        if (isTimestamp && (length == 4 || length == 8)) {
            // In 8 bytes, the low 34 bits are seconds and the high 30 are nanoseconds. A 4-byte
            // body never reaches bit 34, so the same split gives it zero nanoseconds.
            const std::uint64_t packed = BigEndian(body);
            return FromUnixTime(static_cast<std::int64_t>(packed % (1ULL << packedSecondBits)),
                                packed >> packedSecondBits);
        }
        throw SerializationError("expected a timestamp");
    }

    // Walks the fields and the array side by side, which needs fields in ascending order of key,
    // or `key - nextKey` would wrap. With keys 1, 2 and 4 and an array of 4, it skips element 0,
    // reads 1 and 2, zeroes the field at key 4, and skips the remaining 4 - 3 = 1 element.
    void ReadRecord(const RecordLayout& layout, void* record) override {
        if (TakeNil()) {
            throw SerializationError("typecode is null, struct not supported");
        }
        const std::uint64_t count = Expect(Family::List, "a record");
        const auto leave = Enter();
        std::uint64_t nextKey = 0;
        for (const RecordField& field : layout.Fields) {
            const auto key = static_cast<std::uint64_t>(field.Key);
            if (key < count) {
                Skip(key - nextKey);
                field.Read(*this, record);
                nextKey = key + 1;
            } else {
                field.Zero(record);
            }
        }
        Skip(count - nextKey);
    }

    void ReadList(void* list, ReadElement readElement) override {
        const std::uint64_t count = Expect(Family::List, "a list");
        const auto leave = Enter();
        // The count only bounds the loop and is not passed on, so nothing can be reserved from it.
        // A false count ends in an error when the bytes run out.
        for (std::uint64_t index = 0; index < count; ++index) {
            ReadAtIndex(index, [&] { readElement(*this, list, {}); });
        }
    }

    void ReadMap(void* map, ReadElement readEntry) override {
        const std::uint64_t count = Expect(Family::Map, "a map");
        const auto leave = Enter();
        for (std::uint64_t index = 0; index < count; ++index) {
            // The key is read outside ReadAtField, since an error in the key itself has no name to
            // report yet. A key that is not a text is refused.
            const std::string_view key = ReadText();
            ReadAtField(key, [&] { readEntry(*this, map, key); });
        }
    }

    bool Merges() const override { return false; }

private:
    // Lowers the depth again at the end of the scope, also when an exception passes through.
    // Callers must keep the result of Enter in a named variable, because a temporary would be
    // destroyed at once and the nesting would go uncounted.
    struct Leave {
        int& Depth;
        ~Leave() { --Depth; }
    };

    Leave Enter() {
        if (++_depth > MaxRecordDepth) {
            throw SerializationError("nested too deeply");
        }
        return {_depth};
    }

    // Compares the full 64-bit count before cutting, because first() and subspan() are undefined
    // beyond the end of a span.
    ByteView Take(std::uint64_t count) {
        if (count > _rest.size()) {
            throw SerializationError("the data ends too soon");
        }
        const ByteView taken = _rest.first(count);
        _rest = _rest.subspan(count);
        return taken;
    }

    // Moves the value's sign bit up to bit 63 and shifts back arithmetically, which copies the
    // sign into the upper bits. For width 1 and byte 0xFE, both shifts are by 56 and the result is
    // -2.
    Head TakeSigned(int width) {
        const int unused = 64 - 8 * width;
        const std::int64_t value = static_cast<std::int64_t>(BigEndian(Take(width)) << unused) >> unused;
        return {value < 0 ? Family::Negative : Family::Unsigned, static_cast<std::uint64_t>(value)};
    }

    Head TakeHead() {
        const std::uint8_t code = Take(1).front();
        // Within a family each format is twice as wide as the one before.
        const auto sized = [&](Family kind, int firstCode, int firstWidth) {
            return Head{kind, BigEndian(Take(firstWidth << (code - firstCode)))};
        };
        // Short values and counts sit in the low bits of the format byte itself, and the other
        // formats read on. The cases leave out only 0xC1, which falls to the default.
        switch (code) {
        case 0x00 ... 0x7F: return {Family::Unsigned, code};
        case 0x80 ... 0x8F: return {Family::Map, code & 0x0FU};
        case 0x90 ... 0x9F: return {Family::List, code & 0x0FU};
        case 0xA0 ... 0xBF: return {Family::Text, code & 0x1FU};
        case NilByte: return {Family::Nil};
        case 0xC2 ... 0xC3: return {Family::Bool, code & 1U};
        case 0xC4 ... 0xC6: return sized(Family::Binary, 0xC4, 1);
        case 0xC7 ... 0xC9: return sized(Family::Extension, 0xC7, 1);
        case 0xCA: return sized(Family::Float, 0xCA, 4);
        case 0xCB: return sized(Family::Double, 0xCB, 8);
        case 0xCC ... 0xCF: return sized(Family::Unsigned, 0xCC, 1);
        case 0xD0 ... 0xD3: return TakeSigned(1 << (code - 0xD0));
        // Here the length comes from the code and no length bytes follow: 0xD6 means 1 << 2 = 4.
        case 0xD4 ... 0xD8: return {Family::Extension, 1U << (code - 0xD4)};
        case 0xD9 ... 0xDB: return sized(Family::Text, 0xD9, 1);
        case 0xDC ... 0xDD: return sized(Family::List, 0xDC, 2);
        case 0xDE ... 0xDF: return sized(Family::Map, 0xDE, 2);
        // Setting the upper 56 bits extends the sign: 0xFF becomes -1 and 0xE0 becomes -32.
        case 0xE0 ... 0xFF: return {Family::Negative, code | ~std::uint64_t{0xFF}};
        default: throw SerializationError("not MessagePack");
        }
    }

    Head TakeInteger() {
        const Head head = TakeHead();
        if (head.Kind != Family::Unsigned && head.Kind != Family::Negative) {
            throw SerializationError("expected an integer");
        }
        return head;
    }

    // What the returned number means depends on the family: a byte length for text, binary and
    // extension, an element count for lists and maps, and 0 or 1 for a bool.
    std::uint64_t Expect(Family kind, const char* description) {
        const Head head = TakeHead();
        if (head.Kind != kind) {
            throw SerializationError(std::string("expected ") + description);
        }
        return head.Number;
    }

    /// Counts what is owed instead of recursing, so depth costs nothing.
    void Skip(std::uint64_t count) {
        // A container adds its contents to the count, and the loop's decrement then pays for the
        // container itself. Skipping [1, [2]] goes from 1 to 1 + 2 - 1 = 2 after the outer head, 1
        // after the number, 1 again after the inner head, and 0 after the last number.
        for (; count > 0; --count) {
            const Head head = TakeHead();
            switch (head.Kind) {
            case Family::Text:
            case Family::Binary: Take(head.Number); break;
            // One more than the length, for the type byte.
            case Family::Extension: Take(head.Number + 1); break;
            case Family::List: count += head.Number; break;
            // Each entry owes a key and a value.
            case Family::Map: count += 2 * head.Number; break;
            default: break;
            }
        }
    }

    ByteView _rest;
    int _depth = 0;
};

} // namespace

void ReadMessagePack(ByteView bytes, ValueRef target) {
    MessagePackReader reader(bytes);
    target.Read(reader);
}

} // namespace kovar
