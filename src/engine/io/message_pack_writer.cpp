/*
 * Serialises a value by handing it a writer, which its fields and elements then call in order. The
 * library's packer and the hand-written formats append to one shared buffer, so the order of calls
 * is the order of the bytes. Lists and maps state their count at the start and need no closing
 * mark, which is why the End functions are empty. Finish moves the buffer out and must come last.
 */
#include "engine/io/message_pack.h"

#include <msgpack/pack.hpp>

#include <bit>

namespace kovar {
namespace {

class MessagePackWriter final : public ValueWriter {
public:
    MessagePackWriter() { _output.Data.reserve(TypicalSize); }

    Bytes Finish() { return std::move(_output.Data); }

    void WriteNil() override { _packer.pack_nil(); }
    void WriteBool(bool value) override { value ? _packer.pack_true() : _packer.pack_false(); }
    void WriteSigned(std::int64_t value) override { _packer.pack_int64(value); }
    void WriteUnsigned(std::uint64_t value) override { _packer.pack_uint64(value); }
    void WriteEnum(std::int64_t value, const EnumNames&) override { WriteSigned(value); }

    // The library would write a whole float as an integer.
    void WriteFloat(float value) override {
        // The format byte for float 32, followed by the raw bits: 1.0 becomes CA 3F 80 00 00.
        _output.Data.push_back(0xCA);
        WriteBigEndian(std::bit_cast<std::uint32_t>(value));
    }
    void WriteDouble(double value) override {
        _output.Data.push_back(0xCB);
        WriteBigEndian(std::bit_cast<std::uint64_t>(value));
    }

    void WriteDecimal(const Decimal& value) override { WriteText(value.ToString()); }

    void WriteText(std::string_view text) override {
        _packer.pack_str(Length(text.size()));
        _output.write(text.data(), text.size());
    }

    void WriteBytes(ByteView bytes) override {
        _packer.pack_bin(Length(bytes.size()));
        _output.write(AsText(bytes).data(), bytes.size());
    }

    void WriteDocument(ByteView document) override { WriteBytes(document); }

    void WriteTimestamp(Timestamp time) override {
        constexpr std::int8_t extension = -1;
        constexpr int packedSecondBits = 34;
        const std::int64_t seconds = time.Value / TicksPerSecond - UnixEpochTicks / TicksPerSecond;
        // The remainder comes from the tick count itself and not from its distance to 1970. An
        // earlier time thus has negative seconds but nanoseconds that still count forward.
        const auto nanoseconds = static_cast<std::uint64_t>(time.Value % TicksPerSecond * 100);
        const std::uint64_t packed = nanoseconds << packedSecondBits | static_cast<std::uint64_t>(seconds);
        // The shift leaves something for seconds of 2^34 and more, and also for negative ones,
        // where it gives -1. Otherwise `packed` is valid, and 4 bytes do if its upper half is
        // empty: a whole second below 2^32 fits, while 100 nanoseconds more need 8 bytes.
        if (seconds >> packedSecondBits != 0) {
            _packer.pack_ext(12, extension);
            WriteBigEndian(static_cast<std::uint32_t>(nanoseconds));
            WriteBigEndian(static_cast<std::uint64_t>(seconds));
        } else if (packed >> 32 != 0) {
            _packer.pack_ext(8, extension);
            WriteBigEndian(packed);
        } else {
            _packer.pack_ext(4, extension);
            WriteBigEndian(static_cast<std::uint32_t>(packed));
        }
    }

    void WriteRecord(const RecordLayout& layout, const void* record) override {
        BeginList(layout.Fields.empty() ? 0 : layout.Fields.back().Key + 1);
        int key = 0;
        for (const RecordField& field : layout.Fields) {
            // The increment also runs on the test that ends the loop, which leaves `key` one past
            // the field about to be written. With keys 1, 2 and 4 this writes nil, field, field,
            // nil, field, which matches the announced length of 5.
            while (key++ < field.Key) {
                WriteNil();
            }
            field.Write(*this, record);
        }
    }

    void BeginList(std::size_t count) override { _packer.pack_array(Length(count)); }
    void EndList() override {}
    void BeginMap(std::size_t count) override { _packer.pack_map(Length(count)); }
    void WriteKey(std::string_view key) override { WriteText(key); }
    void EndMap() override {}

private:
    static constexpr std::size_t TypicalSize = 128;

    struct Output {
        Bytes Data;

        // The packer calls this by name for its own output, so the name and parameters must stay
        // as they are.
        void write(const char* data, std::size_t size) {
            const ByteView bytes = AsBytes({data, size});
            Data.insert(Data.end(), bytes.begin(), bytes.end());
        }
    };

    static std::uint32_t Length(std::size_t length) { return detail::Narrowed<std::uint32_t>(length); }

    template <class Unsigned>
    void WriteBigEndian(Unsigned value) {
        for (int shift = 8 * sizeof value - 8; shift >= 0; shift -= 8) {
            _output.Data.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }

    // Must be declared before the packer, which is constructed with a reference to it.
    Output _output;
    msgpack::packer<Output> _packer{_output};
};

} // namespace

Bytes ToMessagePack(ConstValueRef value) {
    MessagePackWriter writer;
    value.Write(writer);
    return writer.Finish();
}

} // namespace kovar
