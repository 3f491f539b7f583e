// TextVYN: the text box size from the font metrics, the copies of a path text's path,
// the layout of its characters along offset polylines, its extents in every size and
// its JSON form.
#include "model/TextVYN.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GradationData.h"
#include "model/SplineObject.h"
#include "model/TextFonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace VynSystem {

namespace {

const double kDegreesPerRadian = 57.29577951308232;
// The mitre of a sharp corner is pushed out by at most 1 / kMinMitreFactor times the offset.
const double kMinMitreFactor = 0.1;
// The interline is a fifth of the character height.
const double kInterlineRatio = 0.2;
// A text box never shrinks below one model unit each way: callers hit-test and draw it.
const double kMinimumBoxSide = 1.0;
// The margin of a straight text's box over all sizes, in model units on each side.
const double kGradedBoxMargin = 1.3;
// Both centre flags centre a path text's lines along the path (the vertical one too).
const QFlags<Qt::AlignmentFlag> kCentredAlongPath = Qt::AlignHCenter | Qt::AlignVCenter;

[[noreturn]] void throwUnexpectedData()
{
    VYN_THROW(FatalError, QStringLiteral("Unexpected Data"));
}

// A zero vector stays zero: graded paths may repeat a position, and a NaN direction
// would spread into every later character.
GeoPoint2D unit(const GeoPoint2D& v)
{
    const double length = std::hypot(v.x(), v.y());
    if (length <= 0.0)
        return GeoPoint2D(0.0, 0.0);
    return GeoPoint2D(v.x() / length, v.y() / length);
}

// A quarter turn towards the y axis.
GeoPoint2D leftNormal(const GeoPoint2D& d)
{
    return GeoPoint2D(-d.y(), d.x());
}

double normalAngle(const GeoPoint2D& n)
{
    const double angle = std::acos(std::max(-1.0, std::min(1.0, n.y()))) * kDegreesPerRadian;
    return n.x() > 0.0 ? -angle : angle;
}

struct OffsetRecord {
    GeoPoint2D point;
    GeoPoint2D normal;
    GeoPoint2D inNormal;
    GeoPoint2D inDirection;
    double cumulative = 0.0;
    double segment = 0.0;
};

QVector<OffsetRecord> offsetPolyline(const QListEx<GeoPoint2D>& p, double d)
{
    QVector<OffsetRecord> records;
    const int m = p.size();
    if (m < 2)
        return records;
    records.reserve(m);
    for (int i = 0; i < m; ++i) {
        OffsetRecord r;
        if (i == 0) {
            const GeoPoint2D u = unit(p.at(1) - p.at(0));
            r.normal = leftNormal(u);
            r.point = p.at(0) + d * r.normal;
            r.inDirection = GeoPoint2D(1.0, 0.0);
            r.inNormal = GeoPoint2D(0.0, 1.0);
        } else if (i < m - 1) {
            const GeoPoint2D a = unit(p.at(i) - p.at(i - 1));
            const GeoPoint2D b = unit(p.at(i + 1) - p.at(i));
            r.inDirection = a;
            r.inNormal = leftNormal(a);
            r.normal = leftNormal(unit((a + b) / 2.0));
            const double k = std::max(r.normal.dotProduct(r.inNormal), kMinMitreFactor);
            r.point = p.at(i) + (d / k) * r.normal;
        } else {
            const GeoPoint2D a = unit(p.at(i) - p.at(i - 1));
            r.inDirection = a;
            r.inNormal = leftNormal(a);
            r.normal = r.inNormal;
            r.point = p.at(i) + d * r.normal;
        }
        if (i > 0) {
            const GeoPoint2D step = r.point - records.last().point;
            r.segment = std::hypot(step.x(), step.y());
            r.cumulative = records.last().cumulative + r.segment;
        }
        records.append(r);
    }
    return records;
}

void placeAt(const QVector<OffsetRecord>& records, double s, GeoPoint2D* position, double* angle)
{
    const OffsetRecord& first = records.first();
    const OffsetRecord& last = records.last();
    const double total = last.cumulative;
    if (s <= 0.0) {
        *position = first.point + s * records.at(1).inDirection;
        *angle = normalAngle(first.normal);
        return;
    }
    if (s >= total) {
        *position = last.point + (s - total) * last.inDirection;
        *angle = normalAngle(last.normal);
        return;
    }
    for (int i = 1; i < records.size(); ++i) {
        const OffsetRecord& r = records.at(i);
        if (r.cumulative >= s) {
            *position = r.point - (r.cumulative - s) * r.inDirection;
            *angle = normalAngle(r.inNormal);
            return;
        }
    }
    *position = last.point;
    *angle = normalAngle(last.normal);
}

double advance(const QFontMetricsF& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text) / TextFonts::dotsPerCentimetre();
}

