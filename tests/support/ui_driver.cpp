/*
 * Plays the part of a person at the screen: it finds what is shown, waits for it, and turns taps,
 * drags and typing into input events. All input goes through Send, which runs frames until the
 * engine has taken it, so each gesture moves simulated time on. Lookups by path or text feed one
 * shared tapping routine. The last methods chain these steps into whole passages of the game and
 * stop at the first that fails.
 */
#include "support/ui_driver.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/label.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/shown_objects.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "match/connection/net_headless_utils.h"
#include "social/ads/ads_manager.h"
#include "support/free_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace kovar {

namespace {

using ShownObjects::CenterOf;
using ShownObjects::Obstacle;

// Simulated seconds that a control has to become reachable before a tap gives up.
constexpr double TapPatience = 3;
/// More than the moment in which a press is held back where a screen went by itself, at 60 frames a second.
constexpr int HeldBackFrames = 60;
// The finger behind taps and drags on mobile. A test that holds a finger down meanwhile must give
// it another number, or the two share one stored position.
constexpr int PointingFinger = 1000;

// Null for a label that puts nothing on the screen: one that is disabled, fully transparent or
// empty.
Handle<Label> ShownLabel(const SceneObject& object) {
    const auto label = object.GetComponent<Label>();
    return label && label->IsEnabled() && label->Tint.A > 0 && !label->Text.empty() ? label : nullptr;
}

/// "MainMenuPlay" and "main_menu" do; "Play" and "AK-47" do not.
bool LooksLikeIdentifier(std::string_view text) {
    // Taken as unsigned because the character functions are undefined for negative values, which
    // the bytes of non-ASCII text can have.
    const auto isWordCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    const auto isJoint = [](unsigned char a, unsigned char b) {
        return (std::islower(a) && std::isupper(b)) || b == '_';
    };
    // Needs a joint between two characters, so "weapon2" passes as a plain word and an empty text
    // is no identifier.
    return std::ranges::all_of(text, isWordCharacter) && std::ranges::adjacent_find(text, isJoint) != text.end();
}

bool LeavesScreen(SceneObject& object) {
    const Rect rect = RectTransform::Of(object).ScreenRect();
    // One unit of slack on each side forgives rounding at the edges. What sits under a mask is
    // exempt, since the content of a list may well reach past the screen.
    const Rect screen{Vec2(-1), Screen::Size() + 1.0f};
    return !object.GetComponentInParent<Mask>() && !(screen.Contains(rect.Min) && screen.Contains(rect.Max));
}

} // namespace

UiDriver::UiDriver(TestEngine& engine) : _engine(engine) {
    _engine.MakeCurrent();
    Fonts::Current().MeasureExactly();
}

std::vector<Handle<SceneObject>> UiDriver::Shown() {
    _engine.MakeCurrent();
    return ShownObjects::FrontToBack();
}

Handle<SceneObject> UiDriver::Find(std::string_view path) {
    _engine.MakeCurrent();
    return ShownObjects::Find(path);
}

// For callers that need the object at once: it throws where Find would return null.
SceneObject& UiDriver::Require(std::string_view path) {
    const Handle<SceneObject> object = Find(path);
    if (!object) {
        throw std::runtime_error(std::string(path) + " is not shown");
    }
    return *object;
}

bool UiDriver::WaitFor(std::string_view path, double timeout) {
    const bool appeared = _engine.RunUntil([&] { return IsShown(path); }, timeout);
    // A failed expectation is recorded but does not end the test, so callers should look at the
    // result before going on.
    EXPECT_TRUE(appeared) << path << " did not appear. The screen says " << testing::PrintToString(Texts());
    return appeared;
}

bool UiDriver::WaitUntilGone(std::string_view path, double timeout) {
    const bool went = _engine.RunUntil([&] { return !IsShown(path); }, timeout);
    EXPECT_TRUE(went) << path << " is still shown";
    return went;
}

