// File typing and deciphering: what a document file holds (getFileType), its
// deciphered body, the bounded whole-file read, the JSON recogniser with Qt's binary
// JSON, and the cipher's text forms. Each call gets its own copy of the bytes, as
// the readers change the data they are given.
#include "FuzzSupport.h"

#include "core/BlowFish.h"
#include "core/JsonFormat.h"
#include "model/Document.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

using namespace VynSystem;

namespace {

const QString kPassword = QStringLiteral("fuzz password");
const QString kCipherKey = QStringLiteral("fuzz key");

// One file per process, rewritten for each input.
QString scratchFile()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("vyn-fuzz-file-typing-%1").arg(QCoreApplication::applicationPid()));
    return path;
}

void readThroughFile(const QByteArray& bytes)
{
    QFile file(scratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
    file.close();
    Document::getFileContent(scratchFile());
}

const std::vector<std::function<void(QByteArray)>>& readers()
{
    static const std::vector<std::function<void(QByteArray)>> all = {
        [](QByteArray data) { Document::getFileType(data, QString()); },
        [](QByteArray data) { Document::getFileType(data, kPassword); },
        [](QByteArray data) { Document::getDecryptedFileData(data, QString()); },
        [](QByteArray data) { Document::getDecryptedFileData(data, kPassword); },
        [](QByteArray data) { readThroughFile(data); },
        [](QByteArray data) {
            XJsonObject object;
            isJsonFormat(data, object, QString());
        },
        [](QByteArray data) {
            XJsonObject object;
            isJsonFormat(data, object, QStringLiteral("pattern"));
        },
        [](QByteArray data) { BlowFish::decryptCTRAscii(data, kCipherKey); },
        [](QByteArray data) { BlowFish::decryptCTRBase64(QString::fromLatin1(data), kCipherKey); },
        [](QByteArray data) { BlowFish(data).decryptCTR(QByteArray("fixed block of text")); },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    const VynFuzz::Input input(data, size);
    const auto& all = readers();
    const auto& read = all[input.choice % all.size()];
    // A deep copy: the borrowed bytes must not be written through.
    const QByteArray bytes(input.bytes.constData(), input.bytes.size());
    VynFuzz::refusalsAllowed([&] { read(bytes); });
    return 0;
}
