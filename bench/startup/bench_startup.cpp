// Start-up of the program against a blank Qt Quick window, in one run.
//
// Starts the built program (`tz-stagio --offline`) and bench_startup_blank, a blank
// Qt Quick window of the same size started the same way, one after the other and
// alternating, each offscreen with a fresh HOME and configuration. Both print
// "Booted in: <ms> ms" at the same point: from the top of main() to the engine's
// load of the main window. A cold start has an empty cache folder (no QML disk
// cache, no pipeline cache); the warm start after it reuses the cache folder that
// the cold one filled. VmRSS is read from /proc/<pid>/status at a fixed time after
// the start (1.5 s, later only when the start is slower), then the process gets
// SIGTERM.
//
// Prints every start, the best and median figures, and three ratios on the medians: the
// program's warm "Booted in" over the blank window's, the program's cold start over its
// warm start, and the program's resident memory over the blank window's.
// Exits 1 when a start fails (no "Booted in" line, a crash) or a ratio misses its
// goal. Run it in the private network namespace (scripts/netns.sh): it refuses to
// start the program while a network interface other than loopback is up.
//
// Arguments: [scale] [program]: scale multiplies the rounds (5 at scale 1, at least
// 2); program replaces the tz-stagio built with this benchmark.

#include "BenchOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr double kSampleSeconds = 1.5;
constexpr double kBootTimeoutSeconds = 30.0;
constexpr double kExitTimeoutSeconds = 10.0;
constexpr int kRoundsAtScaleOne = 5;
constexpr double kBootGoal = 3.0;
constexpr double kColdGoal = 1.3;
constexpr double kMemoryGoal = 2.0;

struct sStart
{
    bool booted = false;
    bool crashed = false;
    double bootedMs = 0.0;      // the process's own "Booted in" figure
    double lineSeconds = 0.0;   // from fork() to the line's arrival
    double sampleSeconds = 0.0; // when VmRSS was read
    long rssKiB = 0;
    long peakKiB = 0;
    int qmlWarnings = 0;
    std::string firstWarning;
};

std::string MakeTempFolder(const char* pattern)
{
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    if (::mkdtemp(path.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return path;
}

// Only loopback may be up: the program must not reach a real network.
bool OnlyLoopback()
{
    const char* real = std::getenv("STAGIO_REAL_NETWORK");
    if (real != nullptr && std::strcmp(real, "1") == 0)
        return true;
    std::ifstream devices("/proc/net/dev");
    std::string line;
    int lineNumber = 0;
    while (std::getline(devices, line)) {
        if (++lineNumber <= 2)
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(' '));
        if (name != "lo")
            return false;
    }
    return lineNumber > 0;
}

long StatusKiB(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
    return 0;
}

std::vector<std::string> ChildEnvironment(const std::string& home, const std::string& cache)
{
    static const char* const kReplaced[] = {"QT_QPA_PLATFORM", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
        "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "QT_FORCE_STDERR_LOGGING", "QML_DISABLE_DISK_CACHE",
        "QSG_RENDERER_DEBUG"};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::find_if(std::begin(kReplaced), std::end(kReplaced), [&](const char* n) { return name == n; })
            == std::end(kReplaced))
            environment.push_back(text);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("QT_FORCE_STDERR_LOGGING=1");
    environment.push_back("HOME=" + home);
    environment.push_back("XDG_CONFIG_HOME=" + home + "/config");
    environment.push_back("XDG_DATA_HOME=" + home + "/data");
    environment.push_back("XDG_RUNTIME_DIR=" + home + "/run");
    environment.push_back("XDG_CACHE_HOME=" + cache);
    return environment;
}

// Reads what the child wrote, line by line, until the deadline or the end of its output.
// False at the end of the output.
bool ReadLines(int fd, std::string& pending, double secondsLeft, tBenchClock::time_point start, sStart& result)
{
    pollfd poller = {fd, POLLIN, 0};
    const int ready = ::poll(&poller, 1, std::max(0, static_cast<int>(secondsLeft * 1000.0)));
    if (ready <= 0)
        return true;
    char buffer[4096];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0)
        return count < 0 && errno == EINTR;
    pending.append(buffer, static_cast<std::size_t>(count));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        const std::size_t booted = line.find("Booted in:");
        if (booted != std::string::npos && !result.booted) {
            result.booted = true;
            result.bootedMs = std::strtod(line.c_str() + booted + 10, nullptr);
            result.lineSeconds = SecondsSince(start);
        } else if (line.find(".qml:") != std::string::npos || line.find("QQmlApplicationEngine") != std::string::npos) {
            if (result.qmlWarnings++ == 0)
                result.firstWarning = line;
        }
    }
    return true;
}

