/*
 * Builds the lootbox screen from kit nodes and hands the screen object the parts it needs later.
 * BuildLootboxScreen lays out the shades, the case name, the next-case panel and the buttons, and
 * calls BuildItemCard for the reward card in the middle. The card appears and goes by scale alone:
 * CardController makes an animator whose triggers switch between a hidden, a showing and a
 * standing state, with clips made by ScaleClip.
 */
#include "content/screens/lootbox_screens.h"

#include "content/scenes/lootbox_scene.h"
#include "content/screens/item_icons.h"
#include "engine/animation/animator.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/lootbox/lootbox_item_view.h"
#include "ui/lootbox/lootbox_screen.h"

namespace kovar {

using namespace kit;

namespace {

// The padding of 32 on both sides leaves 536 for the content, enough for the weapon picture's 460.
constexpr float CardWidth = 600;

// Turns each pair of time and scale into one key that scales all three axes alike. One ease goes
// to every key, so a clip with two different curves needs more than a single call.
std::shared_ptr<AnimationClip> ScaleClip(std::string name, float length, AnimationClip::Wrap wrap,
                                         std::initializer_list<std::pair<float, float>> keys,
                                         Ease ease = Ease::OutBack) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, wrap);
    for (const auto& [time, scale] : keys) {
        clip->KeyScale("", time, Vec3(scale), ease);
    }
    return clip;
}

/// The card pops out of the case, may be passed over once it stands, and shrinks away.
std::shared_ptr<const AnimatorController> CardController() {
    // Full size is reached at 0.4 and the clip runs on to 0.55, so the event at 0.45 falls after
    // the growth and before the end. If the 0.4 key moves, the event must stay behind it.
    auto show = ScaleClip("Show", 0.55f, AnimationClip::Wrap::Once, {{0, 0}, {0.4f, 1}});
    show->AddEvent(0.45f, "EventItemCanBeSkipped");
    auto controller = std::make_shared<AnimatorController>();
    controller->Parameters = {{"show", AnimatorParameter::Type::Trigger},
                              {"hide", AnimatorParameter::Type::Trigger},
                              {"skip", AnimatorParameter::Type::Trigger}};
    const auto state = [](std::string name, SharedClip clip) {
        return AnimatorState{.Name = std::move(name), .Clips = {BlendPoint{.Clip = std::move(clip)}}};
    };
    AnimatorLayer layer;
    // Hidden and Shown have a single key each, 0 and 1, so the card keeps that scale while the
    // state lasts.
    layer.States = {state("Hidden", ScaleClip("Hidden", 1, AnimationClip::Wrap::Once, {{0, 0}})), state("Show", show),
                    state("Shown", ScaleClip("Shown", 1, AnimationClip::Wrap::Once, {{0, 1}}))};
    // Each trigger has its own target: hide leads to Hidden, show to Show, skip to Shown. The last
    // entry has no trigger; its exit time of 1 carries a finished Show over to Shown. States and
    // parameters are linked by name alone, so a rename must be made in both places.
    layer.Transitions = {
        {.From = "", .To = "Hidden", .When = {{"hide"}}, .FadeSeconds = 0.15f},
        {.From = "", .To = "Show", .When = {{"show"}}, .FadeSeconds = 0},
        {.From = "", .To = "Shown", .When = {{"skip"}}, .FadeSeconds = 0.1f},
        {.From = "Show", .To = "Shown", .FadeSeconds = 0, .ExitTime = 1},
    };
    controller->Layers = {std::move(layer)};
    return controller;
}

void BuildItemCard(Node page, LootboxScreen& screen) {
    // As high as what it holds: a skin has no duplicate line, and a fixed height left half the card empty.
    const Node card = page.AddPanel("Card").At(Center, {0, 40}).Width(CardWidth).HugHeight().Column(20).Pad(32);
    card.Shadow();
    // Opaque, so that the case does not show through.
    card.AddBox("Back", Theme::Panel, Theme::Radius).Float().Fill();
    auto& view = card.With<LootboxScreenItemView>();
    auto& animator = card.With<Animator>();
    animator.Controller = CardController();
    view.animator = animator;
    view.RarityHighlight = card.AddBox("Rarity", Theme::Text, Theme::Radius).Float().Dock(Top, 10);
    const Node picture = card.AddPanel("Picture", Look::Sunken).Height(300);
    picture.AddGlow("Glow", Theme::Text.WithAlpha(0.12f), 320).Float().At(Center);
    // Skin and weapon have separate pictures in the same spot, one square and one twice as wide as
    // it is high.
    view.IconImageSkin = picture.AddPicture("Skin").Float().At(Center).Size(280).Get<ImageView>();
    view.IconImageWeapon = picture.AddPicture("Weapon").Float().At(Center).Size(460, 230).Get<ImageView>();
    view.NameLabel = card.AddLabel("Name", {}, Theme::Title).Align(Center);
    view.DescriptionLabel = card.AddLabel("Description", {}, {30, false, false, Theme::Dim}).Align(Center).Wrap();
    const Node duplicate = card.AddPanel("Duplicate", Look::Sunken).Height(80).Row(12).Pad({20, 0}).Align(Center);
    duplicate.AddIcon("Icon", Icons::Gem, 32, Theme::Accent);
    view.DuplicateText = duplicate.AddLabel("Text", {}, Theme::Body);
    // This is the whole panel with its icon, while DuplicateText is just the words in it.
    view.DuplicateLabel = duplicate;
    screen.itemView = view;
}

void BuildLootboxScreen(SceneObject& root, LootboxScreen& screen) {
    screen.spriteAtlas = ItemIconAtlas();
    const Node canvas = Node(root).Fill();
    canvas.AddShade("Top", Top).Dock(Top, 260);
    canvas.AddShade("Bottom", Bottom).Dock(Bottom, 320);
    const Node page = canvas.AddPage();

    screen.currentCaseName = page.AddLabel("CaseName", {}, Theme::Display).At(Top, {0, 24}).Shadow();
    BuildItemCard(page, screen);

    // Until the case has arrived, only the case's name and the skip button are there.
    const Node next = page.AddPanel("Next").At(TopRight).HugWidth().Height(112).Row(16).Pad({20, 12}).Hidden();
    auto& nextView = next.With<LootboxScreenNextLootboxView>();
    nextView.nextCaseIcon = next.AddPicture("Icon").Size(104, 88).Get<ImageView>();
    nextView.labelRemaining = next.AddLabel("Remaining", {}, Theme::Strong);
    screen.nextLootbox = nextView;

    screen.claimButton = page.AddButton("Claim", Key("LootboxOpen"), Look::Accent, Icons::Unlock)
                             .At(Bottom, {0, 24})
                             .Size(480, 128)
                             .FontSize(56)
                             .Hidden();
    screen.skipButton = page.AddButton("Skip", Key("LootboxSkip"), Look::Normal, Icons::Forward).At(BottomRight);
    screen.claimAllButton = page.AddButton("ClaimAll", Key("LootboxSkipAll"), Look::Ghost).At(BottomLeft).Hidden();
}

} // namespace

void RegisterLootboxScreens() {
    RegisterScreen(BuildLootboxScreen);
    RegisterLootboxScene();
}

} // namespace kovar