double advance(const QFontMetricsF& metrics, QChar character)
{
    return metrics.horizontalAdvance(character) / TextFonts::dotsPerCentimetre();
}

void layOutLine(const QString& line, const QVector<OffsetRecord>& records, const QFontMetricsF& metrics,
                QFlags<Qt::AlignmentFlag> alignment, QListEx<TextVYN::Character>* out)
{
    if (line.isEmpty() || records.size() < 2)
        return;
    const double total = records.last().cumulative;
    const double width = advance(metrics, line);
    double s = 0.0;
    if (alignment & kCentredAlongPath)
        s = total * 0.5 - width * 0.5;
    else if (alignment & Qt::AlignRight)
        s = total - width;
    for (const QChar character : line) {
        TextVYN::Character c;
        c.character = character;
        placeAt(records, s, &c.position, &c.angle);
        out->append(c);
        s += advance(metrics, character);
    }
}

// Deletes the objects of a list that has not reached its owner yet.
void deleteAll(QListEx<CDbObjetVYN*>& objects)
{
    for (CDbObjetVYN* object : objects)
        delete object;
    objects.clear();
}

class PathGuard {
public:
    explicit PathGuard(QListEx<CDbObjetVYN*>* path) : m_path(path) {}
    ~PathGuard()
    {
        if (m_path)
            deleteAll(*m_path);
    }
    void release() { m_path = nullptr; }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    QListEx<CDbObjetVYN*>* m_path;
};

} // namespace

// --- Construction ----------------------------------------------------------------------

TextVYN::TextVYN() : m_center(CDbPointVYN::create())
{
    m_center->setType(PointFeature::TypeCorner);
}

TextVYN::TextVYN(const TextVYN& other)
    : m_center(CDbPointVYN::create()),
      m_width(other.m_width),
      m_height(other.m_height),
      m_alignment(other.m_alignment),
      m_letterSize(other.m_letterSize),
      m_angle(other.m_angle),
      m_content(other.m_content)
{
    try {
        other.m_center->copyVector(m_center);
        setPath(other.m_path);
    } catch (...) {
        clearPath();
        CDbPointVYN::destroyVectorObject(&m_center);
        throw;
    }
}

TextVYN& TextVYN::operator=(const TextVYN& other)
{
    if (this == &other)
        return *this;
    other.m_center->copyVector(m_center);
    m_width = other.m_width;
    m_height = other.m_height;
    m_alignment = other.m_alignment;
    m_letterSize = other.m_letterSize;
    m_angle = other.m_angle;
    m_content = other.m_content;
    setPath(other.m_path);
    return *this;
}

TextVYN::~TextVYN()
{
    clearPath();
    CDbPointVYN::destroyVectorObject(&m_center);
}

void TextVYN::clearPath()
{
    deleteAll(m_path);
}

// --- Accessors -------------------------------------------------------------------------

void TextVYN::setCenter(const CDbPointVYN& point)
{
    if (&point != m_center)
        point.copyVector(m_center);
}

void TextVYN::setCenter(const GeoPoint2D& position)
{
    m_center->setXY(position.x(), position.y());
}

void TextVYN::setAlignment(QFlags<Qt::AlignmentFlag> alignment)
{
    m_alignment = alignment;
    updateDimensions();
}

void TextVYN::setLetterSize(short size)
{
    m_letterSize = size;
    updateDimensions();
}

void TextVYN::setContent(const QString& content)
{
    m_content = content;
    updateDimensions();
}

bool TextVYN::selected() const
{
    return m_center->isSelected();
}

void TextVYN::setSelected(bool on)
{
    m_center->setSelected(on);
}

// --- Path ------------------------------------------------------------------------------

