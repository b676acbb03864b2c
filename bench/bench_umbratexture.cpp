// The design kit's blurred window texture: its whole first read (decoding the 1200 × 800
// "UmbraSilk" PNG from the resources, the blur of sigma 26 and the saturation), and the
// processing alone, reduced as the kit does it and at full size, with their ratio from the best
// times of interleaved repetitions in one run.

#include "BestTimes.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QImage>

namespace {

void BM_MakeBlurredTexture(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(UmbraTexture::make(UmbraTexture::assetPath()));
}
BENCHMARK(BM_MakeBlurredTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

void process(benchmark::State &state, int reduction)
{
    const QImage source(UmbraTexture::assetPath());
    for (auto _ : state)
        benchmark::DoNotOptimize(UmbraTexture::process(source, reduction));
}

void BM_ProcessTexture(benchmark::State &state)
{
    process(state, UmbraTexture::defaultReduction);
}
BENCHMARK(BM_ProcessTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessTextureAtFullSize(benchmark::State &state)
{
    process(state, 1);
}
BENCHMARK(BM_ProcessTextureAtFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    BestTimes times;
    times.run(argc, argv, 10);
    std::printf("\nBest of the repetitions:\n");
    times.printRatio("texture processing, reduced / full size", "BM_ProcessTexture/real_time",
        "BM_ProcessTextureAtFullSize/real_time", 0.1);
    return EXIT_SUCCESS;
}
