// Writes the fuzz seeds with the libraries' own writers, and the dictionaries of the
// JSON targets from the keys those writers use. Built on demand (fuzz_write_seeds),
// run by hand when a writer changes: fuzz_write_seeds <fuzz folder>.
#include "core/BlowFish.h"
#include "core/JsonFormat.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/CDbImage.h"
#include "model/CDbImageLibrary.h"
#include "model/CDbID.h"
#include "model/Colour.h"
#include "model/Document.h"
#include "model/ExtData.h"
#include "model/GradationData.h"
#include "model/GradingNest.h"
#include "model/GradingSize.h"
#include "model/GrainLineInfo.h"
#include "model/LineTraits.h"
#include "model/Matrix2D.h"
#include "model/Matrix3D.h"
#include "model/PointFeature.h"
#include "model/SizeBreak.h"
#include "model/SizeNumber.h"
#include "model/TextVYN.h"
#include "model/TransferMatrix.h"
#include "model/TypedIndex.h"
#include "model/tests/support/PieceFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cstdio>
#include <functional>
#include <memory>

using namespace VynSystem;

namespace {

QString g_root;
QSet<QString> g_jsonKeys;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.write(bytes);
}

void seed(const char* target, const QString& name, quint8 choice, const QByteArray& payload)
{
    writeFile(QStringLiteral("%1/corpus/%2/%3").arg(g_root, QLatin1String(target), name),
              QByteArray(1, char(choice)) + payload);
}

void collectKeys(const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            g_jsonKeys.insert(it.key());
            collectKeys(it.value());
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            collectKeys(element);
    }
}

QByteArray compact(const QJsonObject& object)
{
    collectKeys(object);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray streamed(const std::function<void(QDataStream&)>& write, QDataStream::Version version = QDataStream::Qt_4_5)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    Document::initStream(stream);
    stream.setVersion(version);
    write(stream);
    return bytes;
}

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QImage smallPicture(int dotsPerMeter)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

void streamSeeds()
{
    const char* t = "stream_readers";
    seed(t, "older_text", 0, streamed([](QDataStream& s) { s << qint16(6) << quint8(5); s.writeRawData("Denim", 5); }));
    seed(t, "unicode_text", 1, streamed([](QDataStream& s) { s << QStringLiteral("Denim"); }));
    seed(t, "bool", 2, streamed([](QDataStream& s) { s << qint16(1); }));
    seed(t, "rectangle", 3, streamed([](QDataStream& s) { writeRectangle(s, GeoRectangle(1, 2, 30, 40)); }));
    GrainLineInfo grain;
    grain.setLength(25);
    grain.setArrow(GrainLineInfo::BothArrows);
    seed(t, "grain_line", 4, streamed([&](QDataStream& s) { s << grain; }));
    seed(t, "size_break", 5, streamed([](QDataStream& s) { s << SizeBreak::large; }));
    seed(t, "size_number", 6, streamed([](QDataStream& s) { s << SizeNumber(38); }));
    const GradingSize size(40, SizeBreak::xlarge, QStringLiteral("tall"), QColor(10, 20, 30));
    seed(t, "grading_size", 7, streamed([&](QDataStream& s) { s << size; }));
    GradingNest nest(SizeNumber(38));
    nest.insertSize(GradingSize(36, SizeBreak::small, QString()), false);
    nest.insertSize(size, false);
    seed(t, "grading_nest", 8, streamed([&](QDataStream& s) { s << nest; }));
    TableIndex table;
    table.set_index(1, 10);
    table.set_index(5, 20);
    table.set_index(5, 30);
    seed(t, "table_index", 9, streamed([&](QDataStream& s) { s << table; }));
    seed(t, "pair_geometrical", 10, streamed([](QDataStream& s) { PairGeometrical::write(s); }));
    seed(t, "trait_options", 11, streamed([](QDataStream& s) { s << t_Options_Traits(); }));
    seed(t, "old_pascal_text", 12, streamed([](QDataStream& s) {
        s << quint8(4);
        s.writeRawData("Silk", 4);
        QByteArray rest(251, '\0');
        s.writeRawData(rest.constData(), rest.size());
    }));
    seed(t, "old_std_text", 13, streamed([](QDataStream& s) { s << qint16(4); s.writeRawData("Silk", 4); }));
    seed(t, "old_text_list", 14, streamed([](QDataStream& s) {
        s << qint16(2) << qint16(1);
        s.writeRawData("A", 1);
        s << qint16(2);
        s.writeRawData("BC", 2);
    }));
    seed(t, "old_text_records", 15, streamed([](QDataStream& s) {
        s << qint32(1) << qint32(0) << qint32(3);
        s.writeRawData("Wool", 3);
    }));
    const QVariantMap settings{{QStringLiteral("fabric_list"), QStringList{"Denim", "Silk"}},
                               {QStringLiteral("plot/option/copies"), 3},
                               {QStringLiteral("grading/break_names"), QVariantList{"S", 1.5, QByteArray("x")}}};
    seed(t, "settings_map", 16, streamed([&](QDataStream& s) { s << settings; }, QDataStream::Qt_5_15));
    seed(t, "ext_value", 17, streamed([&](QDataStream& s) {
        s << QVariant(QVariantList{1, QStringLiteral("two"), QPointF(3, 4), QRect(1, 2, 3, 4), settings});
    }));
    seed(t, "file_type", 18, streamed([](QDataStream& s) { s << qint16(310) << quint32(0x56594E4C); }));
}

