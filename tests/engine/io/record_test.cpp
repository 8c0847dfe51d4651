/*
 * Converts records to and from MessagePack and JSON and compares the exact output. The structs
 * declare their fields through macros, and both formats work from that one declaration:
 * MessagePack by numeric key, JSON by name. Expected bytes are written out in hex, so a change to
 * the stored form shows up even if reading and writing still agree. Other tests feed in missing,
 * unknown, oversized or deeply nested data and expect either a lenient result or an error that
 * names the field.
 */
#include "engine/core/guid.h"
#include "engine/io/json_record.h"
#include "engine/io/message_pack.h"
#include "engine/io/vector_codec.h"
#include "support/hex.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Has gaps in its values, so a number without a name, such as 3, can be tested.
enum class Suit { Clubs = 1, Hearts, Spades = 7 };

struct Feedback {
    NullableString Email;
    NullableString Caption;
    int Stars = 5;

    // Keys are positions in a MessagePack array: the texts take 1 and 2, the number 4. The unused
    // 0 and 3 are written as null.
    KOVAR_FIELDS(AtKey<1>, Email, Caption, AtKey<4>, Stars)
};

struct Nothing {
    KOVAR_FIELDS()
};

// Contains itself, which lets the tests nest records to any depth.
struct Thread : Feedback {
    std::vector<Thread> Replies;

    // Numbering goes on after the base: its last key is 4, so the replies get 5.
    KOVAR_DERIVED_FIELDS(Feedback, Replies)
};

struct Everything {
    bool Flag = false;
    float Ratio = 0;
    Suit Trump = Suit::Clubs;
    Bytes Data;
    Guid Id;
    Timestamp When;
    Decimal Price;
    Vec3 Place;
    OrderedMap<int> Scores;
    AppendingList<std::string> Relays;
    std::vector<std::string> Maps;
    std::optional<Feedback> Review;

    KOVAR_FIELDS(Flag, Ratio, Trump, Data, Id, When, Price, Place, Scores, Relays, Maps, Review)
};

// Writes the value, then reads the hex and writes it again. Comparing bytes both times spares the
// types an equality operator.
template <class T>
void ExpectPacked(const T& value, std::string_view hex) {
    EXPECT_EQ(Hex(ToMessagePack(value)), hex);
    EXPECT_EQ(Hex(ToMessagePack(FromMessagePack<T>(Unhex(hex)))), hex);
}

template <class T>
void ExpectUnreadable(std::string_view hex, const std::string& message) {
    EXPECT_THAT([&] { FromMessagePack<T>(Unhex(hex)); }, ThrowsMessage<SerializationError>(HasSubstr(message))) << hex;
}

TEST(MessagePackRecords, EveryValueHasOneForm) {
    // Array of five: null for key 0, "a", null for the caption, null for key 3, then 128, which
    // needs the prefix cc.
    ExpectPacked(Feedback{"a", std::nullopt, 128}, "95 c0 a1 61 c0 c0 cc 80");
    // Empty texts stay distinct from null. -33 is the first negative number too low for the
    // one-byte form.
    ExpectPacked(Feedback{"", "", -33}, "95 c0 a0 a0 c0 d0 df");
    ExpectPacked(Nothing{}, "90");
    ExpectPacked(std::optional<Nothing>(), "c0");
    ExpectPacked(std::vector<std::int64_t>{127, -1, 4294967296}, "93 7f ff cf 00 00 00 01 00 00 00 00");
    ExpectPacked(1.0f, "ca 3f 80 00 00");
    ExpectPacked(1.0, "cb 3f f0 00 00 00 00 00 00");
    ExpectPacked(Bytes{1, 2}, "c4 02 01 02");
    // Decimals are written as text, here "1.5", so no digit is lost.
    ExpectPacked(Decimal(15, 1), "a3 31 2e 35");
    // Entries keep the order of insertion, not that of their keys.
    ExpectPacked(OrderedMap<Suit>{{"z", Suit::Spades}, {"a", Suit::Clubs}}, "82 a1 7a 07 a1 61 01");
    // Whole seconds fit the four-byte form. A single tick is 100 nanoseconds, stored shifted left
    // by two bits as 0x190. Times before 1970 need the twelve-byte form: second -1 plus
    // 999,999,900 nanoseconds.
    ExpectPacked(Timestamp{UnixEpochTicks + TicksPerSecond}, "d6 ff 00 00 00 01");
    ExpectPacked(Timestamp{UnixEpochTicks + 1}, "d7 ff 00 00 01 90 00 00 00 00");
    ExpectPacked(Timestamp{UnixEpochTicks - 1}, "c7 0c ff 3b 9a c9 9c ff ff ff ff ff ff ff ff");
    // 36 characters of text behind a header of two bytes.
    EXPECT_EQ(ToMessagePack(Guid()).size(), 38U);
}

TEST(MessagePackRecords, MissingKeysAreZeroAndUnknownOnesAreSkipped) {
    // Key 0 is unknown here and holds a map with a nested list and an extension value. All of it
    // must be skipped to reach "a" at key 1.
    const auto shorter = FromMessagePack<Feedback>(Unhex("92 81 a1 6b 92 01 d4 05 00 a1 61"));
    EXPECT_EQ(shorter.Email, "a");
    // A missing key gives zero, not the 5 of the member's initializer.
    EXPECT_EQ(shorter.Stars, 0);

    // Values at the unused key 3 and the unknown key 5 are skipped. The 3 is stored wider than
    // necessary and must still be accepted.
    const auto longer = FromMessagePack<std::vector<Feedback>>(Unhex("92 96 c0 c0 c0 c3 d1 00 03 91 c4 01 ff 90"));
    ASSERT_EQ(longer.size(), 2U);
    EXPECT_EQ(longer[0].Stars, 3);
}

