#include "app/CrashReport.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#define RUBBLEFIELD_SANITIZED 1
#endif

namespace rf {
namespace {

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<uint64_t> watchedSeed;
std::atomic<int64_t> currentFrame;
std::array<struct sigaction, fatalSignals.size()> previous;
bool watching = false;

/// Only what is safe in a signal handler: no allocation, no locks, no stdio.
void WriteText(const char* text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

void WriteNumber(uint64_t number) {
    std::array<char, 24> digits{};
    size_t at = digits.size() - 1;
    do {
        digits[--at] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number && at > 0);
    WriteText(&digits[at]);
}

void WriteReport(const char* what) {
    WriteText("[RandomPlayer] Seed ");
    WriteNumber(watchedSeed.load());
    WriteText(", frame ");
    WriteNumber(static_cast<uint64_t>(std::max<int64_t>(currentFrame.load(), 0)));
    WriteText(": ");
    WriteText(what);
    WriteText("\n");
}

void Restore() {
    for (size_t i = 0; i < fatalSignals.size(); ++i) sigaction(fatalSignals[i], &previous[i], nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    WriteReport(signal == SIGABRT ? "aborted" : "crashed");
    // The previous handler, a sanitizer's or the default, takes the crash from here. A fault of the program comes back
    // as soon as this returns, with its own address; an abort, or a signal sent from outside, is raised again.
    Restore();
    if (signal == SIGABRT || info->si_code <= 0) std::raise(signal);
}

#ifdef RUBBLEFIELD_SANITIZED
void OnSanitizerReport() {
    WriteReport("the sanitizer stopped the run (its report is above)");
}
#endif

}  // namespace

void CrashReport::Watch(uint64_t seed) {
    watchedSeed = seed;
    currentFrame = 0;
    if (watching) return;
    watching = true;
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < fatalSignals.size(); ++i) sigaction(fatalSignals[i], &action, &previous[i]);
#ifdef RUBBLEFIELD_SANITIZED
    __sanitizer_set_death_callback(OnSanitizerReport);
#endif
}

void CrashReport::SetFrame(int64_t frame) {
    currentFrame = frame;
}

void CrashReport::Stop() {
    if (!watching) return;
    watching = false;
    Restore();
#ifdef RUBBLEFIELD_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
}

}  // namespace rf
