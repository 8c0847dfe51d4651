/*
 * Passes web addresses to a handler kept for each engine, which starts xdg-open unless Redirect
 * has replaced it.
 */
#include "engine/services/browser.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

namespace kovar::Browser {
namespace {

void OpenInSystemBrowser(std::string address) {
    std::string program = "xdg-open";
    // The address is one argument of its own, so an & or a space in it needs no quoting. The null
    // pointer ends the list.
    const std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        Console::Warning("No browser to open {}", address);
        return;
    }
    // It may not return until the browser is closed.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

const PerEngine<std::function<void(const std::string&)>> opener{&OpenInSystemBrowser};

} // namespace

void Open(const std::string& address) {
    // Checked before the handler is called, so one set by Redirect gets only such addresses too.
    if (address.starts_with("https://") || address.starts_with("http://")) {
        (*opener)(address);
    } else {
        Console::Warning("Not a web address: \"{}\"", address);
    }
}

void Redirect(std::function<void(const std::string& address)> open) {
    *opener = std::move(open);
}

} // namespace kovar::Browser
