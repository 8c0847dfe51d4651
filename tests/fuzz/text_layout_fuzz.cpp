#include "engine/canvas/text_layout.h"
#include "engine/core/bytes.h"
#include "support/test_engine.h"

/// Players' names and chat lines reach labels. The first four bytes choose the box.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovar;
    constexpr std::size_t header = 4;
    if (size < header) {
        return 0;
    }
    static TestEngine engine;
    const auto flag = [&](int bit) { return (data[0] >> bit & 1) != 0; };
    const auto letters = ShapeText(AsText({data + header, size - header}), {flag(0), flag(1), flag(2)});
    FitText(letters, {Vec2(data[1], data[2]) - 8.0f, static_cast<float>(data[3]), 0.6f, flag(3), flag(4)});
    return 0;
}
