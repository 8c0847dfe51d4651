/*
 * Moves a match through its phases on the owner and turns the replicated mode into local events on
 * each peer. SimulateOwner starts the warm-up and ends phases by the clock, OnceASecondUpdate ends
 * rounds by wiped-out teams, and OnBombDefused ends them by a defuse. All three meet in TeamWin,
 * which scores, pays and opens the pause or, at the winning score, the results. SetMode is the one
 * place here that writes the mode, and it restarts the phase clock with it. Attached has to come
 * first, since CurrentMode answers None until then.
 */
#include "match/gameplay/round/game_mode_bomb_defuse_controller.h"

#include "engine/core/console.h"
#include "engine/net/connection.h"
#include "engine/net/network.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/master/master_server_connection.h"
#include "match/connection/net_headless_utils.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/round/bomb.h"
#include "match/gameplay/round/round_roster.h"
#include "match/gameplay/signals.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/ladder_defs.h"
#include "sharedlogic/modules/ladder_module.h"
#include "sharedlogic/modules/tutorial_module.h"
#include "social/analytics/analytics_utils.h"
#include "social/analytics/i_user_analytics.h"
#include "ui/framework/i_gui.h"
#include "ui/match/game_mode_bomb_defuse_view.h"

#include <algorithm>
#include <stdexcept>

