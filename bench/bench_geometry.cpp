#include "geometry/calculation_paths.h"
#include "geometry/dimensions.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
// Inputs spread over the fields' whole range, so that branch prediction has no easy time.
std::vector<std::pair<double, double>> gridInputs()
{
    std::vector<std::pair<double, double>> inputs;
    for (int k = 1000; k <= 60000; k += 97)
        inputs.emplace_back(k / 1000.0, (k % 100 + 1) / 10.0);
    return inputs;
}

// What one recalculation costs outside the window: both results and both texts.
template <typename Calculate> void computeAndFormat(benchmark::State& state, Calculate calculate)
{
    const auto inputs = gridInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [frequency, height] = inputs[i++ % inputs.size()];
        const Dimensions dimensions = calculate(frequency, height);
        auto side = FormatDimension(dimensions.sideLength, ',');
        auto feed = FormatDimension(dimensions.feedPointHeight, ',');
        benchmark::DoNotOptimize(side);
        benchmark::DoNotOptimize(feed);
    }
}
} // namespace

// As the program does it on this machine.
static void BM_ComputeAndFormat(benchmark::State& state)
{
    computeAndFormat(state, [](double f, double h) { return *ComputeDimensions(f, h); });
}
BENCHMARK(BM_ComputeAndFormat);

// The MPFR emulation that machines without x87 use.
static void BM_ComputeEmulatedAndFormat(benchmark::State& state)
{
    computeAndFormat(state, CalculateEmulated);
}
BENCHMARK(BM_ComputeEmulatedAndFormat);

#if GEOMETRY_NATIVE_X87
static void BM_ComputeNativeAndFormat(benchmark::State& state)
{
    computeAndFormat(state, CalculateNative);
}
BENCHMARK(BM_ComputeNativeAndFormat);
#endif

static void BM_FormatDimension(benchmark::State& state)
{
    long double x = 13.504144L;
    for (auto _ : state) {
        auto text = FormatDimension(ExtendedFloat::fromLongDouble(x), '.');
        benchmark::DoNotOptimize(text);
        x += 0.001L;
        if (x > 50)
            x = 0.8L;
    }
}
BENCHMARK(BM_FormatDimension);
