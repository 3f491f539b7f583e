// Timing of the local nester on the garment strip instances, one unlimited frame.
#include "nesting/bench/EsicupInstance.h"
#include "nesting/nester/VynNesterEngine.h"

#include <QHash>

#include <benchmark/benchmark.h>

using namespace VynSystem;
using namespace VynSystem::VynNester;

namespace {

const EsicupInstance& instance(const char* name)
{
    static QHash<QString, EsicupInstance> loaded;
    const QString key = QLatin1String(name);
    if (!loaded.contains(key)) {
        EsicupInstance read;
        QString error;
        if (!readEsicupInstance(QStringLiteral(VYN_ESICUP_DIR "/%1.xml").arg(key), read, error))
            qFatal("%s", qPrintable(error));
        loaded.insert(key, read);
    }
    return loaded[key];
}

void nestStrip(benchmark::State& state, const char* name, int copies)
{
    const EsicupInstance& strip = instance(name);
    const QListEx<SimpleInPiece> pieces = repeatedPieces(strip.pieces, copies);
    for (auto _ : state) {
        const SimpleOutput output = VynNesterEngine::instance()->simpleNest(pieces, 0, 0, float(strip.width));
        benchmark::DoNotOptimize(output.placedCount);
    }
    state.counters["pieces"] = pieces.size();
}

void BM_NestShirtsStrip(benchmark::State& state) { nestStrip(state, "shirts", 1); }
void BM_NestTrousersStrip(benchmark::State& state) { nestStrip(state, "trousers", 1); }
void BM_NestShirtsTenTimes(benchmark::State& state) { nestStrip(state, "shirts", 10); }

BENCHMARK(BM_NestShirtsStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestTrousersStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestShirtsTenTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
