#include "foundation/helpers/color_unitls.h"
#include "foundation/helpers/culture_info_helper.h"
#include "foundation/helpers/declension.h"
#include "foundation/helpers/dns_resolver.h"
#include "foundation/helpers/format_time.h"
#include "foundation/helpers/tag.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(GeneralHelpers, HexColoursArePaddedOrCut) {
    const std::vector<std::pair<const char*, Color>> cases{{"#ff8000", Color::Hex(0xFF8000)},
                                                           {"#[abc]", Color::Hex(0xABC000)},
                                                           {"1020300", Color::Hex(0x102030, 0)},
                                                           {"102030ffzz", Color::Hex(0x102030)}};
    Color color;
    for (const auto& [text, expected] : cases) {
        EXPECT_TRUE(ColorUnitls::HexToColor(text, color) && color == expected) << text;
    }
    EXPECT_FALSE(ColorUnitls::HexToColor("xyz", color));
    EXPECT_EQ(color, Colors::White);
}

TEST(GeneralHelpers, CountsAndTimesReadWell) {
    std::string forms;
    for (const int number : {1, 101, 2, 104, 0, 5, 11, 114, -1}) {
        forms += Declension::GetDeclension(number, "n", "g", "p");
    }
    EXPECT_EQ(forms, "nnggppppp");
    EXPECT_EQ(FormatTime::Format(TimeSpan::FromSeconds(59)), "0:00:59");
    EXPECT_EQ(FormatTime::Format({100 * TicksPerHour}), "100:00:00");
    EXPECT_EQ(FormatTime::FormatAuto({26 * TicksPerHour}, "{0}:{1}", "{0}d {1}h"), "1d 2h");
}

TEST(GeneralHelpers, LanguagesAreKnownByTagOrName) {
    using namespace CultureInfoHelper;
    EXPECT_EQ(LocaleToSystemLanguage("zh_TW", SystemLanguage::English), SystemLanguage::Chinese);
    EXPECT_EQ(LocaleToSystemLanguage("xx_XX", SystemLanguage::Russian), SystemLanguage::Russian);
    EXPECT_EQ(GetMonthName(12, "Russian", false), "Декабрь");
    EXPECT_EQ(GetMonthName(2, "Hugarian", true), "febr.");
    EXPECT_FALSE(GetMonthName(1, "Elvish", false));
}

TEST(GeneralHelpers, ATaggedObjectIsFoundUntilItIsDestroyed) {
    TestEngine engine;
    Tag& tag = Spawn<Tag>([](Tag& made) { made.Tags = {"a", "b", "a"}; });
    EXPECT_EQ(TagRegistry::GetObjectByTag<Tag>("b"), &tag);
    EXPECT_EQ(TagRegistry::GetObjectsByTag("a")->size(), 1);

    Destroy(tag.Object());
    engine.RunFrames();
    EXPECT_FALSE(TagRegistry::GetObjectByTag<Tag>("a") || TagRegistry::GetObjectByTag<Tag>("c"));
    EXPECT_EQ(Logged("Object with custom tag: a not found"), 1);
    EXPECT_EQ(Logged("Can't find object with custom tag = c"), 1);
}

TEST(GeneralHelpers, AHostCheckAnswersOnce) {
    TestEngine engine;
    std::vector<bool> answers;
    DnsResolverTest::TestHost("127.0.0.1", [&](bool resolves) { answers.push_back(resolves); });
    ASSERT_TRUE(engine.RunInRealTimeUntil([&] { return !answers.empty(); }));
    engine.RunFrames(2);
    EXPECT_EQ(answers, std::vector{true});
}

} // namespace
} // namespace kovar