sStart StartOnce(const std::vector<std::string>& command, const std::string& cache)
{
    sStart result;
    const std::string home = MakeTempFolder("stagio_bench_home.XXXXXX");
    for (const char* sub : {"/config", "/data", "/run"})
        ::mkdir((home + sub).c_str(), 0700);
    std::vector<std::string> environment = ChildEnvironment(home, cache);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::exit(2);
    }
    const tBenchClock::time_point start = tBenchClock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        ::dup2(output[1], 1);
        ::dup2(output[1], 2);
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ::close(output[1]);

    std::string pending;
    bool open = true;
    while (open) {
        const double elapsed = SecondsSince(start);
        if (elapsed >= kSampleSeconds && result.booted)
            break;
        if (elapsed >= kBootTimeoutSeconds)
            break;
        const double until = result.booted ? kSampleSeconds : kBootTimeoutSeconds;
        open = ReadLines(output[0], pending, std::min(until, kBootTimeoutSeconds) - elapsed, start, result);
    }
    if (open) {
        result.sampleSeconds = SecondsSince(start);
        result.rssKiB = StatusKiB(pid, "VmRSS");
        result.peakKiB = StatusKiB(pid, "VmHWM");
        ::kill(pid, SIGTERM);
    } else {
        result.crashed = true; // ended before its memory could be read
    }
    const tBenchClock::time_point stopping = tBenchClock::now();
    while (open && SecondsSince(stopping) < kExitTimeoutSeconds)
        open = ReadLines(output[0], pending, kExitTimeoutSeconds - SecondsSince(stopping), start, result);
    int status = 0;
    pid_t waited = 0;
    const tBenchClock::time_point closed = tBenchClock::now();
    while ((waited = ::waitpid(pid, &status, WNOHANG)) == 0 && SecondsSince(closed) < 2.0)
        ::usleep(1000);
    if (waited == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.crashed = true;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.crashed = true;
    }
    ::close(output[0]);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

struct sSubject
{
    const char* name;
    std::vector<std::string> command;
    std::vector<sStart> cold;
    std::vector<sStart> warm;
};

bool gAnyFailed = false;

void Report(const sSubject& subject, const char* kind, int round, const sStart& start)
{
    std::printf("  %-7s %-4s round %d: Booted in %5.0f ms, line at %.3f s, VmRSS %6.1f MB at %.2f s (peak %6.1f MB)",
        subject.name, kind, round + 1, start.bootedMs, start.lineSeconds, start.rssKiB / 1024.0,
        start.sampleSeconds, start.peakKiB / 1024.0);
    if (start.qmlWarnings > 0)
        std::printf(", %d QML warning(s), first: %s", start.qmlWarnings, start.firstWarning.c_str());
    if (!start.booted)
        std::printf(", NO \"Booted in\" line");
    if (start.crashed)
        std::printf(", ended early or did not exit cleanly");
    std::printf("\n");
    std::fflush(stdout);
    if (!start.booted || start.crashed)
        gAnyFailed = true;
}

void RunRound(sSubject& subject, int round, bool cold, const std::string& cache)
{
    const sStart start = StartOnce(subject.command, cache);
    Report(subject, cold ? "cold" : "warm", round, start);
    (cold ? subject.cold : subject.warm).push_back(start);
}

template <typename Field>
double MedianOf(const std::vector<sStart>& starts, Field field)
{
    std::vector<double> values;
    for (const sStart& start : starts)
        values.push_back(field(start));
    return Median(values);
}

template <typename Field>
double BestOf(const std::vector<sStart>& starts, Field field)
{
    double best = 0.0;
    for (std::size_t i = 0; i < starts.size(); ++i)
        best = i == 0 ? field(starts[i]) : std::min(best, field(starts[i]));
    return best;
}

