// ESICUP instance reader on QXmlStreamReader. Only what a strip nesting needs
// is read: the board, the lot with quantities and component offsets, and the
// polygons' segments.
#include "nesting/bench/EsicupInstance.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {

// Bounds that keep a damaged or hostile file from asking for unbounded memory.
constexpr int kMaxQuantity = 100000;
constexpr int kMaxPieces = 1000000;
constexpr double kMaxCoordinate = 1e6;

struct Component {
    QString polygonId;
    double xOffset = 0;
    double yOffset = 0;
};

struct LotPiece {
    QString id;
    int quantity = 0;
    Component component;
};

class InstanceReader {
public:
    explicit InstanceReader(QIODevice& device) : m_xml(&device) {}
    bool read(EsicupInstance& instance, QString& error);

private:
    void readProblem();
    QList<LotPiece> readPieces();
    void readPolygons();
    void readPolygon();
    double number(const QStringRef& text, const char* what);
    void fail(const QString& message)
    {
        if (!m_xml.hasError())
            m_xml.raiseError(message);
    }

    QXmlStreamReader m_xml;
    QString m_name;
    QList<LotPiece> m_boards;
    QList<LotPiece> m_lot;
    QHash<QString, QList<QPointF>> m_polygons;
};

double InstanceReader::number(const QStringRef& text, const char* what)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate) {
        fail(QStringLiteral("%1 \"%2\" is not a usable number").arg(QLatin1String(what), text.toString()));
        return 0;
    }
    return value;
}

bool InstanceReader::read(EsicupInstance& instance, QString& error)
{
    if (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("nesting"))
            fail(QStringLiteral("the root element is not \"nesting\""));
        while (!m_xml.hasError() && m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("name"))
                m_name = m_xml.readElementText();
            else if (m_xml.name() == QLatin1String("problem"))
                readProblem();
            else if (m_xml.name() == QLatin1String("polygons"))
                readPolygons();
            else
                m_xml.skipCurrentElement();
        }
    }
    if (!m_xml.hasError() && m_boards.size() != 1)
        fail(QStringLiteral("expected one board, found %1").arg(m_boards.size()));

    EsicupInstance result;
    result.name = m_name;
    if (!m_xml.hasError()) {
        const QList<QPointF> board = m_polygons.value(m_boards.first().component.polygonId);
        if (board.size() < 3) {
            fail(QStringLiteral("the board's polygon is missing"));
        } else {
            double low = board.first().y(), high = low;
            for (const QPointF& p : board) {
                low = qMin(low, p.y());
                high = qMax(high, p.y());
            }
            result.width = high - low;
        }
    }
    for (const LotPiece& lotPiece : m_lot) {
        if (m_xml.hasError())
            break;
        const QList<QPointF> polygon = m_polygons.value(lotPiece.component.polygonId);
        if (polygon.size() < 3) {
            fail(QStringLiteral("piece \"%1\" refers to polygon \"%2\", missing or of fewer than 3 segments")
                     .arg(lotPiece.id, lotPiece.component.polygonId));
            break;
        }
        if (result.pieces.size() + lotPiece.quantity > kMaxPieces) {
            fail(QStringLiteral("more than %1 pieces").arg(kMaxPieces));
            break;
        }
        SimpleInPiece piece;
        for (const QPointF& p : polygon)
            piece.outline.append(p + QPointF(lotPiece.component.xOffset, lotPiece.component.yOffset));
        for (int copy = 0; copy < lotPiece.quantity; ++copy) {
            piece.id = result.pieces.size();
            result.pieces.append(piece);
        }
    }
    if (m_xml.hasError()) {
        error = QStringLiteral("line %1, column %2: %3")
                    .arg(m_xml.lineNumber())
                    .arg(m_xml.columnNumber())
                    .arg(m_xml.errorString());
        return false;
    }
    instance = result;
    return true;
}

void InstanceReader::readProblem()
{
    while (!m_xml.hasError() && m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("boards"))
            m_boards = readPieces();
        else if (m_xml.name() == QLatin1String("lot"))
            m_lot = readPieces();
        else
            m_xml.skipCurrentElement();
    }
}

QList<LotPiece> InstanceReader::readPieces()
{
    QList<LotPiece> pieces;
    while (!m_xml.hasError() && m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("piece")) {
            m_xml.skipCurrentElement();
            continue;
        }
        LotPiece piece;
        piece.id = m_xml.attributes().value(QLatin1String("id")).toString();
        bool ok = false;
        piece.quantity = m_xml.attributes().value(QLatin1String("quantity")).toInt(&ok);
        if (!ok || piece.quantity < 1 || piece.quantity > kMaxQuantity) {
            fail(QStringLiteral("piece \"%1\" has no quantity between 1 and %2").arg(piece.id).arg(kMaxQuantity));
            return pieces;
        }
        int components = 0;
        while (!m_xml.hasError() && m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("component")) {
                const QXmlStreamAttributes attributes = m_xml.attributes();
                piece.component.polygonId = attributes.value(QLatin1String("idPolygon")).toString();
                piece.component.xOffset = number(attributes.value(QLatin1String("xOffset")), "xOffset");
                piece.component.yOffset = number(attributes.value(QLatin1String("yOffset")), "yOffset");
                ++components;
            }
            m_xml.skipCurrentElement();
        }
        if (!m_xml.hasError() && components != 1) {
            fail(QStringLiteral("piece \"%1\" has %2 components; one is supported").arg(piece.id).arg(components));
            return pieces;
        }
        pieces.append(piece);
    }
    return pieces;
}

void InstanceReader::readPolygons()
{
    while (!m_xml.hasError() && m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("polygon"))
            readPolygon();
        else
            m_xml.skipCurrentElement();
    }
}

void InstanceReader::readPolygon()
{
    const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
    QList<QPointF> points;
    while (!m_xml.hasError() && m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("lines")) {
            m_xml.skipCurrentElement();
            continue;
        }
        while (!m_xml.hasError() && m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("segment")) {
                const QXmlStreamAttributes attributes = m_xml.attributes();
                const double x = number(attributes.value(QLatin1String("x0")), "x0");
                const double y = number(attributes.value(QLatin1String("y0")), "y0");
                points.append(QPointF(x, y));
            }
            m_xml.skipCurrentElement();
        }
    }
    m_polygons.insert(id, points);
}

} // namespace

bool readEsicupInstance(QIODevice& device, EsicupInstance& instance, QString& error)
{
    return InstanceReader(device).read(instance, error);
}

bool readEsicupInstance(const QString& fileName, EsicupInstance& instance, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    if (!readEsicupInstance(file, instance, error)) {
        error = QStringLiteral("%1: %2").arg(fileName, error);
        return false;
    }
    return true;
}

QListEx<SimpleInPiece> repeatedPieces(const QListEx<SimpleInPiece>& pieces, int count)
{
    QListEx<SimpleInPiece> result;
    for (int round = 0; round < count; ++round) {
        for (SimpleInPiece piece : pieces) {
            piece.id = result.size();
            result.append(piece);
        }
    }
    return result;
}

} // namespace VynNester
} // namespace VynSystem
