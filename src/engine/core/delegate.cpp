/*
 * Numbers closures from an atomic counter that starts at 1.
 */
#include "engine/core/delegate.h"

#include <atomic>

namespace kovar {

DelegateId DelegateId::Unique() {
    static std::atomic<std::uintptr_t> last;
    return {nullptr, ++last};
}

} // namespace kovar
