/*
 * Pins what client and backend must agree on: the bytes of records and profiles, checksums,
 * command codes, error texts and the handling of serial numbers. A command carries a time, a
 * serial number and a serialized container; the logic compares the number with the one in the
 * state, finds the command by its code and lets a module change its state. The tests then compare
 * the module, the serial number or the control hash. Expected bytes are MessagePack, written out
 * in hex, so a change of format shows up here before it reaches stored profiles.
 */
#include "sharedlogic/core/composite_module.h"
#include "sharedlogic/core/crc32.h"
#include "sharedlogic/core/default_state_factory.h"
#include "sharedlogic/core/hash_utils.h"
#include "sharedlogic/core/shared_logic_utils.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/premium_shop_module.h"
#include "support/hex.h"
#include "support/random_commands.h"
#include "support/test_engine.h"
#include "support/test_profile.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

// Packs a command with the serial number given by the caller, which allows repeated, skipped and
// out-of-order numbers. TestProfile::Run is the usual way when the numbering is not the subject.
Command AddTokens(int serial, int tokens = 1) {
    return {TestProfile::DefaultTime, serial, SerializeCommand(S::MoneyModule_AddTokens{tokens})};
}

TEST(SharedLogicCore, ChecksumsAndIdentitiesAreTheBackends) {
    EXPECT_EQ(Crc32::Compute(AsBytes("123456789")), 0xCBF43926);
    EXPECT_EQ(Crc32::Compute(""), 0U);
    // Hashing in pieces must equal hashing in one go. HashFinal gives the bytes with the highest
    // first, in the order in which the number is written.
    Crc32 inPieces;
    inPieces.HashCore(AsBytes("1234"));
    inPieces.HashCore(AsBytes("56789"));
    EXPECT_EQ(Hex(inPieces.HashFinal()), "cb f4 39 26");
    EXPECT_EQ(HashUtils::ComputeHash({}), -1494218850);
    EXPECT_EQ(HashUtils::ComputeHash(AsBytes("abc")), -34757373);

    EXPECT_EQ(CommandCode::CodeByName("PlayerIdentity_SetSocialNetworkNameSL"), -2132020053);
    EXPECT_EQ(SharedLogicCore::Classes().CommandCodeToType.size(), 35U);
    // A command's code is computed from its name, so renaming a command changes its identity for
    // stored and sent data. One command is the exception and keeps a fixed code that its name does
    // not yield.
    for (const auto& [identity, type] : SharedLogicCore::Classes().CommandCodeToType) {
        const std::string_view name = type.Record.Name();
        EXPECT_EQ(identity, name.ends_with("SetInterstitialRizuruv") ? 1604123162 : CommandCode::CodeByName(name))
            << name;
    }
}

TEST(SharedLogicCore, RecordsHaveTheirFixedBytes) {
    EXPECT_EQ(Hex(Serializer::Serialize(S::AdvertisementBonusModule_MarkTokensGivenEvent{})), "90");
    // Fields are written by position into an array. The leading c0 is an empty slot that belongs
    // to the layout, so the value 3 comes second; moving a field would change its meaning for
    // older data.
    EXPECT_EQ(Hex(Serializer::Serialize(S::AdvertisementBonusModule_SetInterstitialRizuruv{3})), "92 c0 03");
    // The container has four slots: nil, the code as a 32-bit number, nil, and the command as a
    // nested block of 3 bytes (c4 03).
    EXPECT_EQ(Hex(SerializeCommand(S::MoneyModule_AddTokens{5})), "94 c0 ce 55 8f ff ea c0 c4 03 92 c0 05");
    EXPECT_EQ(Hex(Serializer::Serialize(S::PremiumShopModule_ClaimItem{"a", {.Store = "b"}})),
              "93 c0 a1 61 94 a1 62 c0 c0 c0");
    // The batch starts with its list of commands, here one with time 1, serial number 2 and the
    // single data byte 3. Then follow -1 as ff, 4, 5 and true as c3.
    EXPECT_EQ(Hex(Serializer::Serialize(CommandBatch{{{1, 2, {3}}}, -1, 4, 5, true})),
              "95 91 93 01 02 c4 01 03 ff 04 05 c3");
}