void fileTypingSeeds()
{
    const char* t = "file_typing";
    QJsonObject pattern;
    pattern.insert(QStringLiteral("pattern"), QJsonObject{{QStringLiteral("name"), QStringLiteral("skirt")}});
    pattern.insert(QStringLiteral("version"), 2);
    const QByteArray protectedBody = jsonEncrypted(pattern);
    const QByteArray plain = QJsonDocument(pattern).toJson(QJsonDocument::Compact);
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QByteArray binary = QJsonDocument(pattern).toBinaryData();
    QT_WARNING_POP
    seed(t, "type_protected", 0, protectedBody);
    seed(t, "type_plain", 1, plain);
    seed(t, "decrypt_protected", 2, protectedBody);
    seed(t, "decrypt_plain", 3, plain);
    seed(t, "content", 4, protectedBody);
    seed(t, "json_binary", 5, binary);
    seed(t, "json_key", 6, plain);
    seed(t, "cipher_ascii", 7, BlowFish::encryptCTRAscii(QStringLiteral("hello"), QStringLiteral("fuzz key")));
    seed(t, "cipher_base64", 8, BlowFish::encryptCTRBase64(QStringLiteral("hello"), QStringLiteral("fuzz key")).toLatin1());
    seed(t, "cipher_key", 9, QByteArray("a key"));
}

void valueJsonSeeds()
{
    const char* t = "value_json";
    seed(t, "point", 0, compact(GeoPoint2D(1.5, -2).toJson()));
    seed(t, "rectangle", 1, compact(GeoRectangle(0, 0, 10, 5).toJson()));
    GrainLineInfo grain;
    grain.setLength(12);
    grain.setArrow(GrainLineInfo::LeftArrow);
    seed(t, "grain_line", 2, compact(grain.toJson()));
    seed(t, "colour", 3, compact(Colour().toJson()));
    MatrixR matrix(2, 3);
    seed(t, "matrix", 4, compact(matrix.toJson()));
    seed(t, "matrix2", 5, compact(Matrix2D().toJson()));
    seed(t, "matrix3", 6, compact(Matrix3D().toJson()));
    seed(t, "transfer", 7, compact(FctTransfer().toJson()));
    seed(t, "id", 8, compact(CDbID().toJson()));
    seed(t, "ext_data", 9, compact(AbstractExtData(QVariant(QVariantList{1, QStringLiteral("a")})).toJson()));
    NotchInside notch;
    notch.depth = 1;
    notch.open_width = 2;
    seed(t, "notch", 10, compact(notch.toJson()));
    seed(t, "punch", 11, compact(PunchFeature().toJson()));
    seed(t, "point_feature", 12, compact(PointFeature().toJson()));
    const std::unique_ptr<CDbPointVYN> point(CDbPointVYN::create());
    point->setXY(3, 4);
    point->addExtData(AbstractExtData(QVariant(7)));
    seed(t, "model_point", 13, compact(point->toJson()));
    TextVYN text;
    text.setContent(QStringLiteral("Front\nCut 2"));
    seed(t, "text_content", 14, compact(text.toJson(true)));
    seed(t, "text", 15, compact(text.toJson(false)));
    QListEx<CDbObjetVYN*> path{point.get()};
    QJsonObject pathJson;
    pathJson.insert(QStringLiteral("path"), TextVYN::toJsonPath(path));
    seed(t, "text_path", 16, compact(pathJson));
    seed(t, "trait", 17, compact(TraitInfo().toJson()));
    const std::unique_ptr<GradationData> nest(GradationData::generateStandardNest());
    nest->setName(QStringLiteral("Dresses"));
    nest->Set_Nid_Index_Desizing(4);
    seed(t, "grading_nest", 18, compact(nest->toJson()));
    seed(t, "grading_size", 19, compact(nest->getGradationInfo(2).toJson()));
    QJsonObject block;
    block.insert(QStringLiteral("base"), QJsonObject{{QStringLiteral("type"), 2}, {QStringLiteral("is_sp_modified"), true}});
    seed(t, "base_block", 20, compact(block));
}

