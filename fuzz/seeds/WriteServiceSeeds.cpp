// Writes the seeds of the nesting and GUI targets: share replies packed by the share
// client's own packing, engine lists in the loader's binary JSON, job documents and
// small documents as the tests write them, and ESICUP instances cut from the shirts
// data. Built on demand (fuzz_write_service_seeds), run by hand when a writer changes:
// fuzz_write_service_seeds <fuzz folder> <shirts.xml>.
#include "gui/BigIntegerAlgorithms.h"
#include "gui/ServicePacking.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

using namespace VynSystem;

namespace {

QString g_root;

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

void seed(const char* target, const char* name, quint8 choice, const QByteArray& payload)
{
    writeFile(QStringLiteral("%1/corpus/%2/%3").arg(g_root, QLatin1String(target), QLatin1String(name)),
              QByteArray(1, char(choice)) + payload);
}

// Choices of share_replies, in its readers' order.
enum ShareReader { Reply, ReplySetData, Uncompress, EncipheredReply, PlainReply, WorkData, Unsigned, Signed, InABase };

void shareReplySeeds()
{
    const QByteArray key("1234567890123456");
    const QByteArray object("vyn:///?{\"name\":\"Anna\",\"id\":7}");
    const QByteArray array("vyn:///?[{\"key\":\"s1\",\"name\":\"Shop\"},{\"id\":2}]");
    const QByteArray quoted("vyn:///?\"{\\\"name\\\":\\\"quoted\\\"}\"");
    seed("share_replies", "reply_object", Reply, object);
    seed("share_replies", "reply_array", Reply, array);
    seed("share_replies", "reply_quoted", Reply, quoted);
    seed("share_replies", "set_data", ReplySetData, object);
    seed("share_replies", "compressed", Uncompress, qCompress(object));
    // packPiece puts the length in front; the reply reader gets what follows it.
    seed("share_replies", "enciphered", EncipheredReply, packPiece(object, key, true).mid(4));
    seed("share_replies", "plain", PlainReply, packPiece(array, QByteArray(), false).mid(4));
    seed("share_replies", "server_error", PlainReply, "_err://vyn/login:Unexpected");
    seed("share_replies", "work_data", WorkData,
         "vyn:///?{\"workdata\":\"" + QByteArray("STY document bytes").toBase64()
             + "\",\"gallery\":[{\"image\":\"a.png\"}]}");
    const BigUnsigned large = power(BigInteger(BigUnsigned(7u)), BigUnsigned(90u));
    seed("share_replies", "unsigned", Unsigned, QByteArray::fromStdString(formatBigUnsigned(large)));
    seed("share_replies", "signed", Signed, "-" + QByteArray::fromStdString(formatBigUnsigned(large)));
    seed("share_replies", "base16", InABase, QByteArray(1, char(16)) + QByteArray::fromStdString(formatBigUnsignedHex(large)));
    seed("share_replies", "base36", InABase, QByteArray(1, char(36)) + "zz09AZ");
}

QByteArray binaryJson(const QJsonObject& object)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument(object).toBinaryData();
    QT_WARNING_POP
}

QByteArray jobDocument(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE vynaex>\n<MARKER_DOCUMENT xmlns=\"urn:vyn\">" + body
        + "</MARKER_DOCUMENT>\n";
}