bool Goal(const char* text, double ratio, double goal)
{
    const bool met = ratio <= goal;
    std::printf("%-62s %6.2f  (goal <= %.1f: %s)\n", text, ratio, goal, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    const char* program = STAGIO_BENCH_PROGRAM;
    if (argc > 3 || !ParseScale(std::min(argc, 2), argv, scale)) {
        std::fprintf(stderr, "usage: %s [scale] [program]\n", argv[0]);
        return 2;
    }
    if (argc == 3)
        program = argv[2];
    if (!OnlyLoopback()) {
        std::fprintf(stderr, "bench_startup: a network interface other than loopback is up; run it in "
                             "scripts/netns.sh (or set STAGIO_REAL_NETWORK=1)\n");
        return 2;
    }
    const int rounds = std::max(2, static_cast<int>(std::lround(kRoundsAtScaleOne * scale)));
    sSubject tested{"program", {program, "--offline"}, {}, {}};
    sSubject blank{"blank", {STAGIO_BENCH_BLANK}, {}, {}};
    std::printf("bench_startup: %s --offline against %s, %d rounds, VmRSS at %.1f s\n", program, STAGIO_BENCH_BLANK,
        rounds, kSampleSeconds);

    // One start of each first, not counted, so that every counted start finds the
    // binaries and libraries in the page cache.
    for (sSubject* subject : {&tested, &blank}) {
        const std::string cache = MakeTempFolder("stagio_bench_cache.XXXXXX");
        const sStart start = StartOnce(subject->command, cache);
        std::filesystem::remove_all(cache);
        if (!start.booted) {
            std::printf("%s did not start: %s\n", subject->name, start.firstWarning.c_str());
            std::printf("result: FAIL (%s did not start)\n", subject->name);
            return 1;
        }
    }

    for (int round = 0; round < rounds; ++round) {
        sSubject* first = round % 2 == 0 ? &tested : &blank;
        sSubject* second = round % 2 == 0 ? &blank : &tested;
        const std::string firstCache = MakeTempFolder("stagio_bench_cache.XXXXXX");
        const std::string secondCache = MakeTempFolder("stagio_bench_cache.XXXXXX");
        RunRound(*first, round, true, firstCache);
        RunRound(*second, round, true, secondCache);
        RunRound(*first, round, false, firstCache);
        RunRound(*second, round, false, secondCache);
        std::filesystem::remove_all(firstCache);
        std::filesystem::remove_all(secondCache);
    }

    const auto booted = [](const sStart& s) { return s.bootedMs; };
    const auto line = [](const sStart& s) { return s.lineSeconds * 1000.0; };
    const auto rss = [](const sStart& s) { return s.rssKiB / 1024.0; };
    std::printf("\n                  Booted in: best  median   line at: best  median   VmRSS: median\n");
    for (const sSubject* subject : {&tested, &blank}) {
        for (const bool cold : {true, false}) {
            const std::vector<sStart>& starts = cold ? subject->cold : subject->warm;
            std::printf("  %-7s %s        %6.0f ms %6.0f ms     %6.0f ms %6.0f ms     %7.1f MB\n", subject->name,
                cold ? "cold" : "warm", BestOf(starts, booted), MedianOf(starts, booted), BestOf(starts, line),
                MedianOf(starts, line), MedianOf(starts, rss));
        }
    }
    // The goals are checked on the medians: on a busy machine a single lucky start makes
    // the best figures jump; the ratios of the best starts follow for reference.
    const double blankWarm = std::max(1.0, MedianOf(blank.warm, booted));
    const double testedWarm = std::max(1.0, MedianOf(tested.warm, booted));
    std::printf("\n");
    std::printf("%-62s %6.2f\n", "blank window: cold \"Booted in\" / warm (medians)",
        MedianOf(blank.cold, booted) / blankWarm);
    std::printf("%-62s %6.2f\n", "program / blank window, from fork to the line (warm, medians)",
        MedianOf(tested.warm, line) / std::max(1.0, MedianOf(blank.warm, line)));
    std::printf("%-62s %6.2f\n", "program / blank window, \"Booted in\" (warm, best)",
        BestOf(tested.warm, booted) / std::max(1.0, BestOf(blank.warm, booted)));
    std::printf("%-62s %6.2f\n", "program: first start / warm start, \"Booted in\" (best)",
        BestOf(tested.cold, booted) / std::max(1.0, BestOf(tested.warm, booted)));
    bool met = true;
    met &= Goal("program / blank window, \"Booted in\" (warm, medians)", testedWarm / blankWarm, kBootGoal);
    met &= Goal("program: first start / warm start, \"Booted in\" (medians)",
        MedianOf(tested.cold, booted) / testedWarm, kColdGoal);
    std::vector<sStart> testedAll = tested.cold, blankAll = blank.cold;
    testedAll.insert(testedAll.end(), tested.warm.begin(), tested.warm.end());
    blankAll.insert(blankAll.end(), blank.warm.begin(), blank.warm.end());
    met &= Goal("program / blank window, VmRSS after start (medians)", MedianOf(testedAll, rss) / MedianOf(blankAll, rss),
        kMemoryGoal);

    if (gAnyFailed) {
        std::printf("result: FAIL (a start failed)\n");
        return 1;
    }
    std::printf("result: %s\n", met ? "ok" : "FAIL (a goal was missed)");
    return met ? 0 : 1;
}