TEST(SharedLogicCore, ANewProfileHasItsFixedBytes) {
    // Empty definitions keep the bytes independent of any content. The first three groups of the
    // player's id are stored with their bytes reversed, and 80 is the module map, still empty.
    TestProfile player(std::make_shared<Definitions>());
    EXPECT_EQ(Hex(Serializer::Serialize(player.Profile)),
              "97 c0 c4 10 33 22 11 00 55 44 77 66 88 99 aa bb 01 00 00 00 00 80 00 00 00");

    // The restart fills the map with the default state of every module.
    player.Restart();
    std::string modules;
    for (const auto& [name, state] : *player.Profile->ModulesDict) {
        modules += name + ": " + Hex(state) + "\n";
    }
    EXPECT_EQ(modules, "AdvertisementBonusModule: 96 c0 c2 00 00 00 00\n"
                       "AnalyticsModule: 96 c0 c2 c2 c2 00 00\n"
                       "CollectionModule: 94 c0 93 c0 a1 74 90 93 c0 a2 63 74 90 90\n"
                       "FakeModule: 90\n"
                       "InitModule: 90\n"
                       "KovarPremiumShopModule: 93 c0 00 90\n"
                       "LadderModule: 97 c0 00 90 00 c2 00 00\n"
                       "LootboxModule: 90\n"
                       "MoneyModule: 92 00 00\n"
                       "PlayerIdentity: 99 c0 aa " +
                           Hex(AsBytes("Player3260")) +
                           " 00 00 c4 10 8b 57 f3 c3 20 e6 b4 c4 84 c7 af 36 69 4c 68 03 c0 c0 c2 c2\n"
                           "RandomModule: 91 cd 0b d6\n"
                           "SettingsModuleBase: 90\n"
                           "StorageModule: 93 c0 90 90\n"
                           "TutorialModule: 90\n");
}

TEST(SharedLogicCore, TheHashCoversTheModulesButNotWhoseTheyAre) {
    TestProfile player;
    // Whose profile it is, its serial number and its version stay out of the hash, so two sides
    // can compare their modules alone.
    const int hash = player.Logic->GetStateControlHash();
    const Guid other = Guid::New();
    player.Logic->SetPlayerId(other);
    player.Logic->SetCommandSerialNumber(7);
    player.Logic->SetSharedLogicVersion(9);
    EXPECT_EQ(player.Logic->GetStateControlHash(), hash);
    EXPECT_EQ(player.Logic->PlayerId(), other);
    EXPECT_EQ(player.Logic->CommandSerialNumber(), 7);
    EXPECT_EQ(player.Logic->SharedLogicVersion(), 9U);

    player.Run(S::MoneyModule_AddTokens{1});
    EXPECT_NE(player.Logic->GetStateControlHash(), hash);
}

TEST(SharedLogicCore, AStoredProfileKeepsItsOrderAndItsStrangers) {
    S::UserProfile stored = DefaultStateFactory().MakeDefaultState(Guid());
    // One entry has no module class, and the other holds fewer fields than MoneyModule writes
    // today. The first must survive untouched, and the second must load with its missing field at
    // the default.
    stored.ModulesDict = {{"RetiredModule", {1, 2}}, {"MoneyModule", Unhex("91 07")}};
    TestProfile player;
    player.Load(Serializer::Serialize(stored));
    player.Restart();
    EXPECT_EQ(player.Get<MoneyModule>().Tokens(), 7);
    // Stored modules keep their places at the front, and modules that the profile lacked are
    // appended behind them.
    const auto entry = player.Profile->ModulesDict->begin();
    EXPECT_EQ(entry[0], *stored.ModulesDict->begin());
    EXPECT_EQ(entry[1].first + " " + entry[2].first, "MoneyModule AdvertisementBonusModule");

    (*stored.ModulesDict)["MoneyModule"] = Unhex("91 a0");
    // The empty string a0 stands where a number belongs, and the error names both the module and
    // the field.
    EXPECT_THAT([&] { player.Load(Serializer::Serialize(stored)); },
                ThrowsMessage<SerializationError>(HasSubstr("MoneyModule.Tokens")));
    EXPECT_THROW(player.Load(Unhex("93 c0 c0 00")), std::invalid_argument) << "no module map";
}

