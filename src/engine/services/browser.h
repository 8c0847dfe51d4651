#pragma once

#include <functional>
#include <string>

namespace kovar::Browser {

/// Shows a web address in the system's browser, without a shell and without waiting. Anything but an http or https
/// address is refused with a warning, and so is a system that has no browser.
void Open(const std::string& address);

/// Gives the current engine's addresses to `open` instead of the system.
void Redirect(std::function<void(const std::string& address)> open);

} // namespace kovar::Browser