void TextVYN::setPath(const QListEx<CDbObjetVYN*>& objects)
{
    // The old objects go last: the argument may be a copy of our own list.
    QListEx<CDbObjetVYN*> previous = m_path;
    PathGuard previousGuard(&previous);
    m_path.clear();

    for (int j = 0; j < objects.size();) {
        CDbObjetVYN* object = objects.at(j);
        if (auto* point = dynamic_cast<CDbPointVYN*>(object)) {
            m_path.append(CDbPointVYN::create(point, kKeepId));
            ++j;
            continue;
        }
        auto* curve = dynamic_cast<CurveObject*>(object);
        if (!curve)
            throwUnexpectedData();
        VYN_REQUIRE(!m_path.isEmpty() && j + 1 < objects.size());
        auto* following = dynamic_cast<CDbPointVYN*>(objects.at(j + 1));
        VYN_REQUIRE(following != nullptr);

        CDbObjetVYN* before = objects.at(j - 1);
        const bool reversed = curve->endPoint(CDbGeoObjetVYN::end) == before
                              && curve->endPoint(CDbGeoObjetVYN::begin) != before;
        std::unique_ptr<CurveObject> curveCopy(CurveObject::create(curve, false, true, kKeepId));
        if (reversed)
            curveCopy->reverse();
        std::unique_ptr<CDbPointVYN> pointCopy(CDbPointVYN::create(following, kKeepId));
        // The path is made of points and curves each followed by a point: its last is a point.
        curveCopy->setEndPoint(CDbGeoObjetVYN::begin, static_cast<CDbPointVYN*>(m_path.last()));
        curveCopy->setEndPoint(CDbGeoObjetVYN::end, pointCopy.get());
        m_path.append(curveCopy.release());
        m_path.append(pointCopy.release());
        j += 2;
    }
}

QListEx<CDbPointVYN*> TextVYN::pathPoints() const
{
    QListEx<CDbPointVYN*> points;
    for (CDbObjetVYN* object : m_path) {
        if (auto* point = dynamic_cast<CDbPointVYN*>(object)) {
            points.append(point);
        } else if (auto* curve = dynamic_cast<CurveObject*>(object)) {
            const short n = curve->pointNumber();
            for (short k = 2; k <= n - 1; ++k) {
                if (CDbPointVYN* inner = curve->getCurvePointByIndex(k))
                    points.append(inner);
            }
        } else {
            throwUnexpectedData();
        }
    }
    return points;
}

// --- Metrics ---------------------------------------------------------------------------

double TextVYN::charHeight(short size)
{
    return QFontMetricsF(TextFonts::font(size)).lineSpacing() / TextFonts::dotsPerCentimetre();
}

double TextVYN::charWidth(short size)
{
    return charHeight(size);
}

double TextVYN::interline(short size)
{
    return kInterlineRatio * charHeight(size);
}

void TextVYN::updateDimensions()
{
    const QStringList lines = m_content.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    const QFontMetricsF metrics(TextFonts::font(m_letterSize));
    double widest = 0.0;
    for (const QString& line : lines)
        widest = std::max(widest, advance(metrics, line));
    const double height = charHeight(m_letterSize) * lines.size();
    m_width = widest > kMinimumBoxSide ? widest : kMinimumBoxSide;
    m_height = height > kMinimumBoxSide ? height : kMinimumBoxSide;
}

// --- Layout ----------------------------------------------------------------------------

QListEx<TextVYN::Character> TextVYN::breakUp() const
{
    if (!isPathText())
        return QListEx<Character>();
    const double c = charHeight(m_letterSize);
    return breakUp(m_content, c, c, m_letterSize, m_alignment, pathPoints());
}

QListEx<TextVYN::Character> TextVYN::breakUp(const QString& text, double charWidth, double charHeight, int size,
                                              QFlags<Qt::AlignmentFlag> alignment,
                                              const QListEx<CDbPointVYN*>& points)
{
    QListEx<GeoPoint2D> positions;
    for (const CDbPointVYN* point : points) {
        const GeoPoint2D position(point->x(), point->y());
        if (positions.isEmpty() || position != positions.last())
            positions.append(position);
    }
    return decompose(text, charWidth, charHeight, size, alignment, positions);
}

