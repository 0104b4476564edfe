#include "assets/pictures.h"

#include <benchmark/benchmark.h>

// What start-up spends on pictures: each window takes its own when it is created, at a ratio of
// 1 the pixels compiled in, at 2 decoded from their JPEG streams.
static void BM_LoadAllPictures(benchmark::State& state)
{
    const qreal ratio = static_cast<qreal>(state.range(0));
    for (auto _ : state) {
        for (const Picture picture :
             {Picture::MainDiagram, Picture::TopPoint, Picture::Butterfly}) {
            QImage image = LoadPicture(picture, ratio);
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(BM_LoadAllPictures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
