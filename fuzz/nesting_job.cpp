// Nesting jobs: the job document an engine reads ("vynaex" XML), given as bytes or as
// a request file ("cut.xml"), parsed by a fresh job and answered as an engine does
// (results beside the request), and the user's engine list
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

enum Reader { JobDocumentReader, EngineListReader, JobFileReader, ReaderCount };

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

// An engine reads the settings and shapes, then writes its results back.
void answerJob(Dazeru& job)
{
    job.markerInfo();
    job.preferences();
    for (const Stencil* stencil : job.stencils()) {
        for (GeometricShape* shape : stencil->geometricShapes())
            readShape(*shape);
    }
}

void readJobDocument(const QByteArray& bytes)
{
    Dazeru job;
    if (!job.parseMarkerData(bytes))
        return;
    answerJob(job);
    job.applyMarkerData(QStringLiteral("fuzz"), 0.5, true);
}

// A request file ("cut.xml") as engines get it, answered beside it ("cut_Res.xml").
void readJobFile(const QByteArray& bytes)
{
    const QString request = QDir(dataHome().path()).filePath(QStringLiteral("cut.xml"));
    QFile file(request);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();
    Dazeru job;
    if (!job.parseMarker(request))
        return;
    answerJob(job);
    job.applyMarker(QStringLiteral("fuzz"), 0.5, false);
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
    case JobFileReader:
        VynFuzz::refusalsAllowed([&] { readJobFile(input.bytes); });
        break;
    }
    return 0;
}
