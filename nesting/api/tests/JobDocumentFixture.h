// Builders shared by the engine interface tests: elements and job documents from
// short XML texts, and the shirts strip-packing instance as a "vynaex" job.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace LayApiTest {

// The document whose root is the element written in `xml`; the test reads documentElement().
QDomDocument elementDocument(const QString& xml);

// A job document: the "vynaex" DOCTYPE and the MARKER_DOCUMENT root around `body`.
QByteArray jobDocument(const QString& body);

struct EsicupItem {
    QString pieceId;
    int quantity = 0;
    QVector<QPointF> outline; // the start points of the polygon's segments, as given
};

struct EsicupInstance {
    double boardWidth = 0; // the board's y extent
    QVector<EsicupItem> items;
    int copyCount() const;
};

// An ESICUP instance from the committed test data; empty items when it cannot be read.
EsicupInstance readEsicupInstance(const QString& fileName);

// FABRIC WIDTH the board's width, one STENCIL per item, one POLYGON per copy with
// the ids 1, 2, ... in stencil order.
QByteArray vynaexDocument(const EsicupInstance& instance);

// Collects the lines of the default logger (Qt info messages) while it lives.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    QStringList lines() const;
    bool contains(const QString& text) const;

private:
    QtMessageHandler m_previous;
};

} // namespace LayApiTest