TEST(SharedLogicCore, EachCommandRunsOnceAndInOrder) {
    TestProfile player;
    ISharedLogic& logic = *player.Logic;
    logic.SetCommandSerialNumber(5);
    // Number 5 is already used, so the command is skipped and the caller gets the default value of
    // int.
    EXPECT_EQ(logic.Process<int>(AddTokens(5)), 0);
    EXPECT_THAT(
        [&] { logic.Process(AddTokens(8)); },
        ThrowsMessage<SharedLogicException>(StrEq("Some commands were lost. State command serial number: 5 current "
                                                  "command serial number: 8 command type: S.MoneyModule_AddTokens")));
    // Number 5 is skipped, 6 and 7 run, and 9 fails because 8 was due. Nothing is rolled back: the
    // two tokens and serial number 7 remain.
    EXPECT_THAT([&] { logic.ApplyCommands(std::vector{AddTokens(5), AddTokens(6), AddTokens(7), AddTokens(9)}); },
                ThrowsMessage<SharedLogicException>(
                    StrEq("Wrong commands order. Commands in packet: 4 'for loop' index: 8 actual serial number: 9")));
    EXPECT_EQ(player.Get<MoneyModule>().Tokens(), 2);
    EXPECT_EQ(logic.CommandSerialNumber(), 7);
}

TEST(SharedLogicCore, FailedAndUnknownCommandsUseUpTheirNumber) {
    TestProfile player;
    ISharedLogic& logic = *player.Logic;
    const int hash = logic.GetStateControlHash();
    player.Run(S::RandomModule_Random{});
    // Neither an unknown code nor an empty container throws here, yet both take up their numbers,
    // 2 and 3. If they did not, the next command would be reported as lost.
    logic.Process({0, 2, Serializer::Serialize(S::CommandContainer{.CommandId = 1})});
    logic.Process({0, 3, Unhex("c0")});
    EXPECT_THROW(player.Run(S::StorageModule_UnlockItem{"nothing"}), std::out_of_range);
    EXPECT_THROW(logic.Process({-1, 5, AddTokens(5).SerializedCommandData}), std::out_of_range);
    // AddTokens yields no int, so asking for one fails after the number has been used. The amount
    // of 0 keeps the hash as it was.
    EXPECT_THROW(logic.Process<int>(AddTokens(6, 0)), std::bad_optional_access);
    // The data announces an array of four and then ends, so it fails while being read, and the
    // serial number stays at 6.
    EXPECT_THROW(logic.Process({0, 7, Unhex("94")}), SerializationError) << "unreadable, so not even counted";
    EXPECT_EQ(logic.CommandSerialNumber(), 6);
    EXPECT_EQ(logic.GetStateControlHash(), hash);
}

