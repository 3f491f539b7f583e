// The image library: its persistent form (plain and Base64-wrapped), JFIF/EXIF
// resolution reading, inserting a picture file, and loadImageData reading the image
// file beside a document. Every input gets a fresh library.
#include "FuzzSupport.h"

#include "core/JfifExif.h"
#include "model/CDbImageLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <functional>
#include <vector>

using namespace VynSystem;

namespace {

// One folder per process; the files are rewritten for each input.
const QTemporaryDir& scratchFolder()
{
    static const QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("vyn-fuzz-images-XXXXXX")));
    return folder;
}

QString writeScratch(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

void insertPictureFile(const QByteArray& bytes)
{
    CDbImageLibrary library;
    library.insertOneImage(writeScratch(QStringLiteral("picture"), bytes));
}

// The image file beside a document, read and then loaded as the document reader does.
void loadBesideDocument(const QByteArray& bytes)
{
    writeScratch(QStringLiteral("pattern.vmg"), bytes);
    XJsonObject container;
    container.insert(QStringLiteral("image_library"), true);
    const QByteArray wrapped = loadImageData(container, scratchFolder().filePath(QStringLiteral("pattern.vyn")));
    CDbImageLibrary library;
    library.fromJson(wrapped);
}

const std::vector<std::function<void(const QByteArray&)>>& readers()
{
    static const std::vector<std::function<void(const QByteArray&)>> all = {
        [](const QByteArray& bytes) {
            CDbImageLibrary library;
            library.fromJson(bytes);
        },
        [](const QByteArray& bytes) {
            CDbImageLibrary library;
            library.fromJson(bytes.toBase64());
        },
        [](const QByteArray& bytes) { JfifExif::dotsPerMeter(bytes); },
        insertPictureFile,
        loadBesideDocument,
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    // Qt scales and converts large pictures on its thread pool; a pool thread that
    // exits while the leak checker holds the process stopped makes the checker fail.
    static const bool poolThreadsStay = [] {
        QThreadPool::globalInstance()->setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(poolThreadsStay);
    const VynFuzz::Input input(data, size);
    const auto& all = readers();
    const auto& read = all[input.choice % all.size()];
    VynFuzz::refusalsAllowed([&] { read(input.bytes); });
    return 0;
}
