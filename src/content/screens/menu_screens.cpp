/*
 * Builds the node trees of the menu's screens and connects their parts to the components that run
 * them. RegisterMenuScreens hands over one builder per screen; a builder gets the root object and
 * the screen's component, adds nodes from the top down and stores the buttons, labels and images
 * in the component's fields. Clicks are either left to the screen that holds the button or bound
 * here to a small component on the button itself. The preloader takes another path: it is built at
 * once in a given scene, on a canvas of its own.
 */
#include "content/screens/menu_screens.h"

#include "content/screens/ladder_screens.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/scenes.h"
#include "ui/collection/collection_screen_uninspected_checker.h"
#include "ui/framework/canvas_builder.h"
#include "ui/framework/gui.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/navigation_buttons.h"
#include "ui/framework/widgets/slider_extended.h"
#include "ui/menu/agreement_popup.h"
#include "ui/menu/chat_screen.h"
#include "ui/menu/games_service_widget.h"
#include "ui/menu/ladder_screen.h"
#include "ui/menu/loading_screen.h"
#include "ui/menu/main_menu_screen.h"
#include "ui/menu/player_card.h"
#include "ui/menu/profile_popups.h"
#include "ui/menu/rate_us_screen.h"
#include "ui/menu/settings_screen.h"
#include "ui/menu/survey_screen.h"
#include "ui/menu_scene/ui_community_button.h"
#include "ui/menu_scene/user_controller_view.h"

#include <fmt/core.h>