TEST(SharedLogicCore, TenThousandCommandsGiveTheSameBytesEverywhere) {
    TestEngine engine;
    SharedLogicSettings::SetIsDebug(true);
    TestProfile client;
    TestProfile backend;
    // The fixed seed gives the same commands in every run, so a failure can be repeated.
    Random random(4);
    const std::vector<Command> commands = RandomCommands(*client.Defs, 10'000, random);

    // Compares only whether a command succeeds, not which exception it throws. Failing commands
    // are part of the mix and must fail on both sides alike.
    const auto succeeds = [](TestProfile& player, const Command& command) {
        try {
            player.Logic->Process(command);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    std::set<int> kindsThatRan;
    for (const Command& command : commands) {
        const bool ran = succeeds(client, command);
        ASSERT_EQ(succeeds(backend, command), ran);
        if (ran) {
            kindsThatRan.insert(Serializer::Deserialize<S::CommandContainer>(command.SerializedCommandData).CommandId);
        }
        // The client runs through without a break, while the backend is restarted at every 97th
        // serial number. State that lives in memory but is missing from the serialized form would
        // make the two differ here.
        if (command.SerialNumber % 97 == 0) {
            backend.Restart();
            ASSERT_EQ(backend.Logic->GetStateControlHash(), client.Logic->GetStateControlHash());
        }
    }
    // Guards the test itself: each kind of command must have succeeded at least once, or the
    // comparison would say nothing about it.
    EXPECT_EQ(kindsThatRan.size(), SharedLogicCore::Classes().CommandCodeToType.size());

    const Bytes bytes = client.Logic->SerializedState();
    EXPECT_TRUE(backend.Logic->SerializedState() == bytes);
    // All these numbers are used up already, so sending the whole list again must change nothing.
    backend.Logic->ApplyCommands(commands);
    EXPECT_TRUE(backend.Logic->SerializedState() == bytes);
}

TEST(SharedLogicCore, ModulesAreServedByTheirOwnClassAndTheEngineKnowsTheirBases) {
    TestProfile player;
    Container client;
    player.Logic->RegisterModulesInContainer(client);
    // The logic finds the shop module through its base class, but the container knows it only by
    // its own class.
    EXPECT_EQ(client.Resolve<KovarPremiumShopModule>().Get(), &player.Get<PremiumShopModule>());
    EXPECT_FALSE(client.Resolve<PremiumShopModule>());
}

TEST(SharedLogicCore, DebuggingViewsAndTextMode) {
    TestEngine engine;
    TestProfile binary;
    EXPECT_EQ(binary.Logic->CommandsInJson(std::vector{AddTokens(1, 5)}),
              "{\r\n\"S.MoneyModule_AddTokens\" : {\"value\":5}\r\n}");

    // The mode is global and is taken up by engines built afterwards. The binary profile was made
    // before this call and the text profile after it, so both kinds exist side by side.
    Serializer::SetTextMode();
    TestProfile text;
    EXPECT_EQ(JsonNode::Parse(AsText(AddTokens(1, 5).SerializedCommandData))["CommandData"]["value"].Text, "5");
    text.Logic->Process(AddTokens(1, 5));
    // The restart sends the state through its text form once, so the 5 tokens have been written
    // and read back.
    text.Restart();
    EXPECT_EQ(JsonNode::Parse(text.Logic->StateInJson())["modules"]["MoneyModule"]["Tokens"].Text, "5");
    EXPECT_EQ(binary.Logic->SerializedState().front(), 0x97) << "an engine keeps the mode that it was built in";
}

// Two money modules under one roof. The names are deliberately out of alphabetical order, which
// shows that the state follows this list.
class Purses final : public CompositeModule<MoneyModule> {
public:
    using CompositeModule::CompositeModule;

    std::vector<std::string> GetModuleNames() const override { return {"b", "a"}; }
};

TEST(SharedLogicDefault, NestsCompositeStatesAndRefusesWhatItCannotDispatch) {
    const Definitions definitions;
    // Knows every command but has Purses as its only module, so a money command can be decoded and
    // still find no module at the top level.
    const SharedLogicUtils classes({ModuleType::Of<Purses>()}, SharedLogicCore::Classes().CommandCodeToType);
    const auto profile = std::make_shared<S::UserProfile>();
    // Only "b" is stored, with one field. On loading, its second field gets the default, and the
    // absent "a" is added with a default state of its own.
    profile->ModulesDict = {{"Purses", Unhex("91 81 a1 62 c4 02 91 07")}};
    SharedLogicDefault logic(profile, definitions, classes);
    EXPECT_EQ(Hex(logic.GetModule<Purses>()->SerializedState()), "91 82 a1 62 c4 03 92 07 00 a1 61 c4 03 92 00 00");

    EXPECT_THAT([&] { logic.Process(AddTokens(1)); },
                ThrowsMessage<std::logic_error>(HasSubstr("Module MoneyModule not found. dump={")));
    // The failed command before this one has used number 1, so this one must carry 2 to get as far
    // as the check of its code.
    EXPECT_THAT([&] { logic.Process({0, 2, Unhex("92 c0 01")}); },
                ThrowsMessage<std::logic_error>(HasSubstr("Wrong command id. dump={")));
}

} // namespace

} // namespace kovar
