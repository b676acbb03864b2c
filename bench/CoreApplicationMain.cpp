#include <benchmark/benchmark.h>

#include <QCoreApplication>

// The main of benchmarks that need a Qt application object: the image plugins (JPEG among them)
// are found through its library paths, and the store's work comes back through its event loop.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
