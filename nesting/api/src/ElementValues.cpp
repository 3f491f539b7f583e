// Value rules of the nesting job document. Numbers always use a point as the
// decimal separator, whatever the user's locale.
#include "ElementValues.h"

namespace VynSystem {
namespace JobDocument {

namespace {
const QString kTrueText = QStringLiteral("TRUE");
} // namespace

int readInteger(const QDomElement& element)
{
    bool isNumber = false;
    const int value = element.text().toInt(&isNumber);
    return isNumber ? value : 0;
}

double readReal(const QDomElement& element)
{
    bool isNumber = false;
    const double value = element.text().toDouble(&isNumber);
    return isNumber ? value : 0.0;
}

bool readFlag(const QDomElement& element)
{
    return element.text() == kTrueText;
}

QPointF readElementPoint(const QDomElement& element)
{
    return QPointF(realAttribute(element, QStringLiteral("X")), realAttribute(element, QStringLiteral("Y")));
}

int integerAttribute(const QDomElement& element, const QString& name)
{
    bool isNumber = false;
    const int value = element.attribute(name).toInt(&isNumber);
    return isNumber ? value : 0;
}

double realAttribute(const QDomElement& element, const QString& name, bool* isNumber)
{
    bool ok = false;
    const double value = element.attribute(name).toDouble(&ok);
    if (isNumber)
        *isNumber = ok;
    return ok ? value : 0.0;
}

bool flagAttribute(const QDomElement& element, const QString& name)
{
    return element.attribute(name) == kTrueText;
}

} // namespace JobDocument
} // namespace VynSystem
