#include "engine/io/message_pack.h"
#include "metaclient/contract/envelope.h"
#include "metaclient/contract/message_coder.h"
#include "metaclient/contract/request.h"
#include "metaclient/reachability/reachability_probes.h"
#include "support/hex.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(Envelope, HeadersHaveTheBytesThatTheBackendKnows) {
    Bytes request(3 + 48, 0xc0);
    request[0] = 0xdc;
    request[1] = 0;
    request[2] = 48;
    for (const int key : {2, 3, 11, 15, 18}) {
        request[3 + key] = 0;
    }
    request[3 + 12] = 0x90;
    EXPECT_EQ(Hex(ToMessagePack(S::Request{.SyncTime = S::SyncTime{}})), Hex(request));
    EXPECT_EQ(Hex(ToMessagePack(S::ProcessCommandsBatchRequest{-1, 2})), "96 c0 c0 ff 02 c2 c2");
    EXPECT_EQ(Hex(ToMessagePack(S::DataCollection{.Request = Bytes{7}})), "95 c0 c4 01 07 c0 c0 c0");

    const auto response = FromMessagePack<S::Response>(Unhex("97 c0 12 c0 c0 00 c0 90"));
    EXPECT_EQ(response.ResponseCode, S::ResponseCode::WRONG_SESSION);
    EXPECT_FALSE(response.DefsData->PageName);
}

TEST(MessageCoder, BlobsAreSignedKeyFirstAndTextsKeyLast) {
    // MD5("abc") = 900150983cd24fb0d6963f7d28e17f72; 0x61 is "a", and "bc" is hexadecimal too.
    Bytes blob = MessageCoder("61").AddSignature(AsBytes("bc"));
    EXPECT_EQ(Hex(blob), "90 01 50 98 3c d2 4f b0 d6 96 3f 7d 28 e1 7f 72 62 63");
    EXPECT_TRUE(MessageCoder("61").CheckSignature(blob));
    EXPECT_FALSE(MessageCoder("61").CheckSignature(ByteView(blob).first(15)));
    blob.back() ^= 1;
    EXPECT_FALSE(MessageCoder("61").CheckSignature(blob));

    const MessageCoder coder("bc");
    EXPECT_EQ(coder.SignString("a"), "a:900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(coder.CheckStringSignature(coder.SignString("x:y")), "x:y");
    EXPECT_FALSE(coder.CheckStringSignature("a:900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(coder.CheckStringSignature("a"));
}

TEST(Reachability, TheProbeGoesToTheBackendsHostAlone) {
    EXPECT_EQ(InternetReachabilityBackendTcpPing::PingUri("http://me:pw@example.org:50626/a?b"), "https://example.org");
    EXPECT_EQ(InternetReachabilityBackendTcpPing::PingUri("http://[::1]:80"), "https://[::1]");
}

} // namespace
} // namespace kovar
