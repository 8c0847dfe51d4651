#pragma once

#include "engine/core/guid.h"

namespace kovar {

class IPlayerIdProvider {
public:
    virtual ~IPlayerIdProvider() = default;

    /// Empty until a backend has given one.
    virtual Guid PlayerId() = 0;
    virtual void SetPlayerId(Guid id) = 0;
    /// 0 until a backend has given one.
    virtual int ShortId() = 0;
    virtual std::string DeviceId() = 0;
};

} // namespace kovar