bool UiDriver::IsReachable(std::string_view path) {
    return Obstacle(Find(path)).empty();
}

std::string UiDriver::TextOf(std::string_view path) {
    return Get<Label>(path).Text;
}

std::vector<std::string> UiDriver::Texts() {
    std::vector<std::string> texts;
    for (const auto& object : Shown()) {
        if (const auto label = ShownLabel(*object)) {
            texts.push_back(label->Text);
        }
    }
    // The objects come front to back; reversed, the texts run from the back to the front.
    std::ranges::reverse(texts);
    return texts;
}

// One label can be listed up to three times, once per fault. The allowed texts are excused only
// from looking like a key, not from overflowing or leaving the screen.
std::vector<std::string> UiDriver::TextFaults(const std::vector<std::string>& allowed) {
    std::vector<std::string> faults;
    for (const auto& object : Shown()) {
        const auto label = ShownLabel(*object);
        if (!label) {
            continue;
        }
        const auto check = [&](bool isFaulty, const char* fault) {
            if (isFaulty) {
                faults.push_back(object->Path() + ": '" + label->Text + "' " + fault);
            }
        };
        check(label->Overflows(), "overflows");
        check(LeavesScreen(*object), "leaves the screen");
        check(LooksLikeIdentifier(label->Text) && std::ranges::count(allowed, label->Text) == 0, "looks like a key");
    }
    return faults;
}

Vec2 UiDriver::PointOf(std::string_view path, Vec2 fraction) {
    const Rect rect = RectTransform::Of(Require(path)).ScreenRect();
    // A fraction of 0.25 across a rectangle that starts at 100 and is 200 wide gives 150.
    return rect.Min + rect.Size() * fraction;
}

void UiDriver::Screenshot(const std::filesystem::path& png) {
    _engine.MakeCurrent();
    // A headless engine has no picture to save, so the call then does nothing and reports nothing.
    if (Screen::HasWindow()) {
        Canvas::UpdateAll();
        // Made absolute first, because a bare file name has no parent folder to create.
        std::filesystem::create_directories(std::filesystem::absolute(png).parent_path());
        Screen::Capture().SavePng(png);
    }
}

void UiDriver::Send(std::initializer_list<InputEvent> events) {
    _engine.MakeCurrent();
    for (const InputEvent& event : events) {
        Input::Post(event);
    }
    // Runs one frame at least, and more while events are still queued. A game that has quit may
    // never empty the queue, so the exit code ends the loop too.
    do {
        _engine.RunFrames();
    } while (Input::HasPendingEvents() && !_engine.ExitCode());
}

// Looks the object up again at every stage instead of keeping it, because the screen may rebuild
// or remove it while frames run. The tap goes to its centre as it is at the end.
bool UiDriver::TapFound(const std::function<Handle<SceneObject>()>& find, std::string_view what) {
    _engine.MakeCurrent();
    const auto isReady = [&] {
        const Handle<SceneObject> object = find();
        // The search starts at the parent, so an object that is itself a scroll view is revealed
        // in the list around it and not in its own.
        if (const auto list =
                object && object->Parent() ? object->Parent()->GetComponentInParent<ScrollView>() : nullptr) {
            list->Reveal(RectTransform::Of(*object));
        }
        return Obstacle(object).empty();
    };
    // A press goes to what was on the screen as it came in: a person sees a control for a frame at least before his
    // finger is on it.
    const auto isSeen = [&] {
        // Ready twice with a frame in between; a control that shows for a single check does not
        // count.
        if (!isReady()) {
            return false;
        }
        _engine.RunFrames();
        return isReady();
    };
    if (!_engine.RunUntil(isSeen, TapPatience)) {
        ADD_FAILURE() << "Cannot tap " << what << ": " << Obstacle(find()) << ". The screen says "
                      << testing::PrintToString(Texts());
        return false;
    }
    // Where a screen has just gone by itself, his hand was still on its way to that one: he lets that moment pass.
    for (int frame = 0; frame < HeldBackFrames && find() && Canvas::HoldsBackPress(CenterOf(*find())); ++frame) {
        _engine.RunFrames();
    }
    // The frames just run may have covered or removed the control, so the earlier answer no longer
    // holds.
    if (!isReady()) {
        ADD_FAILURE() << "Cannot tap " << what
                      << " once the moment after a screen went has passed: " << Obstacle(find());
        return false;
    }
    TapAt(CenterOf(*find()));
    return true;
}