TEST(MessagePackRecords, HostileBytesAreRefusedByName) {
    ExpectUnreadable<Thread>("96 c0 c0 c0 c0 01 91 95 c0 c0 c0 c0 a0", "Replies[0].Stars: expected an integer");
    ExpectUnreadable<int>("ce 80 00 00 00", "out of range");
    ExpectUnreadable<std::uint64_t>("ff", "out of range");
    // Announces over four billion elements and ends there; the count must not be trusted for
    // reserving memory.
    ExpectUnreadable<std::vector<int>>("dd ff ff ff ff", "ends too soon");
    ExpectUnreadable<Bytes>("c6 ff ff ff ff", "ends too soon");
    ExpectUnreadable<OrderedMap<int>>("82 a1 61 01 a1 61 02", "repeated");
    ExpectUnreadable<Timestamp>("c7 0c ff 00 00 00 00 7f ff ff ff ff ff ff ff", "out of range");
    ExpectUnreadable<Feedback>("c0", "typecode is null, struct not supported");

    std::string deep;
    for (int level = 0; level < 1000; ++level) {
        deep += "96 c0 c0 c0 c0 01 91 ";
    }
    // The bytes also end too soon, so the depth limit has to strike before the end is reached.
    ExpectUnreadable<Thread>(deep, "nested too deeply");
}

TEST(JsonRecords, WritesAndReadsEveryKindOfField) {
    // Fields stand in declared order. The price has 28 digits, more than a double can carry, so it
    // must not pass through one.
    const std::string json =
        R"({"Flag":true,"Ratio":0.1,"Trump":7,"Data":"AQID/w==","Id":"00112233-4455-6677-8899-aabbccddeeff",)"
        R"("When":"2020-03-01T04:05:06.25Z","Price":0.3333333333333333333333333333,"Place":[1.0,2.5,-3.0],)"
        R"("Scores":{"z":1,"a":2},"Relays":[],"Maps":["\"é\n"],"Review":{"Email":null,"Caption":"","Stars":5}})";
    const auto record = FromJson<Everything>(json);
    EXPECT_EQ(ToJson(record), json);
    EXPECT_EQ(ToJson(FromMessagePack<Everything>(ToMessagePack(record))), json);
    // 06:05 at an offset of two hours is 04:05 in UTC, the same moment as in the record.
    EXPECT_EQ(FromJson<Timestamp>(R"("2020-03-01T06:05:06.25+02:00")"), record.When);
    EXPECT_EQ(ToJson(std::string("a\xFF")), "\"a\uFFFD\"");
}

TEST(JsonRecords, Styles) {
    // Null and 0 are left out, but an empty text counts as a value and stays.
    EXPECT_EQ(ToJson(Feedback{std::nullopt, "", 0}, {.OmitZeros = true}), R"({"Caption":""})");
    EXPECT_EQ(ToJson(std::vector{Suit::Hearts, Suit{3}}, {.EnumsByName = true}), R"(["Hearts",3])");
    const auto typeName = [](TypeId type) { return std::string(type.Name()); };
    EXPECT_EQ(ToJson(std::vector<Nothing>(1), {.Indented = true, .TypeName = typeName}),
              "[\n  {\n    \"$type\": \"Nothing\"\n  }\n]");
}

TEST(JsonRecords, PopulatingMergesIntoWhatIsThere) {
    Everything record{.Ratio = 2, .Scores = {{"a", 1}}, .Relays = {"old"}, .Maps = {"old"}, .Review = Feedback{"e"}};
    // Names of fields and enum members match regardless of case, unknown fields are skipped, and a
    // number in quotes is accepted as an int.
    PopulateFromJson(R"({"trump": "hearts", "Other": [{}], "Scores": {"b": "2"}, "Relays": ["new"], "Maps": [5],
                         "Review": {"Stars": 1.0}})",
                     record);
    EXPECT_EQ(record.Ratio, 2);
    EXPECT_EQ(record.Trump, Suit::Hearts);
    // The map merges and the appending list grows, while the plain vector is replaced; its 5
    // becomes a text.
    EXPECT_EQ(ToJson(record.Scores) + ToJson(record.Relays) + ToJson(record.Maps),
              R"({"a":1,"b":2}["old","new"]["5"])");
    // Only the stars change, from 5 to 1; the email set before is kept.
    EXPECT_EQ(ToJson(record.Review), R"({"Email":"e","Caption":null,"Stars":1})");
}

TEST(JsonRecords, BadDocumentsAreRefusedByName) {
    // Pairs a document with part of its error. Paths include list indexes, as in Maps[1], and a
    // syntax error gives the line instead.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Review": {"Stars": 1.5}})", "Review.Stars: expected an integer"},
        {R"({"Review": {"Stars": 3000000000}})", "Review.Stars: the number is out of range"},
        {R"({"Maps": ["a", {}]})", "Maps[1]: expected a text"},
        {R"({"Place": [1, 2]})", "Place: expected a list of 3"},
        {R"({"Trump": "Stars"})", "Trump: expected a member"},
        {R"({"When": "2020-02-30T00:00:00Z"})", "When: expected an ISO 8601 date"},
        {R"({"Ratio": null})", "Ratio: expected a number"},
        {R"({"Flag": true} x)", "line 1"},
        {std::string(100'000, '['), "nested too deeply"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { FromJson<Everything>(json); }, ThrowsMessage<SerializationError>(HasSubstr(message)));
    }
}

} // namespace
} // namespace kovar
