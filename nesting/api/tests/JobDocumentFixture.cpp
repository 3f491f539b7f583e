// Test builders: the shirts instance is read with a stream reader of its own, so the
// job document's reader is checked against an independent reading of the same data.
#include "JobDocumentFixture.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace LayApiTest {

namespace {
QStringList s_capturedLines;

void captureLine(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtInfoMsg)
        s_capturedLines.append(message);
}
} // namespace

CapturedLog::CapturedLog()
{
    s_capturedLines.clear();
    m_previous = qInstallMessageHandler(captureLine);
}

CapturedLog::~CapturedLog()
{
    qInstallMessageHandler(m_previous);
}

QStringList CapturedLog::lines() const
{
    return s_capturedLines;
}

bool CapturedLog::contains(const QString& text) const
{
    for (const QString& line : s_capturedLines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

QDomDocument elementDocument(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document;
}

QByteArray jobDocument(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE vynaex>\n"
                          "<MARKER_DOCUMENT xmlns=\"urn:vyn\">%1</MARKER_DOCUMENT>\n")
        .arg(body)
        .toUtf8();
}

int EsicupInstance::copyCount() const
{
    int count = 0;
    for (const EsicupItem& item : items)
        count += item.quantity;
    return count;
}

namespace {

double yExtent(const QVector<QPointF>& outline)
{
    const auto [low, high] = std::minmax_element(outline.begin(), outline.end(),
                                                 [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    return outline.isEmpty() ? 0.0 : high->y() - low->y();
}

double area(const QVector<QPointF>& outline)
{
    double twiceArea = 0;
    for (int i = 0; i < outline.size(); ++i) {
        const QPointF& a = outline.at(i);
        const QPointF& b = outline.at((i + 1) % outline.size());
        twiceArea += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twiceArea) / 2;
}

} // namespace

EsicupInstance readEsicupInstance(const QString& fileName)
{
    QFile file(QStringLiteral(VYN_ESICUP_FOLDER "/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QString boardPolygon;
    QVector<QPair<QString, int>> lot; // piece id, quantity
    QHash<QString, QString> polygonOfPiece;
    QHash<QString, QVector<QPointF>> polygons;
    bool inBoards = false;
    QString currentPiece;
    QString currentPolygon;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.isStartElement()) {
            if (name == QLatin1String("boards"))
                inBoards = true;
            else if (name == QLatin1String("piece") && !inBoards) {
                currentPiece = attributes.value(QLatin1String("id")).toString();
                lot.append({currentPiece, attributes.value(QLatin1String("quantity")).toInt()});
            } else if (name == QLatin1String("component")) {
                const QString polygon = attributes.value(QLatin1String("idPolygon")).toString();
                if (inBoards)
                    boardPolygon = polygon;
                else
                    polygonOfPiece.insert(currentPiece, polygon);
            } else if (name == QLatin1String("polygon"))
                currentPolygon = attributes.value(QLatin1String("id")).toString();
            else if (name == QLatin1String("segment"))
                polygons[currentPolygon].append(QPointF(attributes.value(QLatin1String("x0")).trimmed().toDouble(),
                                                        attributes.value(QLatin1String("y0")).trimmed().toDouble()));
        } else if (reader.isEndElement() && name == QLatin1String("boards")) {
            inBoards = false;
        }
    }
    if (reader.hasError())
        return {};
    EsicupInstance instance;
    instance.boardWidth = yExtent(polygons.value(boardPolygon));
    for (const auto& [pieceId, quantity] : lot)
        instance.items.append({pieceId, quantity, polygons.value(polygonOfPiece.value(pieceId))});
    return instance;
}

QByteArray vynaexDocument(const EsicupInstance& instance)
{
    QByteArray data;
    QXmlStreamWriter writer(&data);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE vynaex>"));
    writer.writeStartElement(QStringLiteral("MARKER_DOCUMENT"));
    writer.writeStartElement(QStringLiteral("FABRIC"));
    writer.writeTextElement(QStringLiteral("WIDTH"), QString::number(instance.boardWidth));
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("STENCILS"));
    int polygonId = 0;
    for (int stencil = 0; stencil < instance.items.size(); ++stencil) {
        const EsicupItem& item = instance.items.at(stencil);
        writer.writeStartElement(QStringLiteral("STENCIL"));
        writer.writeAttribute(QStringLiteral("ID"), QString::number(stencil + 1));
        QString path;
        for (int vertex = 0; vertex < item.outline.size(); ++vertex) {
            const QPointF& p = item.outline.at(vertex);
            path += QStringLiteral("%1 %2 %3 ").arg(vertex == 0 ? QStringLiteral("M") : QStringLiteral("L")).arg(p.x()).arg(p.y());
        }
        for (int copy = 0; copy < item.quantity; ++copy) {
            writer.writeStartElement(QStringLiteral("POLYGON"));
            writer.writeAttribute(QStringLiteral("ID"), QString::number(++polygonId));
            writer.writeAttribute(QStringLiteral("AREA"), QString::number(area(item.outline)));
            writer.writeStartElement(QStringLiteral("CONTOUR"));
            writer.writeAttribute(QStringLiteral("VERTEXS"), QString::number(item.outline.size()));
            writer.writeCharacters(path);
            writer.writeEndElement();
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return data;
}

} // namespace LayApiTest