bool UiDriver::Tap(std::string_view path) {
    return TapFound([&] { return Find(path); }, path);
}

bool UiDriver::Tap(const Handle<SceneObject>& object) {
    // The handle is tested before its path is read, as the object may be gone by now.
    return TapFound([&] { return object; }, object ? object->Path() : "a destroyed object");
}

// The text must match in full. Of several equal labels the one nearest the front is tapped.
bool UiDriver::TapText(std::string_view text) {
    const auto find = [&]() -> Handle<SceneObject> {
        for (const auto& object : Shown()) {
            if (const auto label = ShownLabel(*object); label && label->Text == text) {
                return object;
            }
        }
        return nullptr;
    };
    return TapFound(find, text);
}

void UiDriver::TapAt(Vec2 point) {
    // With no frames in between, the drag is a press and a release at the same point.
    Drag(point, point, 0);
}

void UiDriver::Drag(Vec2 from, Vec2 to, int frames) {
    _engine.MakeCurrent();
    const bool byFinger = Platform::Current().IsMobile;
    if (byFinger) {
        FingerDown(PointingFinger, from);
    } else {
        // The move is posted ahead of the press in the same batch, so the button goes down at the
        // starting point and not where the mouse was last.
        Send({MouseMoveInput{from, from - std::exchange(_mouse, from)}, KeyInput{KeyCode::MouseLeft, true}});
    }
    // Counts from 1 because the press already happened at the start: four frames from 0 to 100
    // pass 25, 50 and 75 and end exactly on 100. Every move is sent by itself and so takes a frame
    // or more.
    for (int frame = 1; frame <= frames; ++frame) {
        const Vec2 point = Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames));
        byFinger ? FingerMove(PointingFinger, point) : MoveMouseTo(point);
    }
    byFinger ? FingerUp(PointingFinger) : KeyUp(KeyCode::MouseLeft);
}

void UiDriver::Drag(std::string_view path, Vec2 by, int frames) {
    const Vec2 from = PointOf(path);
    Drag(from, from + by, frames);
}

void UiDriver::Wheel(std::string_view path, float notches) {
    // The wheel event carries no position, so the mouse has to be over the target first.
    MoveMouseTo(PointOf(path));
    Send({WheelInput{{0, notches}}});
}

void UiDriver::MoveMouseTo(Vec2 point) {
    // The exchange stores the new position and hands back the old one for the difference: from 10
    // to 30 it sends 30 with a movement of 20.
    Send({MouseMoveInput{point, point - std::exchange(_mouse, point)}});
}

void UiDriver::MoveMouseBy(Vec2 pixels) {
    MoveMouseTo(_mouse + pixels);
}

void UiDriver::FingerDown(int finger, Vec2 point) {
    // Remembers the point while sending it, because FingerUp takes no position and lifts the
    // finger where it was last.
    Send({TouchInput{finger, TouchPhase::Began, _fingers[finger] = point}});
}

void UiDriver::FingerMove(int finger, Vec2 point) {
    Send({TouchInput{finger, TouchPhase::Moved, _fingers[finger] = point}});
}

void UiDriver::FingerUp(int finger) {
    Send({TouchInput{finger, TouchPhase::Ended, _fingers[finger]}});
}

void UiDriver::KeyDown(KeyCode key) {
    Send({KeyInput{key, true}});
}

