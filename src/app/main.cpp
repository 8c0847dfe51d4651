#include "engine/scene/engine.h"

int main() {
    kovar::SystemClock clock;
    kovar::Engine engine({.Version = KOVAR_VERSION}, clock, static_cast<std::uint64_t>(clock.UtcNow()));
    return engine.Run();
}
