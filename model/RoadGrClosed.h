// RoadGrClosed: a closed path through the internal lines of a piece, found by a
// depth-first search that prefers the sharpest left turn, and turned into polygon
// positions or into the piece's outline; plus the helpers that cut pieces along it.
#pragma once

#include "core/QListEx.h"
#include "geometry/Point2D.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class CurveObject;
class GabaritObject;
class LineObject;

class VYNCONJOIN_EXPORT RoadGrClosed {
public:
    RoadGrClosed() = default;
    RoadGrClosed(const RoadGrClosed& other) = default;
    RoadGrClosed& operator=(const RoadGrClosed& other) = default;
    ~RoadGrClosed() = default;

    // The lines and the start are the piece's: the path only points at them.
    const QListEx<LineObject*>& getLines() const { return lines; }
    CDbPointVYN* getStart() const { return start; }

    bool findClosePathMaximal(CDbGroupObject* piece);
    bool findCycle(const QListEx<CDbPointVYN*>& points, const QListEx<LineObject*>& lines, short index,
                   bool fromFirstLine);
    static QListEx<LineObject*> findLineExtendingPath(const QListEx<LineObject*>& remaining,
                                                      const QListEx<LineObject*>& path,
                                                      const QListEx<CDbPointVYN*>& points);
    // Candidates by ascending turn key: the sharpest left turn first.
    static QListEx<LineObject*> sortLineExtending(CDbPointVYN* last, CDbPointVYN* reference,
                                                  const QListEx<LineObject*>& candidates);
    // The neighbour of an end of the curve inside the curve.
    static CDbPointVYN* getCurvatureNext(CurveObject* curve, CDbPointVYN* point);
    // Whether the closed polygon of the positions (start not repeated) is simple.
    static bool isSimplePolygon(const QListEx<GeoPoint2D>& positions);
    static QListEx<GeoPoint2D> createListFromThePath(const RoadGrClosed& path);
    void createContourFromThePath(CDbGroupObject* piece);

    static void findPathOfExternalLines(CDbGroupObject* piece, CDbPointVYN* first, CDbPointVYN* second,
                                        GabaritObject* walked, GabaritObject* other,
                                        QListEx<CDbPointVYN*>& result);
    static void findPathOfInternalLines(CDbGroupObject* piece, CDbPointVYN* start, GabaritObject* walked,
                                        GabaritObject* other, QListEx<CDbPointVYN*>& result);
    static void invertSelectionVectors(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* first,
                                       CDbPointVYN* second);
    static void removeVectorContourNonSelectNextLiens(CDbGroupObject* piece, GabaritObject* outline);

private:
    bool searchStep(QListEx<LineObject*>& remaining, QListEx<LineObject*>& path,
                    QListEx<CDbPointVYN*>& reached, bool& found);
    bool closesSimply(const QListEx<LineObject*>& path, CDbPointVYN* first) const;

    QListEx<LineObject*> lines;
    CDbPointVYN* start = nullptr;
};

} // namespace VynSystem
