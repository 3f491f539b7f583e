// Strip-packing bench of the local nester: nests ESICUP instances on one frame
// of unlimited length (the strip), checks the layout with Clipper and prints
// pieces, width, strip length, density, time and overlaps.
// usage: vynnestbench [--repeat N] [instance.xml ...]; the exit status is 1 when
// one of this nester's layouts fails the check.
#include "nesting/bench/EsicupInstance.h"
#include "nesting/bench/LayoutCheck.h"
#include "nesting/nester/VynNesterEngine.h"
#ifdef VYN_HAVE_LIBNEST2D
#include "nesting/bench/Libnest2dComparison.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

using namespace VynSystem;
using namespace VynSystem::VynNester;

namespace {

struct BenchRow {
    QString name;
    int pieces = 0;
    double width = 0;
    double milliseconds = 0;
    int placedCount = 0;
    LayoutReport report;
};

BenchRow runStrip(const QString& name, const QListEx<SimpleInPiece>& pieces, double width)
{
    BenchRow row;
    row.name = name;
    row.pieces = pieces.size();
    row.width = width;
    QElapsedTimer timer;
    timer.start();
    const SimpleOutput output = VynNesterEngine::instance()->simpleNest(pieces, 0, 0, float(width));
    row.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    row.placedCount = output.placedCount;
    row.report = checkLayout(pieces, output, width);
    return row;
}

#ifdef VYN_HAVE_LIBNEST2D
BenchRow runLibnest2d(const QString& name, const QListEx<SimpleInPiece>& pieces, double width, bool halfTurns)
{
    BenchRow row;
    row.name = name;
    row.pieces = pieces.size();
    row.width = width;
    QElapsedTimer timer;
    timer.start();
    const ComparisonLayout layout = nestWithLibnest2d(pieces, width, halfTurns);
    row.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    row.placedCount = layout.placed.size();
    row.report = checkPlacedOutlines(pieces, layout.placed, layout.frameLengths, width);
    return row;
}
#endif

void printRow(const BenchRow& row)
{
    const LayoutReport& r = row.report;
    std::printf("%-20s %7d %6.1f %9.2f %7.1f %% %9.1f %8d %6d %6d %s\n", qPrintable(row.name), row.pieces, row.width,
                r.length, r.density * 100, row.milliseconds, r.overlaps, r.frames, row.placedCount,
                r.isValid() ? "valid" : qPrintable(QStringLiteral("INVALID (missing %1, repeated %2, outside %3)")
                                                        .arg(r.missing)
                                                        .arg(r.repeated)
                                                        .arg(r.outside)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList files;
    int repeat = 10;
    const QStringList arguments = app.arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--repeat") && i + 1 < arguments.size()) {
            bool ok = false;
            repeat = arguments[++i].toInt(&ok);
            if (!ok || repeat < 1 || repeat > 1000) {
                std::fprintf(stderr, "--repeat wants a count from 1 to 1000\n");
                return 2;
            }
        } else {
            files.append(arguments[i]);
        }
    }
    if (files.isEmpty())
        files << QStringLiteral(VYN_ESICUP_DIR "/shirts.xml") << QStringLiteral(VYN_ESICUP_DIR "/trousers.xml");

    std::printf("%-20s %7s %6s %9s %9s %9s %8s %6s %6s\n", "instance", "pieces", "W", "length", "density",
                "time ms", "overlaps", "frames", "nested");
    bool allValid = true;
    for (const QString& file : files) {
        EsicupInstance instance;
        QString error;
        if (!readEsicupInstance(file, instance, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const QString name = QFileInfo(file).completeBaseName();
        QList<BenchRow> rows{runStrip(name, instance.pieces, instance.width)};
        if (repeat > 1)
            rows.append(runStrip(QStringLiteral("%1 x%2").arg(name).arg(repeat),
                                 repeatedPieces(instance.pieces, repeat), instance.width));
        // Only this nester's layouts decide the exit status; the comparison is shown as it comes.
        for (const BenchRow& row : rows)
            allValid = allValid && row.report.isValid();
#ifdef VYN_HAVE_LIBNEST2D
        rows.append(runLibnest2d(name + QStringLiteral(" ln2d 0"), instance.pieces, instance.width, false));
        rows.append(runLibnest2d(name + QStringLiteral(" ln2d 0/180"), instance.pieces, instance.width, true));
#endif
        for (const BenchRow& row : rows)
            printRow(row);
    }
#ifndef VYN_HAVE_LIBNEST2D
    std::printf("libnest2d comparison: not built (libnest2d-dev not found or not usable when configuring)\n");
#endif
    return allValid ? 0 : 1;
}
