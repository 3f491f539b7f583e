// How the nesting job document's elements give values (integer, real, flag and
// point rules: a malformed value reads as 0 or false, never as a failure) and the
// tag-to-handler dispatch that every element reader of the document uses.
#pragma once

#include <QDomElement>
#include <QHash>
#include <QPointF>
#include <QString>

namespace VynSystem {
namespace JobDocument {

int readInteger(const QDomElement& element);
double readReal(const QDomElement& element);
bool readFlag(const QDomElement& element);
// Attributes "X" and "Y".
QPointF readElementPoint(const QDomElement& element);

int integerAttribute(const QDomElement& element, const QString& name);
// Sets *isNumber, when given, to whether the attribute holds a number.
double realAttribute(const QDomElement& element, const QString& name, bool* isNumber = nullptr);
bool flagAttribute(const QDomElement& element, const QString& name);

template <typename Record>
using ElementHandler = void (Record::*)(const QDomElement&);

template <typename Record>
using HandlerTable = QHash<QString, ElementHandler<Record>>;

// Children in document order; tags without a handler are skipped, and a tag met
// twice is handled twice, so the later element wins.
template <typename Record>
void dispatchChildElements(const QDomElement& parent, Record& record, const HandlerTable<Record>& handlers)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const ElementHandler<Record> handler = handlers.value(child.tagName(), nullptr);
        if (handler)
            (record.*handler)(child);
    }
}

} // namespace JobDocument
} // namespace VynSystem
