#pragma once

// What the ads manager asks of a video-ad service, and what such a service tells it back. There is no ad network in
// this game: the one service that exists shows a short full-screen card that says so (ad_video_card.h).

#include <string>
#include <string_view>

namespace kovar {

/// How a shown ad ended.
enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

std::string_view AdShowResultName(AdShowResult result);

class IAdsListener {
public:
    virtual ~IAdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsError(const std::string& message) = 0;
    virtual void OnAdsStart(const std::string& placementId) = 0;
    /// Never inside the Show call that began the ad: on a later frame.
    virtual void OnAdsFinish(const std::string& placementId, AdShowResult result) = 0;
};

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual bool IsSupported() const = 0;
    /// One listener at a time; null removes it.
    virtual void SetListener(IAdsListener* listener) = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady() const = 0;
    /// The default placement when `placementId` is empty.
    virtual void Show(std::string_view placementId = {}) = 0;
};

} // namespace kovar
