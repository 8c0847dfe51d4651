#pragma once

#include <stdexcept>

namespace kovar::net {

/// This peer asked for something that its role does not allow. What other peers send never throws.
class NetworkError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace kovar::net