QListEx<TextVYN::Character> TextVYN::decompose(const QString& text, double /*charWidth*/, double /*charHeight*/,
                                                int size, QFlags<Qt::AlignmentFlag> alignment,
                                                const QListEx<GeoPoint2D>& positions)
{
    QListEx<Character> result;
    if (text.isEmpty())
        return result;

    static const QRegularExpression kLineBreaks(QStringLiteral("[\n\r]"));
    QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    for (QString& line : lines)
        line.remove(kLineBreaks);

    const QFontMetricsF metrics(TextFonts::font(size));
    const double h = metrics.height() / TextFonts::dotsPerCentimetre();
    // Taken at this layout's own size: a ratio kept from an earlier size would shift
    // the lines of every other size.
    const QFontMetrics integerMetrics(TextFonts::integerFont(size));
    const double r = integerMetrics.height() > 0
                         ? static_cast<double>(integerMetrics.ascent()) / integerMetrics.height()
                         : 0.0;

    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        double offset;
        if (alignment & Qt::AlignTop)
            offset = -(i + r) * h;
        else if (alignment & Qt::AlignVCenter)
            offset = (n * 0.5 - i - r) * h;
        else
            offset = (n - i - r) * h;
        layOutLine(lines.at(i), offsetPolyline(positions, offset), metrics, alignment, &result);
    }
    return result;
}

// --- Extents ---------------------------------------------------------------------------

GeoRectangle TextVYN::boxAround(const GeoPoint2D& centre) const
{
    const double w = m_width * 0.5;
    const double h = m_height * 0.5;
    GeoRectangle box;
    const GeoPoint2D corners[] = {centre + GeoPoint2D(-w, -h), centre + GeoPoint2D(w, -h),
                                  centre + GeoPoint2D(w, h), centre + GeoPoint2D(-w, h)};
    for (const GeoPoint2D& corner : corners)
        box.include(corner.rotated(m_angle, centre));
    return box;
}

GeoRectangle TextVYN::boundingRect() const
{
    if (!isPathText())
        return boxAround(m_center->position());
    GeoRectangle box;
    for (const Character& c : breakUp())
        box.include(c.position);
    const double c = charHeight(m_letterSize);
    box.expand(c, c);
    return box;
}

GeoRectangle TextVYN::boundingRect(const GradationData& nest, short size) const
{
    if (!isPathText())
        return boxAround(m_center->getVectorGradedPos(&nest, size));
    QListEx<GeoPoint2D> positions;
    for (const CDbPointVYN* point : pathPoints())
        positions.append(point->getVectorGradedPos(&nest, size));
    const double c = charHeight(m_letterSize);
    GeoRectangle box;
    for (const Character& ch : decompose(m_content, c, c, m_letterSize, m_alignment, positions))
        box.include(ch.position);
    box.expand(c, c);
    return box;
}

GeoRectangle TextVYN::boundingRect(const GradationData& nest) const
{
    GeoRectangle box;
    if (!isPathText()) {
        GeoRectangle all = nest.getVectorBoundRectInGrading(m_center);
        all.expand(m_width * 0.5 + kGradedBoxMargin, m_height * 0.5 + kGradedBoxMargin);
        const GeoPoint2D centre = all.center();
        const double w = all.width() * 0.5;
        const double h = all.height() * 0.5;
        const GeoPoint2D corners[] = {centre + GeoPoint2D(-w, -h), centre + GeoPoint2D(w, -h),
                                      centre + GeoPoint2D(w, h), centre + GeoPoint2D(-w, h)};
        for (const GeoPoint2D& corner : corners)
            box.include(corner.rotated(m_angle, centre));
        return box;
    }
    const QListEx<CDbPointVYN*> points = pathPoints();
    const double c = charHeight(m_letterSize);
    for (short size = 1; size <= nest.gradationNum(); ++size) {
        QListEx<GeoPoint2D> positions;
        for (const CDbPointVYN* point : points)
            positions.append(point->getVectorGradedPos(&nest, size));
        for (const Character& ch : decompose(m_content, c, c, m_letterSize, m_alignment, positions))
            box.include(ch.position);
    }
    box.expand(c, c);
    return box;
}

void TextVYN::scaleCurveText(const GeoPoint2D& origin, double sx, double sy)
{
    if (!isPathText())
        return;
    for (CDbPointVYN* point : pathPoints())
        point->setXY(origin.x() + (point->x() - origin.x()) * sx, origin.y() + (point->y() - origin.y()) * sy);
}

void TextVYN::updateCenter()
{
    const QListEx<Character> characters = breakUp();
    if (!characters.isEmpty())
        m_center->setXY(characters.first().position.x(), characters.first().position.y());
}

// --- JSON ------------------------------------------------------------------------------

XJsonObject TextVYN::toJson(bool withContent) const
{
    XJsonObject json;
    json.insert(QStringLiteral("center"), m_center->toJson());
    json.insert(QStringLiteral("alignment"), static_cast<int>(m_alignment));
    json.insert(QStringLiteral("letter_size"), m_letterSize);
    json.insert(QStringLiteral("angle"), m_angle);
    json.insert(QStringLiteral("path"), toJsonPath(m_path));
    if (withContent) {
        json.insert(QStringLiteral("height"), m_height);
        json.insert(QStringLiteral("width"), m_width);
        json.insert(QStringLiteral("content"), m_content);
    }
    return json;
}

