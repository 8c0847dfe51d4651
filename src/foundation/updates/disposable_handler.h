#pragma once

#include "engine/scene/component.h"

namespace kovar {

class IDisposable {
public:
    virtual ~IDisposable() = default;

    /// Lets go of files, sockets and subscriptions, though others may still point at the object.
    virtual void Dispose() = 0;
};

/// Ties a plain object's end to that of a scene object.
class DisposableHandler final : public Component {
public:
    std::shared_ptr<IDisposable> Content;

private:
    void OnDestroy() override {
        if (Content) {
            Content->Dispose();
        }
    }
};

} // namespace kovar
