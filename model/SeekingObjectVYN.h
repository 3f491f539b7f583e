// Finding again, by id, an object of a piece, of an outline or of a plan: clones, mirrors,
// selections and rebuilt contours keep ids where a pointer would not survive. Static walks
// only, one overload per kind sought; none of them changes the model.
#pragma once

#include "core/QListEx.h"
#include "model/CDbID.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbExternalContour;
class CDbGroupObject;
class CDbImage;
class CDbInternalDart;
class CDbObjetVYN;
class CDbPointVYN;
class CurveObject;
class DartContour;
class Fold;
class GabaritObject;
class LineObject;
class Sewing;
class SewingCorner;
class TextVYN;
class VynShirring;
class t_Plan;

// Every overload first nulls its output pointers and answers whether something was found;
// the container, `found` and every further output pointer must be non-null (AssertionError
// "Invalid Operation" otherwise). Unless stated, the first match in walk order wins.
class VYNCONJOIN_EXPORT SeekingObjectVYN {
public:
    // --- On a piece ----------------------------------------------------------------------
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbImage** found);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbInternalDart** found);
    // Any kind, in a fixed order: the piece, outline, point, line, curve, contour dart,
    // internal dart, image, fold, shirring, seam corner, seam, grain-line centre, text centre.
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbObjetVYN** found);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbPointVYN** found,
                                  GabaritObject** outline);
    // With a match list every point with the id is collected (ids kept by a copy may
    // repeat); the result is then whether the list is non-empty.
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbPointVYN** found,
                                  QListEx<CDbPointVYN*>* matches, GabaritObject** outline);
    // The piece's internal points; with controls also the control points of the lines'
    // curves, then of every outline's curves.
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, CDbPointVYN** found, bool withControls);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, CurveObject** found,
                                  GabaritObject** outline, LineObject** line, bool withSewings);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, DartContour** found,
                                  GabaritObject** outline);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, Fold** found, GabaritObject** outline);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, VynShirring** found,
                                  GabaritObject** outline);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, Sewing** found, GabaritObject** outline);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, SewingCorner** found,
                                  GabaritObject** outline);
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, GabaritObject** found);
    // A line matches by its own id or, with controls, by a control point of its curve.
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, LineObject** found, bool withControls);
    // Texts carry no id of their own: they match by their centre point's id, never kIdZero.
    static bool objectAccordingID(const CDbGroupObject* piece, CDbID id, TextVYN** found);

    // --- On an outline ---------------------------------------------------------------------
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, CDbExternalContour** found);
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, CDbPointVYN** found);
    // With a match list, *found stays null and every match is appended.
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, CDbPointVYN** found,
                                  QListEx<CDbPointVYN*>* matches);
    // The outline's curves; with seams also the curves of the seams' internal lines.
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, CurveObject** found, bool withSewings);
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, DartContour** found);
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, Fold** found);
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, VynShirring** found);
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, Sewing** found);
    static bool objectAccordingID(const GabaritObject* outline, CDbID id, SewingCorner** found);

    // --- On a plan -------------------------------------------------------------------------
    // The plan's groups, through the registered group iterator.
    static bool objectAccordingID(const t_Plan* plan, CDbID id, CDbGroupObject** found);
};

} // namespace VynSystem
