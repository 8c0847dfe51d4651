/*
 * Builds what follows a match: the result screen, the offer to watch a video and the card shown
 * while an ad runs. Each builder makes its nodes and stores the parts that change in the fields of
 * the component it is given; the numbers and texts set here are placeholders. The result screen
 * also embeds the scoreboard, which it creates by its template's name, so that template has to be
 * registered before this screen is built.
 */
#include "content/screens/reward_screens.h"

#include "content/screens/match_sprites.h"
#include "engine/canvas/canvas_group.h"
#include "social/ads/ad_video_card.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/match/reward_screen.h"
#include "ui/match/reward_widgets.h"
#include "ui/match/score_screen.h"
#include "ui/menu/ads_offer_popup.h"

#include <array>

namespace kovar {

using namespace kit;

namespace {

constexpr float CardWidth = 400;
constexpr float CardHeight = 150;

/// One team's side of the score: its name beside its number, in its colour, the number towards the middle.
Handle<Label> AddTeamScore(Node row, const char* name, const char* teamKey, Color color, bool numberLast) {
    // Both sides are equally wide, so the colon between them stays in the middle however long the
    // team names are.
    const Node side = row.AddRow(name, 24).Width(560).Align(numberLast ? Right : Left);
    // Nodes line up in the order they are added, so the name is added either before or after the
    // number. With numberLast the row reads name, number and is aligned right, towards the colon.
    const auto addName = [&] { side.AddLabel("Team", Key(teamKey), Theme::Heading).Tint(color); };
    if (numberLast) {
        addName();
    }
    const Handle<Label> number = side.AddLabel("Score", "0", Theme::Display).FontSize(112).Tint(color).Get<Label>();
    if (!numberLast) {
        addName();
    }
    return number;
}

// Place counts from 0, the best player, to 2; at() throws for a place beyond that. Place 0 gets
// the accent colour, the thicker frame, the trophy and the "Mvp" text, the others a star and their
// rank: place 1 reads "#2".
Handle<RewardScreenAwardee> AddAwardeeCard(Node row, int place) {
    const std::array<const char*, 3> names{"First", "Second", "Third"};
    const Node card = row.AddPanel(names.at(static_cast<std::size_t>(place)), Look::Glass)
                          .Size(CardWidth, CardHeight)
                          .Row(20)
                          .Pad({20, 20, 20, 20})
                          .Align(Left);
    auto& awardee = card.With<RewardScreenAwardee>();
    const Color frame = place == 0 ? Theme::Accent : Theme::Line;
    // Floating, so that the frame surrounds the card and does not become an item in its row.
    awardee.backgroundHightlight = card.AddFrame("Highlight", frame, place == 0 ? 4 : 2).Float().Get<ImageView>();
    const Node avatar = card.AddPanel("Avatar", Look::Sunken).Size(96);
    awardee.playerIconFrame = avatar.AddFrame("Frame", frame, 4).Get<ImageView>();
    // A default picture for a card whose player has not been set yet.
    awardee.playerIcon = avatar.AddPicture("Icon", AvatarsAtlas()->Find("avatar_user")).Size(60).Get<ImageView>();
    const Node text = card.AddColumn("Text", 6).Grow().Align(Left);
    awardee.nameLabel = text.AddLabel("Name", {}, Theme::Strong).Get<Label>();
    awardee.killsLabel = text.AddLabel("Kills", {}, Theme::Caption).Get<Label>();
    const Node rank = card.AddColumn("Rank", 4).Align(Center).Width(72);
    awardee.mvpIcon =
        rank.AddIcon("Icon", place == 0 ? Icons::Trophy : Icons::Star, 40, place == 0 ? Theme::Accent : Theme::Dim)
            .Get<ImageView>();
    awardee.mvpLabel =
        rank.AddLabel("Label", place == 0 ? Key("Mvp") : Words("#" + std::to_string(place + 1)), Theme::Strong)
            .Tint(place == 0 ? Theme::Accent : Theme::Dim)
            .Get<Label>();
    return Handle<RewardScreenAwardee>(awardee);
}

void AddLeaguePanel(Node page, RewardScreen& screen) {
    // Below the score and clear of the podiums, in a wide window and in a tall one.
    const Node panel = page.AddPanel("League").At(TopLeft, {0, 250}).Width(560).HugHeight().Column(16).Pad(32);
    // The component sits on the panel and collects the labels and bars as they are made; the
    // screen gets it in the last step.
    auto& reward = panel.With<RewardScreenPlayerReward>();
    const Node head = panel.AddRow("Head", 16);
    head.AddIcon("Icon", Icons::Trophy, 44, Theme::Accent);
    reward.nameLabel = head.AddLabel("Name", {}, Theme::Heading).Grow().Get<Label>();
    reward.increaseLabel = panel.AddLabel("Increase", "+0", Theme::Price).FontSize(64).Get<Label>();
    // The two bars have square ends; the track's clip, with a radius of half its height, rounds
    // them.
    const Node bar = panel.AddPanel("Bar", Look::Sunken).Height(24).Radius(12).Clip(12);
    // Added before the other bar and so drawn under it: only the part that reaches beyond the
    // accent bar is seen in this colour.
    const Node tint = bar.AddBar("Tint", Theme::Good, 0);
    reward.progressBarTint = tint["Fill"].Get<ImageView>();
    const Node base = bar.AddBar("Base", Theme::Accent, 0);
    reward.progressBar = base["Fill"].Get<ImageView>();
    const Node foot = panel.AddRow("Foot", 16);
    foot.AddLabel("Caption", Key("LeagueRating"), Theme::Caption);
    foot.AddSpace();
    reward.progressRizuruv = foot.AddLabel("Progress", "0/0", Theme::Strong).Get<Label>();
    const Node prizes = panel.AddRow("Prizes", 16).Height(64);
    prizes.AddIcon("Gift", Icons::Gift, 40, Theme::Accent);
    prizes.AddLabel("Caption", Key("NewPrizes"), Theme::Body).Grow();
    // Invisible through its opacity and not through Hidden, and handed over as a CanvasGroup, so
    // that it can be faded in.
    const Node badge = prizes.AddBox("Badge", Theme::Danger, 24).Size(88, 48).Alpha(0);
    reward.unclaimedIcon = badge.Get<CanvasGroup>();
    reward.unclaimedLabel = badge.AddLabel("Label", "+0", Theme::Strong).Align(Center).Get<Label>();
    screen.leagueReward = reward;
}

// The order of the canvas's children matters: shades first, then the page, the statistics over the
// page and the buttons over the statistics.
void BuildRewardScreen(SceneObject& root, RewardScreen& screen) {
    const Node canvas = Node(root).Fill();
    // The reward scene shows through; shades keep the text readable at the top and bottom.
    canvas.AddShade("ShadeTop", Top).Dock(Top, 360);
    canvas.AddShade("ShadeBottom", Bottom).Dock(Bottom, 420);
    const Node page = canvas.AddPage();

    const Node top = page.AddColumn("Result", 0).At(Top).Align(Center);
    screen.winnerTeamLabel = top.AddLabel("Winner", {}, Theme::Title).Align(Center).Tint(Theme::Accent).Get<Label>();
    const Node score = top.AddRow("Score", 24).Align(Center);
    // True for the left team and false for the right one, so both numbers stand next to the colon.
    screen.scoreTextCT = AddTeamScore(score, "Defenders", "TeamDefenders", Theme::DefendersText, true);
    score.AddLabel("Colon", ":", Theme::Display).FontSize(96).Tint(Theme::Dim);
    screen.scoreTextT = AddTeamScore(score, "Attackers", "TeamAttackers", Theme::AttackersText, false);

    AddLeaguePanel(page, screen);

    // The cards stand as the podiums behind them do: the best in the middle, the second on the left.
    const Node cards = page.AddRow("Awardees", 24).At(Bottom, {0, 136}).Align(Center);
    // Indexed by place and not by position: the cards are made in the order 1, 0, 2, yet element 0
    // is still the best player, whose card is in the middle.
    std::array<Handle<RewardScreenAwardee>, 3> awardees;
    for (const int place : {1, 0, 2}) {
        awardees.at(static_cast<std::size_t>(place)) = AddAwardeeCard(cards, place);
    }
    screen.awardeesPlayers.assign(awardees.begin(), awardees.end());

    // The scoreboard as the match left it, over all but the buttons.
    const Node stats = canvas.Add("Stats").Fill().Hidden();
    stats.AddBackdrop(0.8f);
    // Created inside the hidden node, so it appears and disappears with it. If no board comes
    // back, scoreScreen is null and the rest of the screen is still built.
    const Handle<SceneObject> board = ScreenTemplates::Create("ScoreScreen", stats.Object());
    screen.scoreScreen = board ? board->GetComponent<ScoreScreen>() : nullptr;
    screen.statsView = stats.Object();
    screen.avatarsAtlas = AvatarsAtlas();

    // On the canvas and not on the page, and after the statistics, so the button that closes them
    // stays within reach while they cover the page.
    const Node foot = canvas.Add("Foot").Fill(Theme::Margin).AddRow("Buttons", 24).Dock(Bottom, Theme::ControlSize);
    screen.buttonShowStats = foot.AddButton("ShowStats", Key("ShowStats"), Look::Normal, Icons::List);
    screen.buttonHideStats = foot.AddButton("HideStats", Key("HideStats"), Look::Normal, Icons::Back);
    // Pushes the buttons after it to the right end; the two for the statistics stay on the left.
    foot.AddSpace();
    screen.buttonLadderShortcut = foot.AddButton("Ladder", Key("Ladder"), Look::Normal, Icons::Trophy);
    screen.buttonExit = foot.AddButton("Exit", Key("ExitToMenu"), Look::Normal, Icons::Exit);
    foot["Exit"].AddKeyCap(KeyCode::Escape);
    screen.buttonPlayAgain = foot.AddButton("PlayAgain", Key("PlayAgain"), Look::Accent, Icons::Play);
}

void BuildAdsOfferPopUp(SceneObject& root, AdsOfferPopUp& popup) {
    // The title is empty but its label exists, and the popup takes it as the header to fill in.
    const Node dialog = Node(root).Blocking().AddDialog({});
    popup.headerLabel = dialog["Title"].Get<Label>();
    dialog.AddIcon("Icon", Icons::Video, 96, Theme::Accent);
    popup.messageLabel = dialog.AddLabel("Message", {}, Theme::Body).Wrap().Align(Center).Get<Label>();
    const Node buttons = dialog.AddButtonRow();
    popup.cancelButton = buttons.AddButton("Cancel", Key("NoThanks"));
    popup.OKButton = buttons.AddButton("Watch", Key("WatchVideo"), Look::Accent, Icons::Play);
    // The message wraps, so its height depends on a text set later; the popup gets the dialog's
    // rectangle to lay it out again.
    popup.forceRebuildRects.emplace_back(&dialog.Transform());
}

// Covers the whole window and blocks what is below. The bar and the countdown are handed over for
// the card to update; "3" is only the text before the first update.
void BuildAdVideoCard(SceneObject& root, AdVideoCard& card) {
    const Node cover = Node(root).Fill().Blocking();
    cover.AddBox("Ink", Theme::Ink, 0);
    const Node column = cover.AddColumn("Card", 32).At(Center).Width(1100).Align(Center);
    column.AddIcon("Icon", Icons::Video, 120, Theme::Accent);
    column.AddLabel("Title", Key("AdCardTitle"), Theme::Title).Align(Center);
    column.AddLabel("Message", Key("AdCardMessage"), Theme::Body).Wrap().Align(Center);
    const Node bar = column.AddBar("Progress", Theme::Accent, 0).Width(720).Height(12);
    card.ProgressBar = bar["Fill"].Get<ImageView>();
    card.CountdownLabel = column.AddLabel("Countdown", "3", Theme::Heading).Align(Center).Tint(Theme::Dim).Get<Label>();
    // On the cover and not in the centred column, so that it can stand in the corner of the
    // window.
    card.SkipButton = cover.AddButton("Skip", Key("SkipAd"), Look::Normal, Icons::Forward).At(BottomRight, {48, 48});
    cover["Skip"].AddKeyCap(KeyCode::Escape);
}

} // namespace

// Ties each builder to its screen through the type of the builder's second parameter.
void RegisterRewardScreens() {
    RegisterScreen(BuildRewardScreen);
    RegisterScreen(BuildAdsOfferPopUp);
    RegisterScreen(BuildAdVideoCard);
}

} // namespace kovar
