#include "UI/Umbra/UmbraTexture.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

// The whole first read of the window texture: decoding the 1200 × 800 "UmbraSilk" PNG from the
// resources, the blur of sigma 26 and the saturation.
void BM_MakeBlurredTexture(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(UmbraTexture::make(UmbraTexture::assetPath()));
}
BENCHMARK(BM_MakeBlurredTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The processing alone, on the decoded image.
void BM_ProcessTexture(benchmark::State &state)
{
    const QImage source(UmbraTexture::assetPath());
    for (auto _ : state)
        benchmark::DoNotOptimize(UmbraTexture::process(source));
}
BENCHMARK(BM_ProcessTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