void TextVYN::fromJson(const XJsonObject& json, bool withContent)
{
    // The path is read first and swapped in last, so that a malformed path leaves the
    // text as it was instead of half read and without its path.
    QListEx<CDbObjetVYN*> path = fromJsonPath(json.value(QStringLiteral("path")).toArray());
    PathGuard pathGuard(&path);

    m_center->fromJson(json.value(QStringLiteral("center")).toObject());
    m_alignment = QFlags<Qt::AlignmentFlag>(json.value(QStringLiteral("alignment")).toInt(0));
    m_letterSize = static_cast<short>(json.value(QStringLiteral("letter_size")).toInt(0));
    m_angle = json.value(QStringLiteral("angle")).toDouble(0);

    clearPath();
    m_path = path;
    pathGuard.release();

    if (withContent) {
        m_height = json.value(QStringLiteral("height")).toDouble(0);
        m_width = json.value(QStringLiteral("width")).toDouble(0);
        setContent(json.value(QStringLiteral("content")).toString());
    }
}

XJsonArray TextVYN::toJsonPath(const QListEx<CDbObjetVYN*>& path)
{
    XJsonArray array;
    for (const CDbObjetVYN* object : path) {
        XJsonObject element;
        if (const auto* point = dynamic_cast<const CDbPointVYN*>(object)) {
            element.insert(QStringLiteral("is_curve"), false);
            element.insert(QStringLiteral("point"), point->toJson());
        } else if (const auto* curve = dynamic_cast<const CurveObject*>(object)) {
            element.insert(QStringLiteral("is_curve"), true);
            element.insert(QStringLiteral("curve_id"), curve->Num_ID().toJson());
            element.insert(QStringLiteral("is_spline"), curve->isSpline());
            XJsonArray controls;
            for (const CDbPointVYN* control : curve->controlPoints())
                controls.append(control->toJson());
            element.insert(QStringLiteral("control_point"), controls);
        } else {
            throwUnexpectedData();
        }
        array.append(element);
    }
    return array;
}

QListEx<CDbObjetVYN*> TextVYN::fromJsonPath(const XJsonArray& array)
{
    QListEx<CDbObjetVYN*> path;
    PathGuard guard(&path);
    for (int i = 0; i < array.size();) {
        const XJsonObject element = array.at(i).toObject();
        if (!element.value(QStringLiteral("is_curve")).toBool(false)) {
            std::unique_ptr<CDbPointVYN> point(CDbPointVYN::create());
            point->fromJson(element.value(QStringLiteral("point")).toObject());
            path.append(point.release());
            ++i;
            continue;
        }
        VYN_REQUIRE(!path.isEmpty());
        std::unique_ptr<CurveObject> curve(element.value(QStringLiteral("is_spline")).toBool(false)
                                               ? new SplineObject()
                                               : CurveObject::create());
        CDbID id;
        id.fromJson(element.value(QStringLiteral("curve_id")).toObject());
        curve->Set_Num_ID(id);
        curve->setEndPoint(CDbGeoObjetVYN::begin, dynamic_cast<CDbPointVYN*>(path.last()));

        curve->destroyControlPoints();
        const XJsonArray controls = element.value(QStringLiteral("control_point")).toArray();
        for (const XJsonValue& value : controls) {
            std::unique_ptr<CDbPointVYN> control(CDbPointVYN::create());
            control->fromJson(value.toObject());
            curve->controlPoints().append(control.release());
        }

        // Past the end reads as an empty object: an end point at the origin.
        const XJsonObject next = i + 1 < array.size() ? array.at(i + 1).toObject() : XJsonObject();
        VYN_REQUIRE(!next.value(QStringLiteral("is_curve")).toBool(false));
        std::unique_ptr<CDbPointVYN> end(CDbPointVYN::create());
        end->fromJson(next.value(QStringLiteral("point")).toObject());
        curve->setEndPoint(CDbGeoObjetVYN::end, end.get());

        curve->allocateInternalPoints();
        curve->calculateCurve();
        path.append(curve.release());
        path.append(end.release());
        i += 2;
    }
    guard.release();
    return path;
}

} // namespace VynSystem
