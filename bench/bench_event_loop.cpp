// What a user waits for, with the event loop running as in the program: the main window shown,
// each step followed by every event it causes (change handlers, rebuilds of the preview, the
// paint) until the queue is quiet. For the heaviest page of each paper kind, at 100 %, on A4
// (range 0) and A3 (range 1):
// - Keystroke: the last character of a field deleted (not timed) and typed again (timed);
// - PanStep: one mouse move of a right-button drag over the preview;
// - ZoomStep: one click of a zoom button, in and out in turn between 100 % and 80 %;
// - StartUp: the window created with the page stored, shown and painted.
#include "EventLoop.h"
#include "HeavyPages.h"
#include "MainWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

const char* PaperOf(const benchmark::State& state) {
    return state.range(0) == 0 ? "A4" : "A3";
}

void Keystroke(benchmark::State& state, const HeavyPage* p) {
    BenchDesktop desktop;
    BenchMainWindow w("", PaperOf(state));
    w.Zoom(0);
    ApplyHeavyPage(Form1, *p);
    ShowMainWindow();
    TEdit* field = p->KeyField(Form1);
    const std::string full = p->KeyText(), shorter = full.substr(0, full.size() - 1);
    for (auto _ : state) {
        state.PauseTiming();
        field->UserSetText(shorter.c_str());
        Settle(state);
        state.ResumeTiming();
        field->UserSetText(full.c_str());
        Settle(state);
    }
    state.counters["width_px"] = w->PreViewBox->Width();
    state.counters["height_px"] = w->PreViewBox->Height();
}

void PanStep(benchmark::State& state, const HeavyPage* p) {
    BenchDesktop desktop;
    BenchMainWindow w("", PaperOf(state));
    w.Zoom(0);
    ApplyHeavyPage(Form1, *p);
    ShowMainWindow();
    TScrollBox* box = w->ScrollBox1;
    box->SetVertPosition(100);
    box->SetHorzPosition(100);
    Settle(state);
    // The cursor goes back and forth over 40 screen pixels in steps of 10. The preview box moves
    // with the scroll, so the cursor's place on it is its place on the screen plus the scroll.
    auto press = [&](auto handler, int screenX, int screenY) {
        handler(screenX + box->HorzPosition(), screenY + box->VertPosition());
    };
    press([&](int x, int y) { w->PreViewBoxMouseDown(w->PreViewBox, mbRight, TShiftState(), x, y); }, 300,
          300);
    Settle(state);
    int step = 0;
    long long moved = 0;
    for (auto _ : state) {
        const int d = (step % 8 < 4 ? step % 8 : 8 - step % 8) * 10;
        ++step;
        const int before = box->VertPosition() + box->HorzPosition();
        press([&](int x, int y) { w->PreViewBoxMouseMove(w->PreViewBox, TShiftState(), x, y); }, 300 + d,
              300 + d);
        Settle(state);
        moved += std::abs(box->VertPosition() + box->HorzPosition() - before);
    }
    press([&](int x, int y) { w->PreViewBoxMouseUp(w->PreViewBox, mbRight, TShiftState(), x, y); }, 300, 300);
    // Pixels scrolled a step, so that a drag that could not move shows.
    state.counters["scrolled_px"] = static_cast<double>(moved) / static_cast<double>(step);
}

void ZoomStep(benchmark::State& state, const HeavyPage* p) {
    BenchDesktop desktop;
    BenchMainWindow w("", PaperOf(state));
    w.Zoom(0);
    ApplyHeavyPage(Form1, *p);
    ShowMainWindow();
    bool in = false;
    for (auto _ : state) {
        if (in)
            w->ToolZoomButton1Click(w->ToolZoomButton1);
        else
            w->ToolZoomButton2Click(w->ToolZoomButton2);
        in = !in;
        Settle(state);
    }
}

void StartUp(benchmark::State& state, const HeavyPage* p) {
    BenchDesktop desktop;
    BenchMainWindow w("", PaperOf(state));
    w.Zoom(0);
    ApplyHeavyPage(Form1, *p);
    for (auto _ : state) {
        state.PauseTiming();
        w.Close(); // stores the page
        Settle(state);
        state.ResumeTiming();
        w.Open();
        ShowMainWindow();
    }
}

const bool registered = [] {
    for (const HeavyPage& p : HeavyPages()) {
        const std::string name = p.name;
        for (auto [what, fn] : {std::pair{"Keystroke/", &Keystroke}, std::pair{"PanStep/", &PanStep},
                                std::pair{"ZoomStep/", &ZoomStep}, std::pair{"StartUp/", &StartUp}})
            benchmark::RegisterBenchmark((what + name).c_str(), fn, &p)
                ->ArgName("A3")
                ->Arg(0)
                ->Arg(1)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
    }
    return true;
}();

} // namespace
