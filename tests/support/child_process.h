#pragma once

#include "support/folders.h"

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovar {

/// A program that a test runs. It has a data folder of its own, which is also its temporary folder, and is killed when
/// this object or the test ends.
///
///     ChildProcess server("kovar", {"-batchmode", "-nographics", "-noagones"});
///     ASSERT_TRUE(server.WaitForOutput("ready")) << server.Output();
class ChildProcess {
public:
    using Variables = std::map<std::string, std::string>;

    /// A bare name is one of the build's programs if there is such, and else is looked for on the PATH.
    /// `environment` goes on top of the test's own.
    ChildProcess(const std::string& program, std::vector<std::string> arguments, Variables environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t Id() const { return _id; }
    /// What it has written so far, to either stream.
    std::string Output() const;
    /// The lines of Output() that the game's log wrote as errors or exceptions; not other programs' complaints, such
    /// as the sound library's about a missing card.
    std::vector<std::string> ErrorLines() const;
    /// False if it ends, or the seconds pass, without having written `text`.
    [[nodiscard]] bool WaitForOutput(std::string_view text, double timeout = 60);

    void Signal(int signal);
    bool IsRunning() { return !Wait(0); }
    /// Its exit code, or 128 + the signal that killed it; empty if it is still running after `timeout` seconds.
    std::optional<int> Wait(double timeout = 60);
    /// The processor time that it has used, in seconds. Only while it runs.
    double CpuSeconds() const;
    /// The memory that it keeps resident now, and the most that it has kept, in MiB. Only while it runs.
    double ResidentMiB() const { return StatusMiB("VmRSS:"); }
    double PeakResidentMiB() const { return StatusMiB("VmHWM:"); }

private:
    std::filesystem::path OutputFile() const { return _folder.Path() / "output.txt"; }
    double StatusMiB(std::string_view field) const;

    TemporaryFolder _folder;
    pid_t _id = 0;
    std::optional<int> _exitCode;
};

} // namespace kovar
