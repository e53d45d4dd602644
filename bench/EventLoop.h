// The event loop as the program runs it, for the benchmarks of what a user waits for: the main
// window shown on a desktop screen, and each step followed by every event it causes (change
// handlers, rebuilds of the preview, the paint) until the queue is quiet.
#pragma once

#include "EventWait.h"

#include "shell/Unit1.h"
#include "winlib/Forms.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

// A desktop screen for the benchmark's lifetime (the headless one is 800 x 800).
struct BenchDesktop {
    BenchDesktop() { SetWorkAreasForTest({TRect(0, 0, 1920, 1040)}); }
    ~BenchDesktop() { SetWorkAreasForTest({}); }
    BenchDesktop(const BenchDesktop&) = delete;
    BenchDesktop& operator=(const BenchDesktop&) = delete;
};

// Shows the main window and lets it paint.
inline void ShowMainWindow() {
    Form1->Show();
    if (!eventwait::UntilQuiet()) throw std::runtime_error("the window keeps painting");
}

// Runs every event waiting, and those they cause, until the queue is quiet.
inline void Settle(benchmark::State& state) {
    if (!eventwait::UntilQuiet()) state.SkipWithError("events keep coming");
}