void nestingJobSeeds()
{
    enum { JobDocument, EngineList, JobFile };
    seed("nesting_job", "two_stencils", JobDocument,
         jobDocument("<STENCILS><STENCIL ID='1'><POLYGON ID='11'/><POLYGON ID='12'/></STENCIL>"
                     "<STENCIL ID='2'><POLYGON ID='21'/></STENCIL></STENCILS>"));
    seed("nesting_job", "settings", JobDocument,
         jobDocument("<FABRIC><WIDTH>150.5</WIDTH><SPREAD>TUBULAR</SPREAD><TILT>2</TILT><TILT_STEP>0.5</TILT_STEP>"
                     "<SPACE_TOP>1</SPACE_TOP><GAP X='0' Y='0.5'/><REP_OFFSET X='1' Y='2'/><REPETITION X='30' Y='-4'/></FABRIC>"
                     "<PREFERENCES><TIME_LIMIT>120</TIME_LIMIT><TIME_PER_PIECE>2.5</TIME_PER_PIECE>"
                     "<MAX_EFFICIENCY>87.5</MAX_EFFICIENCY><MAX_NOIMPROV>30</MAX_NOIMPROV></PREFERENCES>"
                     "<CONSTRAINT><PREFERENCES><TIME_LIMIT>20</TIME_LIMIT></PREFERENCES></CONSTRAINT>"
                     "<SECTIONS INTERLOCK='1.5'><SECTION><RANG>1</RANG></SECTION></SECTIONS>"
                     "<MATCHINGS><MATCHING><TYPE>2</TYPE><PROPERTY>5</PROPERTY><REFERENCE_STENCIL_ONE_ID>3</REFERENCE_STENCIL_ONE_ID>"
                     "<REFERENCE_STENCIL_ANOTHER_ID>4</REFERENCE_STENCIL_ANOTHER_ID><MATCH_POINT_ONE X='1' Y='2'/></MATCHING></MATCHINGS>"));
    seed("nesting_job", "contours", JobDocument,
         jobDocument("<FABRIC><WIDTH>40</WIDTH></FABRIC><STENCILS><STENCIL ID='1'>"
                     "<POLYGON ID='1' AREA='40'><CONTOUR VERTEXS='4'>M 0 0 L 8 0 L 8 5 L 0 5 </CONTOUR></POLYGON>"
                     "<POLYGON ID='2' AREA='44'><CONTOUR VERTEXS='8'>M 0 0 L 7 1 L 7 5 L 0 7 L -1 5 L -1 4 L -2 3 L -1 2 </CONTOUR></POLYGON>"
                     "</STENCIL></STENCILS>"
                     "<MARKER ENGINE_NAME='old'><INSTANCE><INDEX>99</INDEX></INSTANCE></MARKER>"));
    seed("nesting_job", "cut_request", JobFile,
         jobDocument("<STENCILS><STENCIL ID='1'><POLYGON ID='1'><CONTOUR VERTEXS='3'>M 0 0 L 4 0 L 0 3 </CONTOUR>"
                     "<ROTATE>90</ROTATE><FLIPABLE>TRUE</FLIPABLE><POSITION X='1' Y='2'/></POLYGON></STENCIL></STENCILS>"));
    QJsonObject engines;
    engines.insert(QStringLiteral("Shelf Test Engine"), QStringLiteral("/nonexistent/libshelf.so"));
    engines.insert(QStringLiteral("VYN Tessaro"), QStringLiteral("/"));
    seed("nesting_job", "engine_list", EngineList, binaryJson(engines));
    QJsonObject odd;
    odd.insert(QStringLiteral("Number"), 3);
    odd.insert(QStringLiteral(""), QStringLiteral(""));
    seed("nesting_job", "engine_list_odd_values", EngineList, binaryJson(odd));
}

void guiDocumentSeeds()
{
    enum { Announcement, RecoveryInfo };
    seed("gui_documents", "announcement", Announcement,
         "<news title=\"T\" htmlfilename=\"f\" date=\"2026-01-02\" url=\"https://example.org/n\" languages=\"en de\"/>");
    seed("gui_documents", "announcement_plain", Announcement, "<news/>");
    seed("gui_documents", "recovery_info", RecoveryInfo, "{\"app_type\":1,\"doc_path\":\"/home/u/shirt.sty\"}");
    seed("gui_documents", "recovery_info_untitled", RecoveryInfo, "{\"app_type\":1,\"doc_path\":\"\"}");
}

// The header, the board, the first `pieces` lot pieces and their polygons: a few KB.
QByteArray esicupCut(const QByteArray& shirts, int pieces)
{
    const int lot = shirts.indexOf("<lot>");
    const int lotEnd = shirts.indexOf("</lot>");
    const int polygons = shirts.indexOf("<polygons>");
    const int polygonsEnd = shirts.indexOf("</polygons>");
    if (lot < 0 || lotEnd < 0 || polygons < 0 || polygonsEnd < 0) {
        std::fprintf(stderr, "not the shirts instance\n");
        std::exit(1);
    }
    QByteArray cut = shirts.left(lot + 5);
    int from = lot + 5;
    for (int i = 0; i < pieces; ++i)
        from = shirts.indexOf("</piece>", from) + 8;
    cut += shirts.mid(lot + 5, from - lot - 5) + "\n\t\t</lot>\n\t</problem>\n\t<polygons>";
    from = polygons + 10;
    for (int i = 0; i <= pieces; ++i)
        from = shirts.indexOf("</polygon>", from) + 10;
    cut += shirts.mid(polygons + 10, from - polygons - 10) + "\n\t</polygons>\n</nesting>\n";
    return cut;
}

void esicupSeeds(const QString& shirtsPath)
{
    QFile file(shirtsPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(shirtsPath));
        std::exit(1);
    }
    const QByteArray shirts = file.readAll();
    writeFile(g_root + QStringLiteral("/corpus/esicup_instance/shirts_one_piece"), esicupCut(shirts, 1));
    writeFile(g_root + QStringLiteral("/corpus/esicup_instance/shirts_three_pieces"), esicupCut(shirts, 3));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_write_service_seeds <fuzz folder> <shirts.xml>\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    g_root = QString::fromLocal8Bit(argv[1]);
    shareReplySeeds();
    nestingJobSeeds();
    guiDocumentSeeds();
    esicupSeeds(QString::fromLocal8Bit(argv[2]));
    return 0;
}
