#include "assets/pictures.h"

#include <benchmark/benchmark.h>

// What start-up spends on pictures: each window decodes its own when it is created.
static void BM_DecodeAllPictures(benchmark::State& state)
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
BENCHMARK(BM_DecodeAllPictures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
