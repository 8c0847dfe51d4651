// Random taps and keys over the menus and into matches, through the real input path on a simulated clock, from an
// empty data folder: nothing may log an error or an exception, and the player is never stuck. A quit from the menu's
// exit box starts the game again on the same folder, as a player would. The long run is labelled stress:
// ./test -L stress. Short seeded ones run with the others.

#include "engine/canvas/pointer.h"
#include "engine/canvas/shown_objects.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "foundation/scene_helpers/scene_utils.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "social/analytics/analytics_utils.h"
#include "support/folders.h"
#include "support/free_port.h"
#include "support/test_application.h"
#include "support/ui_driver.h"
#include "ui/framework/gui.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <set>

namespace kovar {
namespace {

/// Stuck, outside a match: the same screens in front for this long while the taps go on. Among a screen's controls
/// and Escape the monkey finds the way on within seconds; a screen that holds it for two minutes has none.
constexpr double MostSecondsOnOneMenuScreen = 120;
/// Stuck, in a match: longer than the longest match takes to the rewards, after which its idle kick or its end bring
/// the player back to the menu.
constexpr double MostSecondsInAMatch = 1200;

constexpr KeyCode Keys[] = {
    KeyCode::Escape,     KeyCode::Escape, KeyCode::Return, KeyCode::Space,   KeyCode::Tab,       KeyCode::Backspace,
    KeyCode::W,          KeyCode::A,      KeyCode::S,      KeyCode::D,       KeyCode::Q,         KeyCode::E,
    KeyCode::R,          KeyCode::G,      KeyCode::B,      KeyCode::M,       KeyCode::C,         KeyCode::F,
    KeyCode::Alpha1,     KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,  KeyCode::LeftShift, KeyCode::LeftControl,
    KeyCode::F1,         KeyCode::Delete, KeyCode::Home,   KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::MouseLeft,
    KeyCode::MouseRight,
};

constexpr const char* Texts[] = {"Wren",       "a",      "",       "0123456789012345678901234567890123456789",
                                 "Ёжик 火 🙂", "..//..", "%s%n{}", "  "};

struct MonkeyFigures {
    int Taps = 0;
    int TapsOnControls = 0;
    int Keys = 0;
    int Starts = 0;
    int Matches = 0;
    std::set<std::string> Screens;
    double SimulatedSeconds = 0;
};

class Monkey {
public:
    Monkey(std::uint64_t seed, bool touch) : _random(seed), _touch(touch) { Start(); }

    ~Monkey() {
        if (_game && !_game->ExitCode()) {
            _game->Quit(0);
            _game->RunFrames(1);
        }
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
    }

    /// False once it is stuck, an error is logged or the game ends other than by the exit box; the test has failed
    /// then.
    bool Act() {
        if (_errorHeard) {
            ADD_FAILURE() << "an error was logged after " << Recently();
            return false;
        }
        if (_game->ExitCode()) {
            const bool cleanly = *_game->ExitCode() == 0;
            EXPECT_TRUE(cleanly) << "the game quit with " << *_game->ExitCode() << " after " << Said();
            if (!cleanly) {
                return false;
            }
            Start();
        }
        const double roll = _random.Value();
        if (roll < 0.55) {
            TapAControl();
        } else if (roll < 0.7) {
            ++Figures.Taps;
            TapAt(RandomPoint());
        } else if (roll < 0.75) {
            ++Figures.Taps;
            const Vec2 from = RandomPoint();
            const Vec2 to = RandomPoint();
            Note(fmt::format("drag {} {} to {} {}", from.x, from.y, to.x, to.y));
            _ui->Drag(from, to, _random.RangeInt(1, 10));
        } else if (roll < 0.97) {
            PressAKey();
        } else {
            ++Figures.Keys;
            const std::string text = _random.Pick(Texts);
            Note("type " + text);
            _ui->Type(text);
        }
        Idle(_random.RangeInt(0, 8));
        return !IsStuck();
    }

    MonkeyFigures Figures;

private:
    /// As a new process: what lives for the length of one is reset.
    void Start() {
        _ui.reset();
        _game.reset();
        AnalyticsUtils::WantShowRateUs = false;
        AnalyticsUtils::RateUsDisplayed = false;
        _game = std::make_unique<TestApplication>(
            TestApplicationSetup{.Arguments = _touch ? std::vector<std::string>{"-touch"} : std::vector<std::string>{},
                                 .Config = R"({"MaxTeamScore": 2})",
                                 .DataFolder = _data.Path(),
                                 .Seed = _random.NextBits()});
        _ui = std::make_unique<UiDriver>(*_game);
        EXPECT_TRUE(_game->RunStartup());
        NetHeadlessUtils::SetServerPort(FreePort());
        ++Figures.Starts;
        _since = _lastSeconds = _matchStart = _game->Clock.Seconds();
        _screens.clear();
        _wasInMenu = true;
    }

    Vec2 RandomPoint() { return {_random.Range(0, Screen::Size().x), _random.Range(0, Screen::Size().y)}; }

    /// One of the controls in reach, or a random point if there are none.
    void TapAControl() {
        ++Figures.Taps;
        std::vector<Handle<SceneObject>> controls;
        for (const Handle<SceneObject>& object : ShownObjects::FrontToBack()) {
            if ((object->GetComponent<IPointerClickHandler>() || object->GetComponent<IPointerDownHandler>()) &&
                ShownObjects::Obstacle(object).empty()) {
                controls.push_back(object);
            }
        }
        if (controls.empty()) {
            TapAt(RandomPoint());
            return;
        }
        ++Figures.TapsOnControls;
        const Handle<SceneObject> control = _random.Pick(controls);
        Note(control->Path());
        _ui->TapAt(ShownObjects::CenterOf(*control));
    }

