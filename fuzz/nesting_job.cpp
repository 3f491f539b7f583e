// Nesting jobs: the job document an engine reads ("vynaex" XML, cut.xml requests),
// parsed by a fresh job and answered as an engine does, and the user's engine list
// ("engines.conf", binary Qt JSON) read by a fresh loader from the application data
// folder, which lies in a temporary folder of the run.
#include "FuzzSupport.h"

#include "nesting/api/Dazeru.h"
#include "nesting/api/EngineModuleLoader.h"
#include "nesting/api/GeometricShape.h"
#include "nesting/api/MarkerInfo.h"
#include "nesting/api/NesterPreferences.h"
#include "nesting/api/Stencil.h"

#include "core/VynCoreApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace VynSystem;

namespace {

enum Reader { JobDocumentReader, EngineListReader, ReaderCount };

const QString kEngineListFolder = QStringLiteral("engines");

// Set before the application exists: the data folder follows XDG_DATA_HOME.
QTemporaryDir& dataHome()
{
    static QTemporaryDir folder;
    return folder;
}

// Every coordinate the shape claims, as an engine copies them out, then placed.
void readShape(GeometricShape& shape)
{
    const double* xy = shape.coordinates();
    double sum = shape.area() + shape.center().x();
    for (int i = 0; xy && i < 2 * shape.vertexCount(); ++i)
        sum += xy[i];
    shape.setTotalTranslate(QPointF(sum == sum ? 1.0 : 0.0, 0.0));
    shape.setPlaced(true);
}

void readJobDocument(const QByteArray& bytes)
{
    Dazeru job;
    if (!job.parseMarkerData(bytes))
        return;
    // An engine reads the settings and shapes, then writes its results back.
    job.markerInfo();
    job.preferences();
    for (const Stencil* stencil : job.stencils()) {
        for (GeometricShape* shape : stencil->geometricShapes())
            readShape(*shape);
    }
    job.applyMarkerData(QStringLiteral("fuzz"), 0.5, true);
}

void readEngineList(const QByteArray& bytes)
{
    QDir data = VynCoreApplication::instance().appDataLocation();
    if (!data.mkpath(kEngineListFolder) || !data.cd(kEngineListFolder))
        return;
    QFile file(data.filePath(EngineModuleLoader::s_config_name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();
    EngineModuleLoader loader;
    loader.availableEngine();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    VynFuzz::ensureApplication<QCoreApplication>(
        [] { qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome().path())); });
    const VynFuzz::Input input(data, size);
    switch (input.choice % ReaderCount) {
    case JobDocumentReader:
        VynFuzz::refusalsAllowed([&] { readJobDocument(input.bytes); });
        break;
    case EngineListReader:
        VynFuzz::refusalsAllowed([&] { readEngineList(input.bytes); });
        break;
    }
    return 0;
}
