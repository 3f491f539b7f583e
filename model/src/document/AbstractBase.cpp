// The base-block root: selection, the common JSON part and the kind registry.
// The registry is filled while the modules load and only read afterwards, so it
// holds no lock.
#include "model/AbstractBase.h"

#include "core/VynErrors.h"
#include "model/Dart.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtXml/QDomElement>

#include <map>
#include <memory>

namespace VynSystem {

namespace {

const char kBaseKey[] = "base";
const char kSpecModifiedKey[] = "is_sp_modified";
const char kEaseModifiedKey[] = "is_em_modified";
const char kTypeKey[] = "type";

using BaseRegistry = std::map<AbstractBase::eBaseTypeVYN, AbstractBase::Factory>;

BaseRegistry& registry()
{
    static BaseRegistry factories;
    return factories;
}

const AbstractBase::Factory& registeredFactory(AbstractBase::eBaseTypeVYN type)
{
    const auto found = registry().find(type);
    if (found == registry().end() || found->second.empty())
        VYN_THROW(FatalError, QStringLiteral("No base with algo %1 registered").arg(qint32(type)));
    return found->second;
}

} // namespace

AbstractBase::AbstractBase()
    : QObject(nullptr)
{
}

AbstractBase::~AbstractBase() = default;

void AbstractBase::registerBase(eBaseTypeVYN type, Factory factory)
{
    registry()[type] = std::move(factory);
}

AbstractBase* AbstractBase::create(eBaseTypeVYN type)
{
    return registeredFactory(type)(true);
}

AbstractBase* AbstractBase::getBase(eBaseTypeVYN type)
{
    return registeredFactory(type)(false);
}

AbstractBase* AbstractBase::fromJson(const QByteArray& document)
{
    QJsonParseError error{};
    const XJsonDocument parsed = XJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return nullptr;
    const XJsonObject root = parsed.object();
    const XJsonObject common = root.value(QLatin1String(kBaseKey)).toObject();
    const auto type = static_cast<eBaseTypeVYN>(common.value(QLatin1String(kTypeKey)).toInt(0));

    // Owned here until the block has read itself: a reader that throws must not leak it.
    std::unique_ptr<AbstractBase> block(create(type));
    if (!block)
        VYN_THROW(FatalError, QStringLiteral("No base with algo %1 registered").arg(qint32(type)));
    block->is_sp_modified = common.value(QLatin1String(kSpecModifiedKey)).toBool(false);
    block->is_em_modified = common.value(QLatin1String(kEaseModifiedKey)).toBool(false);
    block->fromJson(root);
    return block.release();
}

QDomElement AbstractBase::plotDart(const DartContour* dart, QDomDocument& document, const PointMap& map)
{
    VYN_REQUIRE(dart != nullptr);
    // Two strokes: pivot to capuchin vector, then close end to other end.
    const short numbers[] = {DartContour::kPivot, DartContour::kCapuchinVector, DartContour::kCloseEnd,
                             DartContour::kOtherEnd};
    QString path = QStringLiteral("M %1 %2 L %3 %4 M %5 %6 L %7 %8");
    for (short number : numbers) {
        const GeoPoint2D point = map(dart->pICGetVector(number));
        path = path.arg(point.x()).arg(point.y());
    }
    QDomElement element = document.createElement(QStringLiteral("path"));
    element.appendChild(document.createTextNode(path));
    return element;
}

XJsonObject AbstractBase::toJson() const
{
    XJsonObject json;
    json.insert(QLatin1String(kSpecModifiedKey), is_sp_modified);
    json.insert(QLatin1String(kEaseModifiedKey), is_em_modified);
    json.insert(QLatin1String(kTypeKey), qint32(baseType()));
    return json;
}

bool AbstractBase::canEditSpec() const
{
    return true;
}

void AbstractBase::setSelection(bool selected)
{
    m_selection = selected;
    emit changed();
}

bool AbstractBase::selection() const
{
    return m_selection;
}

} // namespace VynSystem
