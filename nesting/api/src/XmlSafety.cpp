// The stream reader never expands entities it is not asked to resolve, so it can
// look at a hostile DOCTYPE in time proportional to the bytes.
#include "XmlSafety.h"

#include <QXmlStreamReader>

namespace VynSystem {
namespace JobDocument {

QString xmlRefusalReason(const QByteArray& data)
{
    QXmlStreamReader reader(data);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Parameter entities are not all reported as declarations: the text tells.
            if (!reader.entityDeclarations().isEmpty() || reader.text().contains(QLatin1String("<!ENTITY")))
                return QStringLiteral("entity declarations in the document type");
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxElementDepth)
                return QStringLiteral("elements nested deeper than %1").arg(kMaxElementDepth);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return QString();
}

} // namespace JobDocument
} // namespace VynSystem
