#include "support/child_process.h"

#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>

namespace kovar {
namespace {

constexpr double PollSeconds = 0.01;
constexpr int CouldNotRun = 127;
constexpr int KilledBySignal = 128;

bool PollUntil(const std::function<bool()>& done, double timeout) {
    SystemClock clock;
    for (const double end = clock.Seconds() + timeout; !done(); clock.SleepUntil(clock.Seconds() + PollSeconds)) {
        if (clock.Seconds() >= end) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> OwnEnvironmentWith(const ChildProcess::Variables& variables) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : variables) {
        lines.push_back(name + "=" + value);
    }
    for (char** line = environ; *line; ++line) {
        if (!variables.contains(Strings::Split(*line, '=').front())) {
            lines.emplace_back(*line);
        }
    }
    return lines;
}

std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers(texts.size() + 1);
    std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments, Variables environment) {
    const std::filesystem::path built = ProgramsFolder() / program;
    arguments.insert(arguments.begin(), std::filesystem::is_regular_file(built) ? built.string() : program);
    environment.emplace("XDG_DATA_HOME", _folder.Path());
    // What the program makes in the temporary folder goes with this one, even when a signal ends it before its own
    // destructors could remove it.
    environment.emplace("TMPDIR", _folder.Path());
    std::vector<std::string> variables = OwnEnvironmentWith(environment);
    const std::vector<char*> argv = NullTerminated(arguments);
    const std::vector<char*> envp = NullTerminated(variables);

    // A file and not a pipe, which would stop the child whenever the test was too busy to read.
    const int output = open(OutputFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    _id = fork();
    if (_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        // Sockets of the test that were opened without close-on-exec (ENet's are) would otherwise stay bound in the
        // child, and a server of the test could not open its port again.
        close_range(STDERR_FILENO + 1, ~0U, 0);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(CouldNotRun);
    }
    close(output);
    if (_id < 0) {
        throw std::runtime_error("Cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    Signal(SIGKILL);
    Wait();
}

std::string ChildProcess::Output() const {
    return Files::Read(OutputFile());
}

std::vector<std::string> ChildProcess::ErrorLines() const {
    // "12:34:56.789 error   text"
    constexpr std::string_view Level = " error ";
    constexpr size_t LevelAt = 12;
    std::vector<std::string> found;
    for (std::string& line : Strings::Split(Output(), '\n')) {
        if (line.size() > LevelAt + Level.size() && line.compare(LevelAt, Level.size(), Level) == 0) {
            found.push_back(std::move(line));
        }
    }
    return found;
}

bool ChildProcess::WaitForOutput(std::string_view text, double timeout) {
    const auto written = [&] { return Strings::Contains(Output(), text); };
    return PollUntil([&] { return !IsRunning() || written(); }, timeout) && written();
}

void ChildProcess::Signal(int signal) {
    if (IsRunning()) {
        kill(_id, signal);
    }
}

std::optional<int> ChildProcess::Wait(double timeout) {
    const auto ended = [this] {
        if (int status = 0; !_exitCode && waitpid(_id, &status, WNOHANG) == _id) {
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : KilledBySignal + WTERMSIG(status);
        }
        return _exitCode.has_value();
    };
    PollUntil(ended, timeout);
    return _exitCode;
}

double ChildProcess::CpuSeconds() const {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(_id, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        throw std::runtime_error("The process has ended");
    }
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

double ChildProcess::StatusMiB(std::string_view field) const {
    std::ifstream status("/proc/" + std::to_string(_id) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            return std::stod(line.substr(field.size())) / 1024;
        }
    }
    throw std::runtime_error("The process has ended");
}

} // namespace kovar