void pieceJsonSeeds()
{
    const char* t = "piece_json";
    TestSupport::PieceFixture fixture;
    seed(t, "outline_curve", 0, compact(fixture.curve->toJson(fixture.outline)));
    seed(t, "free_curve", 1, compact(fixture.lineCurve()->toJson(static_cast<const GabaritObject*>(nullptr))));
    seed(t, "straight_line", 2, compact(fixture.straightLine->toJson(fixture.piece.get())));
    seed(t, "curved_line", 2, compact(fixture.curvedLine->toJson(fixture.piece.get())));
    seed(t, "line_over_curved", 3, compact(fixture.straightLine->toJson(fixture.piece.get())));
    CDbImage* image = CDbImage::newImage();
    fixture.piece->addImageEnd(image);
    CDbPointVYN* const corners[] = {fixture.q1, fixture.q2, fixture.q3, fixture.q1};
    for (int i = 0; i < 4; ++i)
        image->vectorSet(static_cast<CDbImage::Corner>(i), corners[i]);
    image->setImageId(QStringLiteral("4711"));
    seed(t, "image", 4, compact(image->toJson(fixture.piece.get())));
    seed(t, "image_over_placed", 5, compact(image->toJson(fixture.piece.get())));
}

void imageLibrarySeeds()
{
    const char* t = "image_library";
    CDbImageLibrary library;
    library.insertOneImage(QStringLiteral("a1"), new QImage(smallPicture(3780)));
    library.insertOneImage(QStringLiteral("b2"), new QImage(smallPicture(7560)));
    const QByteArray block = library.toJson();
    seed(t, "library", 0, block);
    seed(t, "library_wrapped", 1, block);
    const QByteArray jpeg = encoded(smallPicture(3780), "JPEG");
    seed(t, "jfif", 2, jpeg);
    seed(t, "insert_png", 3, encoded(smallPicture(7560), "PNG"));
    seed(t, "insert_jpeg", 3, jpeg);
    seed(t, "image_file", 4, block);
}

void writeDictionary(const char* name)
{
    QByteArray text = "# Keys the library's JSON writers use (written by fuzz_write_seeds).\n";
    QStringList keys = g_jsonKeys.values();
    keys.sort();
    for (const QString& key : keys)
        text += "\"\\\"" + key.toLatin1() + "\\\"\"\n";
    writeFile(QStringLiteral("%1/%2.dict").arg(g_root, QLatin1String(name)), text);
    g_jsonKeys.clear();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_write_seeds <fuzz folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    g_root = QString::fromLocal8Bit(argv[1]);
    TestSupport::ScopedTestPointFactories pointFactories;
    streamSeeds();
    fileTypingSeeds();
    valueJsonSeeds();
    writeDictionary("value_json");
    pieceJsonSeeds();
    writeDictionary("piece_json");
    imageLibrarySeeds();
    return 0;
}