namespace kovar {

// Bomb::DetonationDelay needs bomb.h, which the header does not include, so this phase gets its
// length here while the others have theirs in the class.
GameModeBombDefuseController::GameModeBombDefuseController() : _bombPlanted(Bomb::DetonationDelay, Mode::BombPlanted) {}

GameModeBombDefuseController::~GameModeBombDefuseController() = default;

void GameModeBombDefuseController::Wake() {
    ContainerHolder::Container().RegisterInstance<GameModeBombDefuseController>(
        Handle<GameModeBombDefuseController>(this));
    BuildUp();
    if (!NetHeadlessUtils::IsDedicatedServer() && userAnalytics) {
        userAnalytics->OnBattleStarted();
        OnModeChanged.Subscribe(this, [this](Mode mode) {
            if (userAnalytics) {
                userAnalytics->OnBattlePhaseChanged(mode);
            }
        });
    }
    // A dedicated server has no profile, and so no tutorial.
    if (tutorialModule && tutorialModule->TutorialInProgress()) {
        // One second of warm-up in place of 30. The duration is a local field and is not
        // replicated, so it shortens the phase only where this peer owns the controller; elsewhere
        // it alters just the time left that this peer computes.
        _warmingUp.OverrideDuration(TimeSpan{TicksPerSecond});
    }
}

void GameModeBombDefuseController::OnDestroy() {
    CloseView();
    OnModeChanged.Unsubscribe(this);
    Container& container = ContainerHolder::Container();
    // Another controller may hold the registration by now, and that one has to stay resolvable.
    if (container.Resolve<GameModeBombDefuseController>() == this) {
        container.Unregister<GameModeBombDefuseController>();
    }
}

void GameModeBombDefuseController::Attached() {
    // Set before the signal: a listener that asks for CurrentMode or GetScore while handling it
    // would otherwise get None or 0.
    _isAttached = true;
    if (_signalBus) {
        _signalBus->FireSignal(GameModeInitialized{.GameMode = this});
    }
    _initialized = true;
    if (GetEntity().IsOwner()) {
        StartRoutine(OnceASecondUpdate());
    }
    ShowView();
}

void GameModeBombDefuseController::Detached() {
    _isAttached = false;
    CloseView();
}

void GameModeBombDefuseController::ShowView() {
    Container& container = ContainerHolder::Container();
    if (!container.IsRegistred<IGui>()) {
        return;
    }
    if (const auto gui = container.Resolve<IGui>()) {
        const Handle<GameModeBombDefuseView> view = gui->Show<GameModeBombDefuseView>(GuiScreenType::Overlay);
        _view = view ? Handle<SceneObject>(&view->Object()) : nullptr;
    }
}

void GameModeBombDefuseController::CloseView() {
    if (!_view) {
        return;
    }
    if (const auto gui = ContainerHolder::Container().Resolve<IGui>()) {
        gui->Close(_view);
    }
    // Detached and OnDestroy both close the view; the cleared handle turns the second call into an
    // early return.
    _view = nullptr;
}

GameModeBombDefuseController::Mode GameModeBombDefuseController::CurrentMode() const {
    return _isAttached ? static_cast<Mode>(State().Mode.Get()) : Mode::None;
}

bool GameModeBombDefuseController::PlayerCanWalkAndShoot() const {
    switch (CurrentMode()) {
    case Mode::WarmingUp:
    case Mode::Battle:
    case Mode::BombPlanted:
    case Mode::AfterBattlePause: return true;
    // BuyWeapons, Results and None end up here. OnceASecondUpdate asks this method too, so the
    // list also affects how often it looks for a wiped-out team.
    default: return false;
    }
}

int GameModeBombDefuseController::MaxTeamScore() const {
    return kovarConfig ? kovarConfig->MaxTeamScore : 5;
}

bool GameModeBombDefuseController::GameIsOver() const {
    const int maxScore = MaxTeamScore();
    return GetScore(PlayerTeam::Terrorist) >= maxScore || GetScore(PlayerTeam::RizuruvTerrorist) >= maxScore;
}

PlayerTeam GameModeBombDefuseController::Winner() const {
    return static_cast<PlayerTeam>(State().Winner.Get());
}

bool GameModeBombDefuseController::RequireAutobalance() const {
    return State().RequireAutobalance;
}

void GameModeBombDefuseController::SetRequireAutobalance(bool require) {
    State().RequireAutobalance = require;
}

int GameModeBombDefuseController::GetScore(PlayerTeam team) const {
    if (team != PlayerTeam::Terrorist && team != PlayerTeam::RizuruvTerrorist) {
        // This check comes before the attachment test, so a number that is no team throws even
        // while detached, where a real team gets 0.
        throw std::out_of_range(fmt::format("No team has the number {}", ToNumber(team)));
    }
    if (!_isAttached) {
        return 0;
    }
    return team == PlayerTeam::Terrorist ? State().TerroristScore : State().RizuruvTerroristScore;
}

TimeSpan GameModeBombDefuseController::TimeToTheEndOfWarmingUp() const {
    return _warmingUp.GetTimeToTheEnd(State());
}

TimeSpan GameModeBombDefuseController::TimeToTheEndOfBuyingWeapons() const {
    return _buyWeapons.GetTimeToTheEnd(State());
}

TimeSpan GameModeBombDefuseController::TimeToTheEndOfCurrentRound() const {
    return _battle.GetTimeToTheEnd(State());
}

TimeSpan GameModeBombDefuseController::TimeToExplosion() const {
    return _bombPlanted.GetTimeToTheEnd(State());
}

float GameModeBombDefuseController::NormalizedRoundTime() const {
    return _isAttached ? _battle.GetTimeToTheEndNormalized(State()) : 0;
}

float GameModeBombDefuseController::NormalizedTimeToExplosion() const {
    return _isAttached ? _bombPlanted.GetTimeToTheEndNormalized(State()) : 0;
}

void GameModeBombDefuseController::SetMode(Mode mode) {
    // GameModePhase measures from this stamp once the mode matches. With the old stamp left in
    // place, a battle that ran its full 90 seconds would pass its age on to the 7-second pause,
    // which would then end at once. Setting the mode that already runs restarts its clock.
    State().Timestamp = NetworkUtils::ServerTime();
    State().Mode = static_cast<int>(mode);
}

void GameModeBombDefuseController::StartWarmUp() {
    SetMode(Mode::WarmingUp);
}

void GameModeBombDefuseController::StartNewRound() {
    SetMode(Mode::Battle);
}

void GameModeBombDefuseController::StartAfterBattlePause() {
    SetMode(Mode::AfterBattlePause);
}

void GameModeBombDefuseController::TrySwitchToBombPlantedMode() {
    // A plant that finishes after the round was decided changes nothing, and a second call cannot
    // restart the detonation clock.
    if (CurrentMode() == Mode::Battle) {
        SetMode(Mode::BombPlanted);
    }
}

void GameModeBombDefuseController::OnBombDefused() {
    DefusingFinished::Create(net::GlobalTargets::Everyone).Send();
    // The event above goes out in any mode, but the win counts only while the bomb's phase runs,
    // so a defuse completed after the round was decided adds no second point.
    if (CurrentMode() == Mode::BombPlanted) {
        TeamWin(PlayerTeam::RizuruvTerrorist, RoundFinaleTypes::BombDefused);
    }
}

void GameModeBombDefuseController::SimulateOwner() {
    // A dedicated server stays in None until the network reports that it is connected; any other
    // owner starts the warm-up on its first pass.
    if (CurrentMode() == Mode::None) {
        const bool dedicated = NetHeadlessUtils::IsDedicatedServer();
        const bool dedicatedServerWithPlayers = dedicated && net::Network::Current().IsConnected();
        const bool nonDedicatedServerWithPlayer = !dedicated;
        if (dedicatedServerWithPlayers || nonDedicatedServerWithPlayer) {
            Console::Info("dedicatedServerWithPlayers {}  nonDedicatedServerWithPlayer {}", dedicatedServerWithPlayers,
                          nonDedicatedServerWithPlayer);
            StartWarmUp();
        }
    }
    // These checks can share one pass because PhaseEnded is true just for the running mode. When
    // the warm-up ends, the mode becomes BuyWeapons with a new stamp, so the later checks find 10
    // seconds left and wait.
    if (_warmingUp.PhaseEnded(State())) {
        StartBuyWeapons(true);
        ResetMoneyToEverybodyInTeam();
    }
    if (_afterBattlePause.PhaseEnded(State())) {
        StartBuyWeapons(false);
    }
    if (_results.PhaseEnded(State())) {
        StartBuyWeapons(false);
    }
    if (_buyWeapons.PhaseEnded(State())) {
        StartNewRound();
    }
    if (_battle.PhaseEnded(State())) {
        // Running out of time favours the defenders, because a plant has by then moved the mode to
        // BombPlanted, where the battle clock no longer applies.
        TeamWin(PlayerTeam::RizuruvTerrorist, RoundFinaleTypes::TimeExpired);
    }
    if (_bombPlanted.PhaseEnded(State())) {
        BombExploded::Create(net::GlobalTargets::Everyone).Send();
        TeamWin(PlayerTeam::Terrorist, RoundFinaleTypes::BombExploded);
    }
}

void GameModeBombDefuseController::StartBuyWeapons(bool forceResetPlayerStates) {
    // From half the winning score on, a newcomer could hardly change the match: the server stops taking them.
    const int leading = std::max(GetScore(PlayerTeam::Terrorist), GetScore(PlayerTeam::RizuruvTerrorist));
    // The division is an integer one: a match to 5 closes at 5 / 2 = 2, so 2:0 is enough and 1:1
    // is not.
    if (_gameServerParameters && leading >= MaxTeamScore() / 2) {
        _gameServerParameters->ServerOpened = false;
    }
    RespawnAllPlayers(forceResetPlayerStates);
    SetRequireAutobalance(false);
    // Old bombs go before the new one is spawned; the other way round, the sweep could take the
    // fresh bomb with them.
    RemoveAllBombs();
    StartRoutine(SpawnBomb());
    SetMode(Mode::BuyWeapons);
}

Routine GameModeBombDefuseController::OnceASecondUpdate() {
    while (true) {
        // This lengthens the wait and does not skip the checks, which test the mode themselves. In
        // the buying phase a pass therefore takes two seconds instead of one.
        if (!PlayerCanWalkAndShoot()) {
            co_await WaitRealSeconds{1};
        }
        // Dead attackers lose only in Battle, since a planted bomb still has to be defused. If
        // both sides are found dead in the same pass of a battle, this branch runs first and gives
        // the round to the defenders; TeamWin then changes the mode, so the next test fails and
        // the round is scored once.
        if (IsWholeTeamDead(PlayerTeam::Terrorist) && CurrentMode() == Mode::Battle) {
            TeamWin(PlayerTeam::RizuruvTerrorist, RoundFinaleTypes::TerroristsWipedOut);
        }
        if (IsWholeTeamDead(PlayerTeam::RizuruvTerrorist) &&
            (CurrentMode() == Mode::Battle || CurrentMode() == Mode::BombPlanted)) {
            TeamWin(PlayerTeam::Terrorist, RoundFinaleTypes::RizuruvTerroristWipedOut);
        }
        co_await WaitRealSeconds{1};
    }
}

bool GameModeBombDefuseController::IsWholeTeamDead(PlayerTeam team) {
    bool anyone = false;
    for (const RoundPlayer& player : RoundRoster::Players()) {
        if (player.State->Team.Get() != ToNumber(team)) {
            continue;
        }
        anyone = true;
        if (!player.State->Dead) {
            return false;
        }
    }
    return anyone;
}

void GameModeBombDefuseController::TeamWin(PlayerTeam winner, RoundFinaleTypes roundFinaleType) {
    // The winner and the scores are written before the mode changes, because listeners to that
    // change read them: the announcer asks Winner() to choose its line.
    State().Winner = ToNumber(winner);
    if (winner == PlayerTeam::Terrorist) {
        State().TerroristScore += 1;
    } else {
        State().RizuruvTerroristScore += 1;
    }
    GiveMoneyToEverybodyInTeam(PlayerTeam::Terrorist, winner == PlayerTeam::Terrorist);
    GiveMoneyToEverybodyInTeam(PlayerTeam::RizuruvTerrorist, winner == PlayerTeam::RizuruvTerrorist);
    auto roundEnd = RoundEndEvent::Create(net::GlobalTargets::Everyone);
    roundEnd.RoundEndType = static_cast<int>(roundFinaleType);
    roundEnd.Send();
    CheckTeamBalance();
    StartAfterBattlePause();
    // Has to follow the pause: on the deciding round ShowResult replaces AfterBattlePause with
    // Results within this same call, so this peer's Update sees Results alone. In the other order
    // the pause would overwrite the results and play would go on.
    TryToFinishGame();
}

void GameModeBombDefuseController::TryToFinishGame() {
    if (GameIsOver()) {
        CollectResults();
        ShowResult();
    }
}

void GameModeBombDefuseController::ShowResult() {
    SetMode(Mode::Results);
    if (_gameServerParameters) {
        _gameServerParameters->ServerOpened = false;
    }
    if (const Handle<NetMasterServerClient::MasterServerConnection> master =
            Scenes::FindComponent<NetMasterServerClient::MasterServerConnection>()) {
        master->RemoveGameServerFromMaster();
    }
    StartRoutine(CloseServer());
}

Routine GameModeBombDefuseController::CloseServer() {
    // Clients stay connected for the first five seconds of the results and are then cut off.
    co_await WaitRealSeconds{5};
    for (const Handle<net::Connection>& connection : net::Network::Current().Connections()) {
        if (connection) {
            connection->Disconnect();
        }
    }
    // A dedicated server's master and orchestrator links end the process on this.
    NetMasterServerClient::MasterServerConnectionImplementation::SetTimeToLeave();
}

void GameModeBombDefuseController::CollectResults() {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    // The report is made in the name of the local player, so an owner without one sends nothing.
    if (!local || !local->Exist()) {
        return;
    }
    const ITutorialPlayerState& player = local->State();
    // Ladder data is optional; without the module or a current league the report carries an empty
    // league id.
    const LadderLeagueDef* league = ladderModule ? ladderModule->CurrentLeague.Value() : nullptr;
    const PlayerMatchAnalytics who{.nickname = player.NickName.Get(),
                                   .team = static_cast<PlayerTeam>(player.Team.Get()),
                                   .league = league ? league->Id : std::string()};

    MatchAnalytics match{.map = Scenes::Active().Name(),
                         .winner = Winner(),
                         .scoreCT = GetScore(PlayerTeam::RizuruvTerrorist),
                         .scoreT = GetScore(PlayerTeam::Terrorist)};
    for (const PlayerRegistry* each : PlayerRegistry::Instances()) {
        const net::Entity& entity = each->GetEntity();
        const bool isDefender = static_cast<PlayerTeam>(each->State().Team.Get()) == PlayerTeam::RizuruvTerrorist;
        // The reference picks one of four counters for the increment below: a bot among the
        // defenders raises botsCT, a human attacker playersT. Whoever is not on the defenders'
        // team is counted with the attackers.
        int& count = EntityUtils::IsBot(entity) ? (isDefender ? match.botsCT : match.botsT)
                                                : (isDefender ? match.playersCT : match.playersT);
        ++count;
    }

    const Platform& platform = Platform::Current();
    if (platform.IsDebugBuild || platform.IsEditor || NetHeadlessUtils::IsDedicatedServer()) {
        Console::Warning("SKIPPING SENDING MATCH RESULTS IN DEBUG MODE");
        return;
    }
    AnalyticsUtils::SendMatchResults(match, who);
}

void GameModeBombDefuseController::Update() {
    const Mode mode = CurrentMode();
    if (mode != _prevMode) {
        // CurrentMode() already answers the new mode during both events. On a plant, listeners get
        // OnPhaseEnded with Battle, then OnModeChanged with BombPlanted. A mode that comes and
        // goes between two frames raises nothing, as the comparison is with the last mode seen
        // here.
        OnPhaseEnded.RaiseGuarded(_prevMode);
        _prevMode = mode;
        OnModeChanged.RaiseGuarded(mode);
    }
}

} // namespace kovar
