#include "engine/io/json_node.h"
#include "match/connection/loadbalancing/tcp_utils.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using namespace MasterServerProtocol;
using NetMasterServer::TcpUtilsAsync::ProtocolError;

std::string Type(std::string_view name) {
    return "MasterServerProtocol." + std::string(name) + ", NetProtocol";
}

TEST(TcpUtilsAsync, WritesEveryRecordWithItsTypeAndEveryField) {
    RequestServer request;
    request.GameInfo = GameInfo{"Kovar", "1.2"};
    request.MatchmakingData = R"({"tier":"1"})";
    const std::string text = NetMasterServer::TcpUtilsAsync::Serialize(request);
    const JsonNode document = JsonNode::Parse(text);

    EXPECT_EQ(document.Children.at(0).Name, "$type");
    EXPECT_EQ(document.Children[0].Text, Type("RequestServer"));
    EXPECT_EQ(document["GameInfo"].Children.at(0).Text, Type("GameInfo"));
    EXPECT_EQ(document["MatchmakingData"].Text, R"({"tier":"1"})");
    EXPECT_THAT(document["MessageId"].Text, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    EXPECT_THAT(text, testing::HasSubstr("\n  \"GameInfo\": {\n    \"$type\""));

    const JsonNode report = JsonNode::Parse(NetMasterServer::TcpUtilsAsync::Serialize(GameServerStateReport()));
    EXPECT_EQ(report["ReservedSlots"].Kind, JsonNode::Kinds::Array);
    EXPECT_EQ(JsonNode::Parse(NetMasterServer::TcpUtilsAsync::Serialize(ShutdownServer())).Children.size(), 2);
    EXPECT_EQ(JsonNode::Parse(NetMasterServer::TcpUtilsAsync::Serialize(RequestServerResponse()))["JoinInfo"].Kind,
              JsonNode::Kinds::Null);
}

TEST(TcpUtilsAsync, ReadsWhatItWritesAndWhatAPeerMaySend) {
    RequestServerResponse response;
    response.JoinInfo = JoinInfo{"10.0.0.5", 7000, Guid::New(), "Dust"};
    const auto back = NetMasterServer::TcpUtilsAsync::Parse(NetMasterServer::TcpUtilsAsync::Serialize(response));
    const auto* read = dynamic_cast<const RequestServerResponse*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->MessageId, response.MessageId);
    EXPECT_EQ(read->JoinInfo->ReservedSlot, response.JoinInfo->ReservedSlot);
    EXPECT_EQ(read->JoinInfo->Map, "Dust");

    const auto error =
        NetMasterServer::TcpUtilsAsync::Parse(R"({"$type": ")" + Type("Error") + R"(", "code": 7, "Unknown": [1]})");
    ASSERT_EQ(error->TypeName(), "Error");
    EXPECT_EQ(ErrorCodeName(static_cast<const Error&>(*error).Code), "7");
    EXPECT_EQ(ErrorCodeName(ErrorCode::COMPATIBLE_MASTER_NOT_FOUND), "COMPATIBLE_MASTER_NOT_FOUND");

    const auto plain =
        NetMasterServer::TcpUtilsAsync::Parse(R"({"MessageId": "00112233-4455-6677-8899-aabbccddeeff"})");
    EXPECT_EQ(plain->TypeName(), "Message");
    EXPECT_EQ(plain->MessageId.ToString(), "00112233-4455-6677-8899-aabbccddeeff");

    const auto texts = NetMasterServer::TcpUtilsAsync::Parse(R"({"$type": ")" + Type("RequestServer") +
                                                             R"(", "MatchmakingData": "NetProtocol inside"})");
    EXPECT_EQ(static_cast<const RequestServer&>(*texts).MatchmakingData, "NetProtocol inside");
}

TEST(TcpUtilsAsync, RejectsDocumentsThatHoldNoFittingRecord) {
    const std::string nestedWrong =
        R"({"$type": ")" + Type("RequestServer") + R"(", "GameInfo": {"$type": ")" + Type("JoinInfo") + R"("}})";
    const std::string listWrong = R"({"$type": ")" + Type("GameServerStateReport") +
                                  R"(", "ReservedSlots": [{"$type": ")" + Type("GameInfo") + R"("}]})";
    for (const std::string& text : {
             std::string(),
             std::string("null"),
             std::string("[1]"),
             std::string("{\"a\": "),
             std::string(R"({"$type": "MasterServerProtocol.Nothing, NetProtocol"})"),
             std::string(R"({"$type": "Other.Error, NetProtocol"})"),
             R"({"$type": ")" + Type("GameInfo") + "\"}",
             nestedWrong,
             listWrong,
             std::string(100, '[') + std::string(100, ']'),
             R"({"$type": ")" + Type("Error") + R"(", "Code": "many"})",
         }) {
        EXPECT_THROW(NetMasterServer::TcpUtilsAsync::Parse(text), ProtocolError) << text;
    }
}

TEST(TcpUtilsAsync, FramesCarryTheirLengthInSevenBitGroups) {
    struct Case {
        std::size_t Size;
        std::string Header;
    };
    for (const auto& [size, header] : std::vector<Case>{{0, std::string(1, '\0')},
                                                        {5, "\x05"},
                                                        {127, "\x7F"},
                                                        {128, "\x80\x01"},
                                                        {300, "\xAC\x02"},
                                                        {16384, "\x80\x80\x01"}}) {
        const std::string frame = NetMasterServer::TcpUtilsAsync::Frame(std::string(size, 'x'));
        EXPECT_EQ(frame.substr(0, header.size()), header) << size;
        EXPECT_EQ(frame.size(), header.size() + size);

        std::string buffer = frame + "\x03"
                                     "ab";
        EXPECT_EQ(NetMasterServer::TcpUtilsAsync::TakeFrame(buffer), std::string(size, 'x'));
        EXPECT_EQ(NetMasterServer::TcpUtilsAsync::TakeFrame(buffer), std::nullopt) << "a frame still missing a byte";
        buffer += 'c';
        EXPECT_EQ(NetMasterServer::TcpUtilsAsync::TakeFrame(buffer), "abc");
        EXPECT_TRUE(buffer.empty());
    }
}

TEST(TcpUtilsAsync, RefusesFramesOverTheLimitAndOverlongLengths) {
    std::string over =
        NetMasterServer::TcpUtilsAsync::Frame(std::string(NetMasterServer::TcpUtilsAsync::MaxFrameSize, 'x'));
    over[2] = static_cast<char>(over[2] + 1);
    std::string overlong = "\x80\x80\x80\x80\x80\x01";
    std::string huge = "\xFF\xFF\xFF\xFF\x0F";
    for (std::string* buffer : {&over, &overlong, &huge}) {
        EXPECT_THROW(NetMasterServer::TcpUtilsAsync::TakeFrame(*buffer), ProtocolError);
    }
    EXPECT_THROW(
        NetMasterServer::TcpUtilsAsync::Frame(std::string(NetMasterServer::TcpUtilsAsync::MaxFrameSize + 1, 'x')),
        ProtocolError);
}

} // namespace
} // namespace kovar
