// Search by id over the model's chains. Each walk is linear and stops at the first match
// unless a match list asks for all; refusals come before any output is written beyond the
// initial nulling.
#include "model/SeekingObjectVYN.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbImage.h"
#include "model/CDbObjetVYN.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/CDbExternalContour.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/Iterators.h"
#include "model/LineObject.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/TextVYN.h"
#include "model/VynShirring.h"

#include <QDebug>

namespace VynSystem {

namespace {

bool hasId(const CDbObjetVYN* object, const CDbID& id)
{
    return object && object->Num_ID() == id;
}

// Darts, folds, shirrings and seam corners are chain links that carry no id yet; a class
// that later also derives the root object is matched through that part.
template <class T>
bool chainLinkHasId(const T* link, const CDbID& id)
{
    return hasId(dynamic_cast<const CDbObjetVYN*>(link), id);
}

template <class Iterator, class T>
bool firstLinkWithId(Iterator iterator, const CDbID& id, T** found)
{
    T* link = nullptr;
    while (iterator.next(link)) {
        if (chainLinkHasId(link, id)) {
            *found = link;
            return true;
        }
    }
    return false;
}

CDbPointVYN* controlPointWithId(const CurveObject* curve, const CDbID& id)
{
    if (!curve)
        return nullptr;
    for (CDbPointVYN* control : curve->controlPoints()) {
        if (hasId(control, id))
            return control;
    }
    return nullptr;
}

// One search of an outline-held kind over every outline of the piece, in outline order.
template <class T>
bool searchOutlines(const CDbGroupObject* piece, const CDbID& id, T** found, GabaritObject** outline)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr && outline != nullptr);
    *found = nullptr;
    *outline = nullptr;
    IteratorGabarit outlines(piece);
    GabaritObject* each = nullptr;
    while (outlines.next(each)) {
        if (SeekingObjectVYN::objectAccordingID(each, id, found)) {
            *outline = each;
            return true;
        }
    }
    return false;
}

// A typed search of an outline-held kind, handing back the root part.
template <class T>
bool foundInOutlinesAsRoot(const CDbGroupObject* piece, const CDbID& id, CDbObjetVYN** found)
{
    T* object = nullptr;
    GabaritObject* outline = nullptr;
    if (!SeekingObjectVYN::objectAccordingID(piece, id, &object, &outline))
        return false;
    *found = dynamic_cast<CDbObjetVYN*>(object);
    return *found != nullptr;
}

// A typed search of a piece-held kind, handing back the root part.
template <class T>
bool foundInPieceAsRoot(const CDbGroupObject* piece, const CDbID& id, CDbObjetVYN** found)
{
    T* object = nullptr;
    if (!SeekingObjectVYN::objectAccordingID(piece, id, &object))
        return false;
    *found = dynamic_cast<CDbObjetVYN*>(object);
    return *found != nullptr;
}

// Records a point hit: into the list when one is kept, else as the single result.
bool recordPoint(CDbPointVYN* point, CDbPointVYN** found, QListEx<CDbPointVYN*>* matches)
{
    if (matches) {
        matches->append(point);
        if (!*found)
            *found = point;
        return false; // keep collecting
    }
    *found = point;
    return true;
}

bool anythingFound(CDbPointVYN* const* found, const QListEx<CDbPointVYN*>* matches)
{
    return matches ? !matches->isEmpty() : *found != nullptr;
}

// What the outline holds, and the sub-objects of each: objects kept only inside another
// one. A match that is not a point still tells the outline.
bool subObjectWithId(const GabaritObject* outline, const CDbID& id, CDbPointVYN** found)
{
    for (CDbObjetVYN* held : outline->subObjects()) {
        QListEx<CDbObjetVYN*> candidates = held->subObjects();
        candidates.prepend(held);
        for (CDbObjetVYN* sub : candidates) {
            if (hasId(sub, id)) {
                *found = dynamic_cast<CDbPointVYN*>(sub);
                return true;
            }
        }
    }
    return false;
}

} // namespace

