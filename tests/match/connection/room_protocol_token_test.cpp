/*
 * Writes a RoomProtocolToken to a bit stream and reads it back, once whole and once cut short, to
 * check that Write and Read agree on the fields and their order.
 */
#include "engine/net/bit_stream.h"
#include "match/connection/net_init_pro.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

using Token = NetInitPro::RoomProtocolToken;

TEST(RoomProtocolTokenTest, CarriesItsDataThenItsPassword) {
    const std::pair<std::string, std::string> cases[] = {{"", ""}, {"room 7", "secret"}, {"\xc3\xa9t\xc3\xa9", ""}};
    for (const auto& [data, password] : cases) {
        Token sent;
        sent.ArbitraryData = data;
        sent.password = password;
        net::BitWriter writer;
        sent.Write(writer);
        net::BitReader reader(writer.Finish());
        Token received;
        received.Read(reader);
        EXPECT_FALSE(reader.HasFailed());
        EXPECT_EQ(received.ArbitraryData, data);
        EXPECT_EQ(received.password, password);
    }
}

TEST(RoomProtocolTokenTest, ACutTokenFailsItsReader) {
    Token sent;
    sent.ArbitraryData = "data";
    sent.password = "secret";
    net::BitWriter writer;
    sent.Write(writer);
    const ByteView whole = writer.Finish();
    // One missing byte is enough: the password comes last, so it is the field that runs short, and
    // the reader has to report that.
    net::BitReader cut(whole.first(whole.size() - 1));
    Token received;
    received.Read(cut);
    EXPECT_TRUE(cut.HasFailed());
}

} // namespace
} // namespace kovar
