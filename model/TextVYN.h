// TextVYN: a text written on a piece, either a straight box of lines around its centre
// point turned by an angle, or a text laid along a path of points and curves; the box
// size, the character layout along a path and the bounding rectangles in every size.
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/VynConjoinGlobal.h"

#include <QChar>
#include <QFlags>
#include <QString>
#include <Qt>

namespace VynSystem {

class CDbObjetVYN;
class CDbPointVYN;
class GradationData;

class VYNCONJOIN_EXPORT TextVYN {
public:
    // The layout of one character of a path text.
    struct Character {
        QChar character;
        GeoPoint2D position;
        double angle = 0.0; // degrees
    };

    // The centre is a new point of the registered point class, of type TypeCorner.
    TextVYN();
    TextVYN(const TextVYN& other);
    TextVYN& operator=(const TextVYN& other);
    // Deletes the centre and every path object.
    ~TextVYN();

    CDbPointVYN* center() { return m_center; }
    const CDbPointVYN* center() const { return m_center; }
    // Copies position and point data into the centre.
    void setCenter(const CDbPointVYN& point);
    // Moves the centre only.
    void setCenter(const GeoPoint2D& position);

    double width() const { return m_width; }
    double height() const { return m_height; }

    QFlags<Qt::AlignmentFlag> alignment() const { return m_alignment; }
    void setAlignment(QFlags<Qt::AlignmentFlag> alignment);
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    short letterSize() const { return m_letterSize; }
    void setLetterSize(short size);
    const QString& content() const { return m_content; }
    void setContent(const QString& content);

    // A copy of the list; the objects stay owned by the text.
    QListEx<CDbObjetVYN*> path() const { return m_path; }
    // Replaces the path by copies of the given points and curves (ids kept). The
    // argument may be a copy of path(), never the member itself.
    void setPath(const QListEx<CDbObjetVYN*>& objects);
    // The path points, with the inner points of every curve between its ends.
    QListEx<CDbPointVYN*> pathPoints() const;

    bool selected() const;
    void setSelected(bool on);

    // Font measures of a letter size in points, in model units.
    static double charHeight(short size);
    static double charWidth(short size);
    static double interline(short size);

    // The character layout of a path text; empty for a straight text.
    QListEx<Character> breakUp() const;
    static QListEx<Character> breakUp(const QString& text, double charWidth, double charHeight, int size,
                                      QFlags<Qt::AlignmentFlag> alignment, const QListEx<CDbPointVYN*>& points);
    // charWidth and charHeight take no part: every measure comes from size.
    static QListEx<Character> decompose(const QString& text, double charWidth, double charHeight, int size,
                                        QFlags<Qt::AlignmentFlag> alignment, const QListEx<GeoPoint2D>& positions);

    GeoRectangle boundingRect() const;
    GeoRectangle boundingRect(const GradationData& nest, short size) const;
    GeoRectangle boundingRect(const GradationData& nest) const;

    // Scales a path text's points about origin; the centre and the box stay.
    void scaleCurveText(const GeoPoint2D& origin, double sx, double sy);
    // Moves the centre of a path text onto its first character.
    void updateCenter();

    // The JSON form; the flag says whether the box and the content are written / read.
    XJsonObject toJson(bool withContent) const;
    void fromJson(const XJsonObject& json, bool withContent);
    static XJsonArray toJsonPath(const QListEx<CDbObjetVYN*>& path);
    // The caller owns the objects returned.
    static QListEx<CDbObjetVYN*> fromJsonPath(const XJsonArray& array);

private:
    // Fewer than two path objects make a straight text.
    bool isPathText() const { return m_path.size() >= 2; }
    void updateDimensions();
    void clearPath();
    GeoRectangle boxAround(const GeoPoint2D& centre) const;

    CDbPointVYN* m_center; // owned
    double m_width = 0.0;
    double m_height = 0.0;
    QFlags<Qt::AlignmentFlag> m_alignment = Qt::AlignHCenter | Qt::AlignBottom;
    short m_letterSize = 18;
    double m_angle = 0.0;
    QListEx<CDbObjetVYN*> m_path; // objects owned
    QString m_content;
};

} // namespace VynSystem