// ---- on a piece ----

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbImage** found)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr);
    *found = nullptr;
    for (CDbImage* image : piece->getImages()) {
        if (hasId(image, id)) {
            *found = image;
            return true;
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbInternalDart** found)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr);
    *found = nullptr;
    return firstLinkWithId(IteratorClipInternal(piece), id, found);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbObjetVYN** found)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr);
    *found = nullptr;

    if (hasId(piece, id)) {
        *found = const_cast<CDbGroupObject*>(piece);
        return true;
    }
    GabaritObject* outline = nullptr;
    if (objectAccordingID(piece, id, &outline)) {
        *found = outline;
        return true;
    }
    CDbPointVYN* point = nullptr;
    if (objectAccordingID(piece, id, &point, &outline)) {
        *found = point;
        return true;
    }
    LineObject* line = nullptr;
    if (objectAccordingID(piece, id, &line, false)) {
        *found = line;
        return true;
    }
    CurveObject* curve = nullptr;
    if (objectAccordingID(piece, id, &curve, &outline, &line, false)) {
        *found = curve;
        return true;
    }
    if (foundInOutlinesAsRoot<DartContour>(piece, id, found)
        || foundInPieceAsRoot<CDbInternalDart>(piece, id, found)) {
        return true;
    }
    CDbImage* image = nullptr;
    if (objectAccordingID(piece, id, &image)) {
        *found = image;
        return true;
    }
    if (foundInOutlinesAsRoot<Fold>(piece, id, found) || foundInOutlinesAsRoot<VynShirring>(piece, id, found)
        || foundInOutlinesAsRoot<SewingCorner>(piece, id, found)) {
        return true;
    }
    Sewing* sewing = nullptr;
    if (objectAccordingID(piece, id, &sewing, &outline)) {
        *found = sewing;
        return true;
    }
    CDbPointVYN* grainCentre = piece->getGrainLineCenter();
    if (hasId(grainCentre, id)) {
        *found = grainCentre;
        return true;
    }
    // The text search refuses kIdZero; the generic search simply has no text to give for it.
    TextVYN* text = nullptr;
    if (!id.isZero() && objectAccordingID(piece, id, &text)) {
        *found = text->center();
        return true;
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbPointVYN** found,
                                         GabaritObject** outline)
{
    VYN_REQUIRE(outline != nullptr);
    return objectAccordingID(piece, id, found, nullptr, outline);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbPointVYN** found,
                                         QListEx<CDbPointVYN*>* matches, GabaritObject** outline)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr && outline != nullptr);
    *found = nullptr;
    *outline = nullptr;

    // 1. The piece's own points.
    CDbPointVYN* internal = nullptr;
    if (objectAccordingID(piece, id, &internal, false) && recordPoint(internal, found, matches))
        return true;

    // 2. Each outline: its points, else what its objects hold.
    IteratorGabarit outlines(piece);
    GabaritObject* each = nullptr;
    while (outlines.next(each)) {
        CDbPointVYN* point = nullptr;
        QListEx<CDbPointVYN*> outlineMatches;
        if (objectAccordingID(each, id, &point, matches ? &outlineMatches : nullptr)) {
            if (!*outline)
                *outline = each;
            if (!matches) {
                *found = point;
                return true;
            }
            matches->append(outlineMatches);
            if (!*found)
                *found = outlineMatches.first();
            continue;
        }
        CDbPointVYN* held = nullptr;
        if (subObjectWithId(each, id, &held)) {
            if (!*outline)
                *outline = each;
            if (held && recordPoint(held, found, matches))
                return true;
        }
    }
    if (anythingFound(found, matches))
        return true;

    // 3. The points of the curved internal lines: controls first, then intermediates.
    IteratorLine lines(piece);
    LineObject* line = nullptr;
    while (lines.next(line)) {
        if (!line->linkIsCurve())
            continue;
        const CurveObject* curve = line->getCurveLine();
        for (CDbPointVYN* control : curve->controlPoints()) {
            if (hasId(control, id) && recordPoint(control, found, matches))
                return true;
        }
        IteratorCurvePoints intermediates(*curve, IteratorCurvePoints::IntermediatePoints,
                                          IteratorCurvePoints::StartToEnd);
        CDbPointVYN* point = nullptr;
        while (intermediates.next(point)) {
            if (hasId(point, id) && recordPoint(point, found, matches))
                return true;
        }
    }
    if (anythingFound(found, matches))
        return true;

    // 4. The centres of the texts.
    for (TextVYN* text : piece->getTexts()) {
        if (!text)
            continue;
        CDbPointVYN* centre = text->center();
        if (hasId(centre, id) && recordPoint(centre, found, matches))
            return true;
    }
    if (anythingFound(found, matches))
        return true;

    // 5. The grain line's centre, which only a piece has.
    if (piece->isPiece()) {
        CDbPointVYN* centre = piece->getGrainLineCenter();
        if (hasId(centre, id))
            recordPoint(centre, found, matches);
    }
    return anythingFound(found, matches);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbPointVYN** found,
                                         bool withControls)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr);
    *found = nullptr;

    IteratorVector points(piece);
    CDbPointVYN* point = nullptr;
    while (points.next(point)) {
        if (hasId(point, id)) {
            *found = point;
            return true;
        }
    }
    if (!withControls)
        return false;

    IteratorLine lines(piece);
    LineObject* line = nullptr;
    while (lines.next(line)) {
        if ((*found = controlPointWithId(line->getCurveLine(), id)))
            return true;
    }
    IteratorGabarit outlines(piece);
    GabaritObject* outline = nullptr;
    while (outlines.next(outline)) {
        IteratorCurve curves(outline);
        CurveObject* curve = nullptr;
        while (curves.next(curve)) {
            if ((*found = controlPointWithId(curve, id)))
                return true;
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, CurveObject** found,
                                         GabaritObject** outline, LineObject** line, bool withSewings)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr && outline != nullptr && line != nullptr);
    *found = nullptr;
    *outline = nullptr;
    *line = nullptr;

    IteratorGabarit outlines(piece);
    GabaritObject* each = nullptr;
    while (outlines.next(each)) {
        if (objectAccordingID(each, id, found, withSewings)) {
            *outline = each;
            return true;
        }
    }
    IteratorLine lines(piece);
    LineObject* candidate = nullptr;
    while (lines.next(candidate)) {
        if (candidate->linkIsCurve() && hasId(candidate->getCurveLine(), id)) {
            *found = candidate->getCurveLine();
            *line = candidate;
            return true;
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, DartContour** found,
                                         GabaritObject** outline)
{
    return searchOutlines(piece, id, found, outline);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, Fold** found,
                                         GabaritObject** outline)
{
    return searchOutlines(piece, id, found, outline);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, VynShirring** found,
                                         GabaritObject** outline)
{
    return searchOutlines(piece, id, found, outline);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, Sewing** found,
                                         GabaritObject** outline)
{
    return searchOutlines(piece, id, found, outline);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, SewingCorner** found,
                                         GabaritObject** outline)
{
    return searchOutlines(piece, id, found, outline);
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, GabaritObject** found)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr);
    *found = nullptr;
    IteratorGabarit outlines(piece);
    GabaritObject* outline = nullptr;
    while (outlines.next(outline)) {
        if (hasId(outline, id)) {
            *found = outline;
            return true;
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, LineObject** found,
                                         bool withControls)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr);
    *found = nullptr;
    IteratorLine lines(piece);
    LineObject* line = nullptr;
    while (lines.next(line)) {
        if (hasId(line, id)) {
            *found = line;
            return true;
        }
        if (withControls && line->getCurveLine()) {
            const bool onControl = controlPointWithId(line->getCurveLine(), id) != nullptr;
            qDebug() << "SeekingObjectVYN::objectAccordingID ???";
            if (onControl) {
                *found = line;
                return true;
            }
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const CDbGroupObject* piece, CDbID id, TextVYN** found)
{
    VYN_REQUIRE(piece != nullptr && found != nullptr);
    VYN_REQUIRE(id != CDbID::kIdZero);
    *found = nullptr;
    for (TextVYN* text : piece->getTexts()) {
        if (text && hasId(text->center(), id)) {
            *found = text;
            return true;
        }
    }
    return false;
}

// ---- on an outline ----

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, CDbExternalContour** found)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    for (CDbExternalContour* contour : outline->externalContours()) {
        if (hasId(contour, id)) {
            *found = contour;
            return true;
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, CDbPointVYN** found)
{
    return objectAccordingID(outline, id, found, nullptr);
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, CDbPointVYN** found,
                                         QListEx<CDbPointVYN*>* matches)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    IteratorVectorGabarit points(outline, kAllPoints);
    CDbPointVYN* point = nullptr;
    bool any = false;
    while (points.next(point)) {
        if (!hasId(point, id))
            continue;
        if (!matches) {
            *found = point;
            return true;
        }
        matches->append(point);
        any = true;
    }
    return any;
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, CurveObject** found,
                                         bool withSewings)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    IteratorCurve curves(outline);
    CurveObject* curve = nullptr;
    while (curves.next(curve)) {
        if (hasId(curve, id)) {
            *found = curve;
            return true;
        }
    }
    if (!withSewings)
        return false;
    IteratorSewing sewings(outline);
    Sewing* sewing = nullptr;
    while (sewings.next(sewing)) {
        LineObject* segment = sewing->getInternalSegment();
        if (segment && hasId(segment->getCurveLine(), id)) {
            *found = segment->getCurveLine();
            return true;
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, DartContour** found)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    return firstLinkWithId(IteratorClipContour(outline), id, found);
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, Fold** found)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    return firstLinkWithId(IteratorPleat(outline), id, found);
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, VynShirring** found)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    return firstLinkWithId(IteratorShirring(outline), id, found);
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, Sewing** found)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    IteratorSewing sewings(outline);
    Sewing* sewing = nullptr;
    while (sewings.next(sewing)) {
        if (hasId(sewing, id)) {
            *found = sewing;
            return true;
        }
    }
    return false;
}

bool SeekingObjectVYN::objectAccordingID(const GabaritObject* outline, CDbID id, SewingCorner** found)
{
    VYN_REQUIRE(outline != nullptr && found != nullptr);
    *found = nullptr;
    return firstLinkWithId(IteratorCornerSewing(outline), id, found);
}

// ---- on a plan ----

bool SeekingObjectVYN::objectAccordingID(const t_Plan* plan, CDbID id, CDbGroupObject** found)
{
    VYN_REQUIRE(plan != nullptr && found != nullptr);
    *found = nullptr;
    boost::shared_ptr<AbstrIteratorGroup> groups = AbstrIteratorGroup::create(plan, kEveryGroup);
    CDbGroupObject* group = nullptr;
    while (groups->next(group)) {
        if (hasId(group, id)) {
            *found = group;
            return true;
        }
    }
    return false;
}

} // namespace VynSystem
