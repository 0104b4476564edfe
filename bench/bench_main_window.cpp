#include "float_spin_edit.h"
#include "u_frmMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
TfrmMain* g_window = nullptr;
}

// The whole recalculation on a real window: seven captions replaced and seven labels resized.
// The frequency alternates so that every run changes every caption.
static void BM_RecalcDimensions(benchmark::State& state)
{
    auto* frequency = g_window->findChild<FloatSpinEdit*>("fseFrekvens");
    bool high = false;
    for (auto _ : state) {
        // Sets the text without the window hearing of it: the field's own signal is blocked.
        // Timed by hand, since pausing the benchmark's clock costs more than what is measured.
        frequency->blockSignals(true);
        frequency->setValue(high ? 7.1 : 3.7);
        frequency->blockSignals(false);
        high = !high;
        const auto start = std::chrono::steady_clock::now();
        QMetaObject::invokeMethod(g_window, "RecalcDimensions", Qt::DirectConnection);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK(BM_RecalcDimensions)->UseManualTime();

// One keystroke's worth: a field's text changes, its value is read, the labels follow.
static void BM_FieldChangeToLabels(benchmark::State& state)
{
    auto* frequency = g_window->findChild<FloatSpinEdit*>("fseFrekvens");
    bool high = false;
    for (auto _ : state) {
        frequency->setValue(high ? 7.1 : 3.7);
        high = !high;
    }
}
BENCHMARK(BM_FieldChangeToLabels);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TfrmMain window;
    window.show();
    QApplication::processEvents();
    g_window = &window;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
