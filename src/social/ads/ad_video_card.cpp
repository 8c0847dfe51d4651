#include "social/ads/ad_video_card.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "foundation/injection/container.h"
#include "ui/framework/gui.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kovar {

void AdVideoCard::Wake() {
    BuildUp();
}

void AdVideoCard::Start() {
    if (SkipButton) {
        SkipButton->Clicked.Subscribe(this, &AdVideoCard::Skip);
    }
    Refresh();
}

void AdVideoCard::Update() {
    if (_ended) {
        return;
    }
    if (Input::WentDown(KeyCode::Escape)) {
        // Consumed so that the same key press does not also act on something else.
        Input::Consume(KeyCode::Escape);
        Skip();
        return;
    }
    // Unscaled time keeps the countdown running when the game's time is slowed or stopped.
    _elapsed += Time::UnscaledDelta();
    // Drawn before the check, so the last state shown is zero and a full bar.
    Refresh();
    if (_elapsed >= Duration) {
        End(AdShowResult::Finished);
    }
}

void AdVideoCard::Refresh() {
    const float left = std::max(0.0f, Duration - _elapsed);
    if (CountdownLabel) {
        // Rounded up, so 0.8 seconds left still reads 1 and 0 appears only at the end.
        CountdownLabel->Text = std::to_string(static_cast<int>(std::ceil(left)));
    }
    if (ProgressBar) {
        // A duration of zero would divide by zero, so the bar is simply full.
        ProgressBar->FillAmount = Duration > 0 ? std::clamp(_elapsed / Duration, 0.0f, 1.0f) : 1.0f;
    }
}

void AdVideoCard::End(AdShowResult result) {
    if (_ended) {
        return;
    }
    // Set before closing, because destroying the card calls End again, and that call must not
    // report a second result.
    _ended = true;
    if (_gui) {
        _gui->Close(Handle<SceneObject>(Object()));
    }
    // Moved to a local first, so the callback no longer depends on the card's field while it runs.
    if (auto ended = std::move(OnEnded)) {
        OnEnded = nullptr;
        ended(result);
    }
}

void AdVideoCard::OnDestroy() {
    // Closed from outside, as by leaving a match: the ad is over all the same.
    End(AdShowResult::Failed);
}

void AdCardService::Show(std::string_view placementId) {
    // Copied because the callbacks run after this call, when the caller's text may be gone.
    const std::string placement(placementId);
    auto& container = ContainerHolder::Container();
    const Handle<Gui> gui = container.IsRegistred<Gui>() ? container.Resolve<Gui>() : nullptr;
    const Handle<AdVideoCard> card = gui ? gui->Show<AdVideoCard>(GuiScreenType::Dialog) : nullptr;
    if (!card) {
        // No start was announced in this case; the listener gets only the failure.
        Report(placement, AdShowResult::Failed);
        return;
    }
    if (_listener != nullptr) {
        _listener->OnAdsStart(placement);
    }
    // The card ends on a later frame at the soonest, since it has not yet had an update.
    card->OnEnded = [self = weak_from_this(), placement](AdShowResult result) {
        const std::shared_ptr<AdCardService> service = self.lock();
        if (service && service->_listener != nullptr) {
            service->_listener->OnAdsFinish(placement, result);
        }
    };
}

void AdCardService::Report(const std::string& placementId, AdShowResult result) const {
    if (!_host) {
        return;
    }
    IAdsListener* listener = _listener;
    // Waits a frame so that the listener is not called back from inside Show.
    _host->StartRoutine([listener, placementId, result]() -> Routine {
        co_await NextFrame{};
        if (listener != nullptr) {
            listener->OnAdsFinish(placementId, result);
        }
    });
}

} // namespace kovar
