#pragma once

#include <string>

/// The machine that the game runs on.
namespace kovar::Device {

enum class System { Desktop, Android, Ios };

#if defined(__ANDROID__)
inline constexpr System OperatingSystem = System::Android;
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
inline constexpr System OperatingSystem = System::Ios;
#else
inline constexpr System OperatingSystem = System::Desktop;
#endif

/// The same in every run, and of no use for recognising the machine to any other program.
std::string UniqueId();

enum class Reachability { NotReachable, ViaLocalAreaNetwork };

/// Whether an interface other than loopback is up. It says nothing of the internet, and sends nothing.
Reachability NetworkReachability();

} // namespace kovar::Device