    void TapAt(Vec2 point) {
        Note(fmt::format("tap {} {}", point.x, point.y));
        _ui->TapAt(point);
    }

    void PressAKey() {
        ++Figures.Keys;
        const KeyCode key = _random.Pick(Keys);
        Note("key " + KeyCapText(key));
        if (_random.Chance(0.3f)) {
            _ui->KeyDown(key);
            Idle(_random.RangeInt(1, 60));
            _ui->KeyUp(key);
        } else {
            _ui->Press(key);
        }
        if (_random.Chance(0.2f)) {
            _ui->MoveMouseBy({_random.Range(-200, 200), _random.Range(-100, 100)});
        }
    }

    /// While it connects to a match or leaves one, the simulated clock keeps pace with real time, so that the sockets
    /// can keep up.
    void Idle(int frames) {
        if (IsBetweenScenes()) {
            (void)_game->RunInRealTimeUntil([] { return false; }, (frames + 1) * _game->FrameSeconds);
        } else {
            _game->RunFrames(frames);
        }
    }

    bool IsBetweenScenes() {
        _game->MakeCurrent();
        const Handle<PlayerStaticAccess> player = PlayerStaticAccess::LocalPlayer();
        return !SceneUtils::IsInMainMenu() && !(player && player->Exist());
    }

    /// The scene and what stands in front in each layer of screens.
    std::string Screens() {
        _game->MakeCurrent();
        const Handle<Gui> gui = _game->Resolve<Gui>().Get();
        const auto name = [this](const Handle<Component>& screen) {
            if (!screen) {
                return std::string("-");
            }
            Figures.Screens.insert(screen->Object().Name());
            return screen->Object().Name();
        };
        return fmt::format("{} {} {} {} {}", Scenes::Active().Name(), gui ? name(gui->TopScreen()) : "-",
                           gui ? name(gui->TopDialog()) : "-", gui ? name(gui->TopOverlay()) : "-",
                           gui && gui->IsLoading());
    }

    bool IsStuck() {
        const double now = _game->Clock.Seconds();
        Figures.SimulatedSeconds += now - std::exchange(_lastSeconds, now);
        const bool inMenu = SceneUtils::IsInMainMenu();
        if (inMenu != _wasInMenu) {
            _wasInMenu = inMenu;
            _matchStart = now;
            Figures.Matches += inMenu ? 0 : 1;
        }
        if (const std::string screens = Screens(); screens != _screens) {
            _screens = screens;
            _since = now;
        }
        if (inMenu && now - _since > MostSecondsOnOneMenuScreen) {
            ADD_FAILURE() << "stuck on " << _screens << " for " << now - _since << " s after " << Recently();
            return true;
        }
        if (!inMenu && now - _matchStart > MostSecondsInAMatch) {
            ADD_FAILURE() << "stuck in a match for " << now - _matchStart << " s after " << Recently();
            return true;
        }
        return false;
    }

    std::string Said() { return testing::PrintToString(_ui->Texts()); }

    /// The last actions, for a failure's message.
    void Note(std::string action) {
        _recent.push_back(_screens + ": " + std::move(action));
        if (_recent.size() > 12) {
            _recent.pop_front();
        }
    }

    std::string Recently() {
        std::string said;
        for (const std::string& action : _recent) {
            said += "\n  " + action;
        }
        return said + "\nThe screen says " + Said();
    }

    Random _random;
    bool _touch;
    TemporaryFolder _data;
    std::unique_ptr<TestApplication> _game;
    std::unique_ptr<UiDriver> _ui;
    std::string _screens;
    double _since = 0;
    bool _wasInMenu = true;
    double _matchStart = 0;
    double _lastSeconds = 0;
    std::deque<std::string> _recent;
    std::atomic<bool> _errorHeard = false;
    Console::Listener _ear{[this](const LogMessage& message) {
        if (message.Type >= LogType::Error) {
            _errorHeard = true;
        }
    }};
};

void Play(int actions, std::uint64_t seed, bool touch) {
    const auto start = std::chrono::steady_clock::now();
    Monkey monkey(seed, touch);
    int done = 0;
    const MonkeyFigures& figures = monkey.Figures;
    const auto report = [&] {
        std::cout << fmt::format("{} actions: {} taps ({} on controls), {} keys, {} starts, {} matches, {:.0f} s "
                                 "simulated, {:.1f} s real\n",
                                 done, figures.Taps, figures.TapsOnControls, figures.Keys, figures.Starts,
                                 figures.Matches, figures.SimulatedSeconds,
                                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    while (done < actions && monkey.Act()) {
        if (++done % 1000 == 0) {
            LogWatch::Current().ForgetAllButErrors();
        }
        if (done % 10'000 == 0) {
            report();
        }
    }
    report();
    std::cout << figures.Screens.size() << " screens: " << testing::PrintToString(figures.Screens) << "\n";
    EXPECT_EQ(done, actions);
}

TEST(MonkeyStress, AHundredThousandTapsAndKeys) {
    Play(100'000, 1, false);
}

TEST(MonkeyStress, AHundredThousandTouchesAndKeys) {
    Play(100'000, 2, true);
}

TEST(Monkey, TapsAndKeys) {
    Play(1000, 7, false);
}

TEST(Monkey, Touches) {
    Play(1000, 11, true);
}

} // namespace
} // namespace kovar