namespace kovar {

using namespace kit;

namespace {

constexpr float SettingHeight = 88;
constexpr float SettingNameWidth = 320;

/// A tile of the menu's left column: an icon, a title and a line below it. Children: "Icon", "Text/Title" and
/// "Text/Subtitle".
Node AddMenuEntry(Node column, const char* name, char32_t icon, Words subtitle = {}, const char* title = nullptr) {
    // The name serves as the node's name and, unless a title is given, as the title's text key.
    // The collection tile needs both: its node is "Collection", its text "CollectionButton".
    const Node entry = column.AddTile(name).Height(112).Row(24).Pad({28, 0}).Align(Left);
    // Floating takes the tile's selection mark out of the row, so it does not push the icon and
    // the text aside.
    entry["Selected"].Float();
    entry.AddIcon("Icon", icon, 56, Theme::Accent);
    const Node text = entry.AddColumn("Text", 4).Grow().Align(Left);
    text.AddLabel("Title", Key(title != nullptr ? title : name), Theme::Heading).FontSize(36);
    text.AddLabel("Subtitle", std::move(subtitle), Theme::Caption);
    return entry;
}

// Each field of the screen is set from the node just made for it, so a part that is moved must
// keep its assignment. Texts that depend on the player start empty or with a placeholder.
void BuildMainMenuScreen(SceneObject& root, MainMenuScreen& screen) {
    const Node canvas = Node(root).Fill();
    canvas.AddShade("Shade", Left).Dock(Left, 800);
    const Node page = canvas.AddPage();

    page.AddLabel("Logo", "Kovar", Theme::Display).At(BottomLeft);
    screen.BattleButton = page.AddButton("Battle", Key("Battle"), Look::Accent, Icons::Crosshair)
                              .At(BottomRight)
                              .Size(480, 144)
                              .FontSize(68);
    // The icon is a child that AddButton made, so it can be reached by its path only after the
    // button exists.
    page["Battle/Icon"].Size(64);

    const Node player = page.AddTile("Player").At(TopLeft).Size(520, 112).Row(20).Pad(14);
    player["Selected"].Float();
    // The whole card is the button, not a part of it.
    screen.PlayerSettingsButton = player;
    const Node avatar = player.Add("Avatar").Size(84);
    // Three components share this card: the avatar view sits on the picture's node, the player's
    // info and the ladder progress on the tile. The info holds the avatar view, so the view is
    // made first.
    auto& avatarView = avatar.With<PlayerAvatarView>();
    avatarView.AvatarsAtlas = AvatarIcons();
    avatarView.Background = avatar.AddBox("Background", Theme::Line, 20);
    // An inset of 20 on each side of the 84 square leaves a picture of 44 by 44 over the
    // background box.
    avatarView.Foreground = avatar.AddPicture("Foreground").Fill({20, 20, 20, 20});
    const Node standing = player.AddColumn("Standing", 8).Grow().Align(Left);
    auto& info = player.With<PlayerInfo>();
    info.PlayerAvatar = avatarView;
    info.FlagsAtlas = FlagIcons();
    const Node identity = standing.AddRow("Identity", 12).Align(Left);
    info.PlayerFlagIcon = identity.AddPicture("Flag").Size(44, 33);
    info.PlayerNameLabel = identity.AddLabel("Name", {}, Theme::Heading);
    const Node league = standing.AddRow("League", 16).Align(Left);
    auto& ladder = player.With<PlayerLadderProgressView>();
    ladder.LeagueIcons = LeagueIcons();
    ladder.LeagueIcon = league.AddPicture("Icon").Size(28);
    ladder.LeagueLabel = league.AddLabel("Label", {}, Theme::Caption).Width(140);
    // The view gets the bar's "Fill" part, the piece whose extent shows the progress, and not the
    // track around it.
    ladder.Progressbar = league.AddBar("Progress", Theme::Accent, 0).Height(8).Grow()["Fill"];
    const Node badge = player.AddBadge("Unclaimed", "0");
    ladder.UnclaimedIcon = badge;
    ladder.UnclaimedLabel = badge["Label"];

    // The column starts 160 below the page's top; the player's card is 112 high, which leaves a
    // gap of 48. The two have the same width, so a change to the card's size has to be repeated
    // here.
    const Node entries = page.AddColumn("Entries", 20).At(TopLeft, {0, 160}).Width(520);
    const Node ladderEntry = AddMenuEntry(entries, "Ladder", Icons::Trophy);
    // This entry's click is left to the screen, while the collection and the shop each carry a
    // component that opens their screen.
    screen.LadderButton = ladderEntry;
    auto& season = ladderEntry.With<LadderSeasonTimer>();
    // The season timer owns the subtitle, which is why the entry is made without one.
    season.RemainTimeLabel = ladderEntry["Text/Subtitle"];
    const Node collection =
        AddMenuEntry(entries, "Collection", Icons::Shield, Key("CollectionButtonHint"), "CollectionButton");
    auto& opener = collection.With<UiShowScreenButton>();
    // The target is named by a string, so the compiler does not notice when the screen's name
    // changes.
    opener.ScreenName = "UiCollectionsScreen";
    // The handler keeps the component's address; both are on the same node.
    collection.OnClick(&opener, &UiShowScreenButton::ShowScreen);
    auto& fresh = collection.With<CollectionScreenUninspectedChecker>();
    // Hidden from the start; the checker holds the mark and decides whether there is something new
    // to show.
    fresh.iconImage = collection.AddBox("New", Theme::Accent, Shape::Round).Size(20).At(TopRight, {16, 16}).Hidden();
    const Node shopEntry = AddMenuEntry(entries, "Shop", Icons::Cart, Key("ShopEntrySubtitle"));
    auto& showShop = shopEntry.With<UiShowScreenButton>();
    showShop.ScreenName = "PremiumShopScreen";
    shopEntry.OnClick(&showShop, &UiShowScreenButton::ShowScreen);

    const Node corner = page.AddRow("Corner").At(TopRight);
    screen.HideGuiButton = corner.AddIconButton("HideGui", Icons::Eye);
    screen.SurveyButton = corner.AddIconButton("Survey", Icons::Survey);
    // The community's invite, beside the game's own chat.
    corner.AddIconButton("Community", Icons::Users).With<UICommunityButton>();
    const Node chat = corner.AddIconButton("Chat", Icons::Chat);
    auto& chatButton = chat.With<UiChatButton>();
    // The badge is built hidden and handed to the chat button, which can then show it without
    // building anything.
    chatButton._unreadMessageGO = chat.AddBadge("Unread", "!").Hidden();
    chat.OnClick(&chatButton, &UiChatButton::ShowChatScreen);
    screen.SettingsButton = corner.AddIconButton("Settings", Icons::Settings);
    screen.DebugOutput = page.AddLabel("DebugOutput", {}, Theme::Caption).At(Bottom, {0, 24});

    // What a swipe or the arrow keys do to the cinematic behind: they light up as they are used.
    const Node hints = page.AddRow("Gestures", 24).At(Bottom, {0, 40});
    auto& gestures = hints.With<UserControllerView>();
    // Hands out the CanvasGroup and not the image, because lighting up is a change of opacity from
    // the resting 0.35. The lambda refers to the local row and is used only within this function.
    const auto hint = [&hints](std::string name, char32_t icon) -> Handle<CanvasGroup> {
        return &hints.AddIcon(std::move(name), icon, 40, Theme::Text).Alpha(0.35f).Get<CanvasGroup>();
    };
    gestures.swipeLeftView = hint("Left", Icons::Back);
    gestures.touchDownView = hint("Touch", Icons::Tap);
    gestures.swipeRightView = hint("Right", Icons::Forward);
}

/// A labelled line of the settings form.
Node AddSetting(Node form, const char* name) {
    // The fixed width of the name makes the controls of all these rows start at the same place,
    // whatever the length of the translated text. The name is both the node's name and the text
    // key.
    const Node row = form.AddRow(name, 24).Height(SettingHeight);
    row.AddLabel("Name", Key(name), Theme::Strong).Width(SettingNameWidth);
    return row;
}

/// Tabs of which exactly one is on; `names` are their text keys.
std::vector<Handle<Toggle>> AddChoice(Node row, std::initializer_list<const char*> names) {
    // The toggles come back in the order of the names, and the callers pick them by index.
    // Reordering a list of names therefore means changing the indices as well.
    const Node tabs = row.AddTabs("Choice").Grow();
    std::vector<Handle<Toggle>> toggles;
    for (const char* name : names) {
        toggles.push_back(tabs.AddTab(name, Key(name)).Grow().Get<Toggle>());
    }
    return toggles;
}

// Lays out a form of fixed width on the left and a column for the profile and the version that
// takes the remaining width. No stored setting is read or written here; the controls are only
// handed to the screen.
void BuildSettingsScreen(SceneObject& root, SettingsScreen& screen) {
    const Node canvas = Node(root).Fill();
    canvas.AddBackdrop();
    const Node page = canvas.AddPage();
    const Node header = page.AddHeader(Key("Settings"));
    screen.BackButton = header["Back"];
    const Node body = page.AddBody().Row(32).Align(Top);
    const Node form = body.AddPanel("Form").Width(1200).HugHeight().Column(16).Pad(32);

    screen._toggleSoundOn = AddSetting(form, "Sound").AddSwitch("Switch");
    screen._toggleMusicOn = AddSetting(form, "Music").AddSwitch("Switch");
    // Index 0 is the low quality and 2 the high one, following the names in this call.
    const auto quality = AddChoice(AddSetting(form, "Quality"), {"QualityLow", "QualityMedium", "QualityHigh"});
    screen.LowQuality = quality[0];
    screen.MediumQuality = quality[1];
    screen.HighQuality = quality[2];
    // The faster rate comes first, so index 0 is 60 frames and index 1 is 30.
    const auto fps = AddChoice(AddSetting(form, "FrameRate"), {"Fps60", "Fps30"});
    screen._60Fps = fps[0];
    screen._30fps = fps[1];
    const auto shooting = AddChoice(AddSetting(form, "Shooting"), {"AutoShooting", "ManualShooting"});
    screen.AutoShooting = shooting[0];
    screen.ControlledShooting = shooting[1];

    // Built by hand and not with AddSetting, because the slider component takes the name label and
    // fills it; here it starts empty. Height and name width repeat those of the other rows to stay
    // in line with them.
    const Node sensitivity = form.AddRow("Sensitivity", 24).Height(SettingHeight);
    auto& slider = sensitivity.With<SliderExtended>();
    slider.LabelName = sensitivity.AddLabel("Name", {}, Theme::Strong).Width(SettingNameWidth);
    slider.ButtonDecrease = sensitivity.AddIconButton("Decrease", Icons::Minus, Look::Normal, 72);
    // The bar takes what the fixed parts leave: of the 1136 units inside the form's padding, 552
    // go to the labels and buttons and 96 to the four gaps, so 488 remain.
    slider.Bar = sensitivity.AddSlider("Bar").Grow();
    slider.ButtonIncrease = sensitivity.AddIconButton("Increase", Icons::Plus, Look::Normal, 72);
    // The fixed width keeps the bar from changing its length when the value gains or loses a
    // digit.
    slider.LabelValue = sensitivity.AddLabel("Value", "50", Theme::Strong).Width(88).Align(Right);
    screen.SensitivitySlider = slider;

    const Node account = AddSetting(form, "GamesServiceAccount");
    auto& signIn = account.With<GamesServiceWidget>();
    // The sign-in button belongs in buttonDisabled and the sign-out button in buttonEnabled. Both
    // grow, so they share the row while both are shown.
    signIn.buttonDisabled = account.AddButton("SignIn", Key("GamesServiceSignIn")).Grow();
    signIn.buttonEnabled = account.AddButton("SignOut", Key("GamesServiceSignOut")).Grow();

    const Node side = body.AddColumn("Side", 32).Grow().Align(TopLeft);
    const Node profile = side.AddColumn("Profile", 16).Width(480);
    profile.AddLabel("Caption", Key("Profile"), Theme::Heading);
    screen.ChangeNameButton = profile.AddButton("ChangeName", Key("ChangeName"), Look::Normal, Icons::Edit);
    screen.ChooseAvatarButton = profile.AddButton("ChooseAvatar", Key("ChooseAvatar"), Look::Normal, Icons::User);
    screen.ChooseFlagButton = profile.AddButton("ChooseFlag", Key("ChooseFlag"), Look::Normal, Icons::Flag);
    const Node about = side.AddColumn("About", 8).Align(TopLeft);
    screen.Version = about.AddLabel("Version", {}, Theme::Caption);
    screen.PlayerId = about.AddLabel("PlayerId", {}, Theme::Caption);
}

// A blocking dialog with two links and one answer: the popup gets no button for declining.
void BuildAgreementPopup(SceneObject& root, AgreementPopup& popup) {
    const Node dialog = Node(root).Blocking().AddDialog(Key("AgreementCaption"));
    dialog.AddLabel("Message", Key("AgreementText"), Theme::Body).Wrap().Align(Center);
    const Node links = dialog.AddRow("Links", 24).Align(Center);
    popup.TermsButton = links.AddButton("Terms", Key("TermsOfUse"), Look::Ghost, Icons::Link);
    popup.PrivacyButton = links.AddButton("Privacy", Key("PrivacyPolicy"), Look::Ghost, Icons::Link);
    popup.AcceptButton = dialog.AddButtonRow().AddButton("Accept", Key("Accept"), Look::Accent);
}

constexpr float SurveyWidth = 1100;

/// One phase of the survey: a dialog under the survey's title, inside a holder that the screen shows and hides.
/// Its Dialog is what the phase's parts go into.
struct SurveyWindow {
    Node Holder;
    Node Dialog;
};

SurveyWindow AddSurveyWindow(Node canvas, std::string name) {
    const Node holder = canvas.Add(std::move(name));
    // The order here is the order of the struct's members, and the structured bindings of the
    // callers depend on it: holder first, dialog second.
    return {holder, holder.AddDialog(Key("SurveyTitle"), SurveyWidth)};
}

SurveyWindow AddSurveyWindow(Node canvas, std::string name, const char* text) {
    const SurveyWindow window = AddSurveyWindow(canvas, std::move(name));
    // The text goes in before the caller adds anything, so the buttons end up below it.
    window.Dialog.AddLabel("Text", Key(text), Theme::Body).Wrap().Align(Center);
    return window;
}

// Builds the four phases as siblings on one canvas. None is hidden here: the screen receives each
// holder and has to choose the one that shows. Buttons go into the dialog, the Window fields get
// the holder, so that hiding a phase takes its dialog along.
void BuildSurveyScreen(SceneObject& root, SurveyScreen& screen) {
    const Node canvas = Node(root).Fill();
    canvas.AddBackdrop();

    const auto [intro, introDialog] = AddSurveyWindow(canvas, "Intro", "SurveyIntro");
    const Node introButtons = introDialog.AddButtonRow();
    screen.ButtonExitStart = introButtons.AddButton("Later", Key("SurveyLater"));
    screen.ButtonStart = introButtons.AddButton("Start", Key("SurveyStart"), Look::Accent);
    screen.WindowIntro = intro;

    const auto [questionHolder, question] = AddSurveyWindow(canvas, "Question");
    const Node marks = question.AddRow("Marks", 12).Align(Center);
    // The component sits on the row of marks and gets its pictures and colours before the loop
    // adds the marks it works on.
    auto& progress = marks.With<SurveyScreenQuestionRizuruv>();
    screen.QeustionRizuruv = progress;
    progress.SpriteFilled = Sprite::FromGlyph("SurveyMarkFilled", Icons::Dot);
    progress.SpriteUnfilled = Sprite::FromGlyph("SurveyMarkUnfilled", Icons::Ring);
    progress.ColorFilled = Theme::Accent;
    progress.ColorUnfilled = Theme::Line;
    for (const char* tag : {"SurveyFun", "SurveyControls", "SurveyMaps", "SurveyRecommend"}) {
        // Puts a connector before each mark but the first, so four questions give four marks and
        // three connectors. The test looks at the screen's own list, so it relies on that list
        // being empty when the builder starts.
        if (!screen.Questions.empty()) {
            progress.Connectors.emplace_back(marks.AddBox("Connector", Theme::Line, 0).Size(56, 4));
        }
        // Zero stands outside the answers 1 to 5, so it can mean that none has been given. A
        // question and its mark have the same index.
        screen.Questions.push_back({.Label = tag, .LocalizationTag = tag, .Answer = 0});
        progress.Elements.emplace_back(marks.AddPicture("Mark").Size(32).Tint(Theme::Accent));
    }
    screen.LabelQuestion = question.AddLabel("Text", {}, Theme::Heading).Wrap().Align(Center);
    const Node ratings = question.AddButtonRow();
    // The buttons are stored from the lowest answer up: "Answer3" shows 3 and is RatingButtons[2].
    for (int answer = 1; answer <= 5; ++answer) {
        const Node button = ratings.AddButton(fmt::format("Answer{}", answer), std::to_string(answer));
        // The chosen answer keeps its face and its underline; the others darken. The tint darkens, so the underline
        // takes its colour from its fill.
        auto& rating = button.With<RatingButton>();
        rating.GradientBack = button;
        const Node underline =
            button.AddBox("Underline", Colors::White, Shape::Round).Float().At(Bottom, {0, 10}).Size(48, 6);
        // The box was made white so that its tint changes nothing at first. With the accent in the
        // fill, a white tint shows the accent as it is and a tint of 0.4 brings it down to 40
        // percent.
        underline.Get<ImageView>().Box.Fill = Theme::Accent;
        rating.GradientTop = underline;
        rating.ColorFilled = Colors::White;
        rating.ColorUnfilled = Color{0.4f, 0.4f, 0.4f, 1};
        // The click goes to the rating component of this button, not straight to the screen.
        button.OnClick(&rating, &RatingButton::Click);
        screen.RatingButtons.emplace_back(rating);
    }
    const Node scale = question.AddRow("Scale");
    scale.AddLabel("Low", Key("SurveyScaleLow"), Theme::Caption);
    scale.AddSpace();
    scale.AddLabel("High", Key("SurveyScaleHigh"), Theme::Caption);
    // Floating keeps the button out of the dialog's column and lets it sit in the corner.
    screen.ButtonExitQuestions = question.AddIconButton("Close", Icons::Close).Float().At(TopRight, {16, 16});
    screen.WindowQuestion = questionHolder;

    const auto [outro, outroDialog] = AddSurveyWindow(canvas, "Outro", "SurveyThanks");
    screen.ButtonFinish = outroDialog.AddButtonRow().AddButton("Finish", Key("SurveyFinish"), Look::Accent);
    screen.WindowOutro = outro;

    const auto [warning, warningDialog] = AddSurveyWindow(canvas, "Warning", "SurveyLeaveWarning");
    const Node warningButtons = warningDialog.AddButtonRow();
    screen.ButtonWarningLeave = warningButtons.AddButton("Leave", Key("SurveyLeave"));
    // The accent is on staying, so leaving is the less prominent choice.
    screen.ButtonWarningContinue = warningButtons.AddButton("Continue", Key("SurveyContinue"), Look::Accent);
    screen.WindowWarning = warning;
}

} // namespace

// A screen without a line here has no template. The builders differ in the type of their second
// parameter, which ties each one to its screen.
void RegisterMenuScreens() {
    RegisterScreen(BuildSurveyScreen);
    RegisterScreen(BuildAgreementPopup);
    RegisterScreen(BuildMainMenuScreen);
    RegisterScreen(BuildSettingsScreen);
}

// The result refers to a component on an object of the scene, so it must not be used after that
// object is gone.
LoadingScreen& AddPreloader(Scene& scene) {
    SceneObject& root = scene.Add("Preloader");
    auto& canvas = root.Add<Canvas>();
    // Over the screens, under the dialogs: one that the start-up opens, such as the agreement, shows over the fade.
    canvas.SortOrder = CanvasSetup{}.SortOrder + Gui::PopUpSortOffset / 2;
    root.Add<CanvasScaler>();
    auto& loading = root.Add<LoadingScreen>();
    // The group is on the root, so one opacity fades the ink, the logo and the failure text
    // together.
    loading.Group = root.Add<CanvasGroup>();

    // Blocking over the full window, so that clicks do not reach the screens below while the cover
    // is up.
    const Node cover = Node(root).Add("Cover").Fill().Blocking();
    cover.AddBox("Ink", Theme::Ink, 0);
    cover.AddLabel("Logo", "Kovar", Theme::Display).FontSize(120).At(Center);
    // Empty and hidden until there is a failure to report; a long message wraps at 1600 and does
    // not run off the sides.
    loading.FailureLabel = cover.AddLabel("Failure", {}, Theme::Body).At(Bottom, {0, 96}).Wrap().Width(1600).Hidden();
    return loading;
}

} // namespace kovar
