#pragma once

#include "engine/core/console.h"
#include "engine/scene/time.h"

namespace kovar::LogUtils {

inline void FrameLog(std::string_view message) {
    Console::Info("{} >> {}", Time::FrameCount(), message);
}

} // namespace kovar::LogUtils
