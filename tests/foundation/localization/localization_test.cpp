#include "engine/canvas/label.h"
#include "engine/io/preferences.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization_data.h"
#include "foundation/localization/localization_def.h"
#include "foundation/localization/localize_text.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

Handle<LocalizationData> MakeLocalization() {
    using Rows = std::vector<LocalizationDef>;
    Container& container = ContainerHolder::Container();
    container.RegisterInstance<Rows>(std::make_shared<Rows>(Rows{{.Id = "Hello", .en_US = "replaced"},
                                                                 {.Id = "Hello", .en_US = "Hi {0}", .ko_KR = "안녕"},
                                                                 {.Id = "Bye", .en_US = "Bye!", .ko_KR = "잘 가"}}));
    return container.RegisterSingleton<ILocalization, LocalizationData>()
        .Resolve<ILocalization>()
        .As<LocalizationData>();
}

TEST(Localization, TheFirstStartChoosesTheLocaleForGood) {
    const std::map<std::string, std::string> choices{{"de_DE", "en_US"}, {"fr_CA", "fr_FR"}, {"id_ID", "id_ID"},
                                                     {"ru_UA", "ru_RU"}, {"C.UTF", "en_US"}, {"", "en_US"}};
    for (const auto& [system, chosen] : choices) {
        const TestEngine engine({.SystemLocale = system});
        EXPECT_EQ(MakeLocalization()->CurrentLocale(), chosen);

        const TestEngine restarted({.DataFolder = engine.Folder.Path(), .SystemLocale = "fr_FR"});
        EXPECT_EQ(MakeLocalization()->CurrentLocale(), chosen);
    }
}

TEST(Localization, AKeyWithoutATextComesBackAsItIs) {
    const TestEngine engine;
    const Handle<LocalizationData> texts = MakeLocalization();
    EXPECT_EQ(texts->Format("Hello", "Ann"), "Hi Ann");
    EXPECT_EQ(texts->Format("{unknown", 1), "{unknown");

    texts->SetCurrentLocale("ru_RU");
    EXPECT_EQ(texts->Get("Hello"), "");
    texts->SetCurrentLocale("xx_XX");
    EXPECT_EQ(texts->Get("Hello"), "Hello");
}

TEST(Localization, ALabelFollowsItsKeyAndTheLocale) {
    const TestEngine engine;
    const Handle<LocalizationData> texts = MakeLocalization();
    int changes = 0;
    const Subscription counting = texts->OnChangeLocale.Listen([&] { ++changes; });
    SceneObject& object = SceneObject::Create("Label");
    const Label& label = object.Add<Label>();
    LocalizeText& binding = object.Add<LocalizeText>("Bye");
    EXPECT_EQ(label.Text, "Bye!");

    texts->SetCurrentLocale("ko_KR");
    texts->SetCurrentLocale("ko_KR");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(texts->IsAsian());
    EXPECT_EQ(label.Text, "잘 가");
    binding.SetKey("Hello");
    EXPECT_EQ(label.Text, "안녕");
}

} // namespace
} // namespace kovar