void UiDriver::KeyUp(KeyCode key) {
    Send({KeyInput{key, false}});
}

void UiDriver::Press(KeyCode key) {
    // Both events are posted before any frame runs, unlike KeyDown followed by KeyUp, which has a
    // frame at least in between.
    Send({KeyInput{key, true}, KeyInput{key, false}});
}

void UiDriver::Hold(KeyCode key, double seconds) {
    // Sending the press runs a frame by itself, so the key is down for slightly longer than asked,
    // and for a frame even when the time is zero.
    KeyDown(key);
    _engine.RunSeconds(seconds);
    KeyUp(key);
}

void UiDriver::Type(std::string text) {
    Send({TextInput{std::move(text)}});
}

bool UiDriver::Enter(std::string_view path, std::string text) {
    if (!Tap(path)) {
        return false;
    }
    // Selects and erases what the field holds, so that the new text replaces it instead of being
    // added to it.
    KeyDown(KeyCode::LeftControl);
    Press(KeyCode::A);
    KeyUp(KeyCode::LeftControl);
    Press(KeyCode::Backspace);
    Type(std::move(text));
    return true;
}

bool UiDriver::EscapeCloses(std::string_view path) {
    Press(KeyCode::Escape);
    return WaitUntilGone(path);
}

bool UiDriver::AcceptAgreement(bool onlyIfShown) {
    constexpr std::string_view accept = "AgreementPopup/Accept";
    // Looks once without waiting, so an agreement that would appear a moment later is not accepted
    // here.
    if (onlyIfShown && !IsShown(accept)) {
        return true;
    }
    return WaitFor(accept) && Tap(accept) && WaitUntilGone(accept);
}

bool UiDriver::BattleToTeamChoice() {
    if (!WaitFor("MainMenuScreen/Battle") || !Tap("MainMenuScreen/Battle")) {
        return false;
    }
    // The offer may or may not come, so its absence within 3 seconds is no failure. Once it is
    // there, it must be closed before the battle can go on.
    if (_engine.RunUntil([this] { return IsShown("AdsOfferPopUp/Buttons/Cancel"); }, 3) &&
        !Tap("AdsOfferPopUp/Buttons/Cancel")) {
        return false;
    }
    // Keeps pace with real time, so that work on sockets and threads can finish before the
    // simulated timeout.
    const bool shown = _engine.RunInRealTimeUntil([this] { return IsShown("TeamSelectionScreen/Attackers"); });
    EXPECT_TRUE(shown) << "no team choice. The screen says " << testing::PrintToString(Texts());
    return shown;
}

bool UiDriver::LocalMatchToShootingMode(std::string_view side) {
    // The port and the advertising choice are set before the first tap, so that they are in place
    // when the battle begins.
    NetHeadlessUtils::SetServerPort(FreePort());
    AdsManager::SetWantShowInterstitial(false);
    // Each step runs only if the one before it succeeded. The shop gets 40 simulated seconds,
    // longer than the usual wait.
    return AcceptAgreement() && BattleToTeamChoice() && Tap("TeamSelectionScreen/" + std::string(side)) &&
           WaitFor("WeaponShopScreen/Close", 40) && Tap("WeaponShopScreen/Close") &&
           WaitFor("ShootingModeSelectionPopup");
}

bool UiDriver::WaitLookingAround(const std::function<bool()>& done, double seconds, bool touch) {
    // Waits in slices of 5 seconds and looks around after each. The limit is rounded up to whole
    // slices: 12 seconds allow three, which is 15.
    for (double waited = 0; waited < seconds; waited += 5) {
        if (_engine.RunUntil(done, 5)) {
            return true;
        }
        if (!touch) {
            MoveMouseBy({4, 0});
        } else if (IsShown("HUD/AimArea")) {
            Drag("HUD/AimArea", {10, 0});
        }
    }
    // The last look around ran frames of its own, in which the condition may have come true.
    return done();
}

} // namespace kovar
