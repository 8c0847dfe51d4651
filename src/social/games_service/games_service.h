#pragma once

#include <functional>
#include <string>

namespace kovar {

/// The platform's games service: an account that the player signs in to, whose id binds his profile on the backend.
class IGamesService {
public:
    virtual ~IGamesService() = default;

    /// False where the platform has no such service: then nothing is tried, and no failure is shown unasked.
    virtual bool Exists() const = 0;
    /// Calls back later on the main thread: whether it worked, and the service's own words.
    virtual void Authenticate(std::function<void(bool success, std::string message)> onResult) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string AccountId() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual void SignOut() = 0;
};

/// What this build has: no games service. A sign-in that the player asks for fails at once.
class NoGamesService final : public IGamesService {
public:
    bool Exists() const override { return false; }
    void Authenticate(std::function<void(bool, std::string)> onResult) override {
        onResult(false, "There is no games service on this platform");
    }
    bool IsAuthenticated() const override { return false; }
    std::string AccountId() const override { return {}; }
    std::string DisplayName() const override { return {}; }
    void SignOut() override {}
};

} // namespace kovar
