#pragma once

#include "engine/net/bit_stream.h"

namespace kovar::net {

/// What a client may hand to the server with its connection, in the network's own encoding. A token that cannot be
/// read leaves its reader failed.
class IConnectToken {
public:
    virtual void Write(BitWriter& writer) const = 0;
    virtual void Read(BitReader& reader) = 0;

protected:
    ~IConnectToken() = default;
};

} // namespace kovar::net
