// The piece of the shared model: a group of outlines, internal points, lines,
// darts, texts and images with its placement, plan and status. Abstract: the
// pattern and marker sides derive it and fill the document-dependent parts.
#pragma once

#include "core/QListEx.h"
#include "geometry/Rectangle.h"
#include "model/CDbObjetVYN.h"
#include "model/GabaritObject.h"
#include "model/TransferMatrix.h"
#include "model/VynConjoinGlobal.h"

#include <QColor>
#include <QtGlobal>

#include <boost/function.hpp>

#include <memory>

namespace VynSystem {

class CDbGroupGabaritManip;
class CDbImage;
class CDbInternalDart;
class CDbPieceInfo;
class CDbPointVYN;
class CDbViewManager;
class GradationData;
class LineObject;
class Mirror;
class TextVYN;
class TraitTree;
class t_Plan;

// The scale record of a piece.
struct VYNCONJOIN_EXPORT DbScaleInfo {
    double scaleX = 100.0; // percent
    double scaleY = 100.0; // percent
    double scaleMeasure = 0.0;
    bool lockScaleRatioXY = true;
    bool scaleGradingInfo = false;
    qint32 scaleType = 1;
};

class VYNCONJOIN_EXPORT CDbGroupObject : public CDbObjetVYN {
public:
    enum eStatus : qint32 { eShape = 0, ePiece = 1, e3DPiece = 2 };
    enum eLock : qint32 { eLockAll = 0, eLockOnMaster = 1, eLockIndependent = 2, eLockNone = 3 };

    ~CDbGroupObject() override;
    CDbGroupObject(const CDbGroupObject&) = delete;
    CDbGroupObject& operator=(const CDbGroupObject&) = delete;

    // Deletes *piece through its virtual destructor and nulls the pointer.
    static void destroyGroup(CDbGroupObject** piece);

    // Resets the piece to a fresh one of the given status; run only on freshly
    // constructed pieces, so it frees nothing the cleared pointers held.
    virtual void initializeGroup(eStatus status);

    QListEx<CDbObjetVYN*> subObjects() const override;
    QListEx<CDbObjetVYN*> subObjects(bool withTemplate) const;

    // The size nest of the piece's document; only the document sides know it.
    virtual GradationData* getGradation() const;

    // Status.
    eStatus status() const { return m_status; }
    void setStatus(eStatus status) { m_status = status; }
    bool isPiece() const { return m_status == ePiece || m_status == e3DPiece; }
    bool is3DPiece() const { return m_status == e3DPiece; }
    // Every piece has a grain line; a shape has none.
    bool getGrainLine() const { return isPiece(); }
    // The centre lives in the piece information, which comes with the piece
    // information code; null until then.
    CDbPointVYN* getGrainLineCenter() const;

    eLock Lock() const { return m_lock; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    bool getSelection() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isDisplay() const { return m_display == 1; }

    // The plan is not owned; setting it reaches every template down the chain.
    t_Plan* Plan() const { return m_plan; }
    void setPlan(t_Plan* plan);

    // The next piece of a chain kept by the marker side; not owned.
    CDbGroupObject* nextPiece() const { return m_nextPiece; }
    void setNextPiece(CDbGroupObject* next) { m_nextPiece = next; }

    CDbGroupObject* getTemplate() const { return m_templateGroup.get(); }
    bool hasTemplate() const { return m_templateGroup != nullptr; }
    bool isTemplate() const { return m_templateFlag; }

    Mirror* Miroir() const { return m_mirror; }
    bool isMirror() const { return m_mirror != nullptr; }
    CDbViewManager* getViewManager() const { return m_viewManager; }

    FctTransfer* fCTTransfer() { return &m_transfer; }
    const FctTransfer* fCTTransfer() const { return &m_transfer; }
    GeoRectangle getBoundRect() const { return m_boundRect; }
    void setBoundRect(const GeoRectangle& rect) { m_boundRect = rect; }

    // Outlines: an owned chain linked through each outline's next outline.
    GabaritObject* getGabarits() const { return m_firstGabarit; }
    // The outline cursor is a walk position, not piece state: const callers walk too.
    GabaritObject* getFirstGabarit() const;
    GabaritObject* getNextGabarit() const;
    short getGabaritsNumber() const;
    void addAGabarit(GabaritObject* outline);
    // Unlinks without destroying.
    void removeAGabarit(GabaritObject* outline);

    // Internal points: an owned open chain through the points' own links.
    CDbPointVYN* groupVectors() const { return m_firstVector; }
    CDbPointVYN* groupFirstVector();
    CDbPointVYN* groupNextVector();
    CDbPointVYN* groupLastVector();
    void groupAddVector(CDbPointVYN* point);
    // Unlinks without destroying; the cursor is cleared.
    void groupRemoveVector(CDbPointVYN* point);
    bool isGroupVector(const CDbPointVYN* point) const;
    short groupGetVectorIndex(const CDbPointVYN* point) const;
    QListEx<CDbPointVYN*> groupVectorsList() const;

    // The point of `other` that corresponds to `point` of this piece: by the
    // sides' structural equivalence, or by id.
    CDbPointVYN* vectorEquivalent(CDbGroupObject* other, const CDbPointVYN* point, bool byStructure) const;
    virtual CDbPointVYN* equivalentVectorOfGroup(CDbGroupObject* other, const CDbPointVYN* point) const = 0;

    // Images, owned, in list order.
    QListEx<CDbImage*>& getImages() { return m_images; }
    const QListEx<CDbImage*>& getImages() const { return m_images; }
    void addImageEnd(CDbImage* image);
    bool grInImage(CDbPointVYN* point, CDbImage** image, short* corner) const;
    double grLgHavingSegmentWithImage(CDbPointVYN* a, CDbPointVYN* b);

    // Internal lines: an owned chain through LineObject::next(); a line that
    // leaves it through removeALine alone belongs to the caller.
    LineObject* groupGetFirstLine() const { return m_firstLine; }
    LineObject* groupLines() const { return m_firstLine; }
    // Puts the line in front; false (nothing changed) when its two ends are the
    // same point, true (nothing changed) when it is already in the chain.
    bool addLine(LineObject* line);
    // Appends the line and leaves the line cursor on it.
    void addLineEnd(LineObject* line);
    // Unlinks without destroying; the line cursor is cleared.
    void removeALine(LineObject* line);
    // Destroys the line's curve, unlinks and deletes the line; its end points stay.
    void removeAndDestroyLine(LineObject** line);
    QListEx<LineObject*> getLinesList() const;
    // Whether some line has the point as V1 or V2 (pointer identity).
    bool isInALine(const CDbPointVYN* point) const;
    // Appends every line touching the point, in chain order; returns how many.
    short isInAndWhichLines(const CDbPointVYN* point, QListEx<LineObject*>& lines) const;

    // Heads of the chains whose classes come with the dart code; until then they
    // stay empty.
    CDbInternalDart* grPremiereDart() const { return m_firstInternalDart; }
    QListEx<TraitTree*> getTrainsList() const { return m_traitTrees; }

    // Texts, owned, in list order; a piece keeps its piece-information text first.
    const QListEx<TextVYN*>& getTexts() const { return m_texts; }
    // Turning a shape into a piece puts `text` (a new empty text when null) in front
    // of the texts and takes it; turning a piece into a shape destroys its first
    // text. When the piece already is what is asked nothing changes and `text`
    // stays the caller's.
    void setPiece(bool piece, TextVYN* text = nullptr);

protected:
    CDbGroupObject();

private:
    void purgeGroup();
    bool containsLine(const LineObject* line) const;
    void registerLineInTraitTrees(LineObject* line);
    void removeLineFromTraitTrees(LineObject* line);

    eModeGradation m_gradingMode = eModeGradation(0);
    std::unique_ptr<CDbGroupObject> m_templateGroup;
    FctTransfer m_transfer;
    CDbGroupObject* m_nextPiece = nullptr;
    QColor m_color;
    bool m_selected = false;
    bool m_templateFlag = false;
    eLock m_lock = eLockNone;
    double m_gradingScaleX = 1.0;
    double m_gradingScaleY = 1.0;
    // Mirror, view manager, piece information, darts, texts, trait trees and the
    // outline manager are classes of later subsystems: nothing fills these
    // members yet, so the piece frees none of them. The piece frees its lines.
    Mirror* m_mirror = nullptr;
    CDbViewManager* m_viewManager = nullptr;
    qint32 m_display = 1;
    GeoRectangle m_boundRect;
    GeoRectangle m_boundRectInGrading;
    bool m_boundRectInGradingToRecalculate = true;
    qint32 m_cachedRectFlags = -1; // -1: no valid cache
    DbScaleInfo m_scaleInfo;
    CDbPieceInfo* m_pieceInfo = nullptr;
    QListEx<CDbID> m_clones;
    t_Plan* m_plan = nullptr;
    CDbID m_masterId = CDbID::kIdZero;
    GeoRectangle m_cachedRect;
    eStatus m_status = eShape;
    QListEx<int> m_cachedRectSizes;
    QListEx<CDbImage*> m_images;
    mutable GabaritObject* m_currentGabarit = nullptr;
    GabaritObject* m_firstGabarit = nullptr;
    CDbPointVYN* m_currentVector = nullptr;
    CDbPointVYN* m_firstVector = nullptr;
    LineObject* m_currentLine = nullptr;
    LineObject* m_firstLine = nullptr;
    QListEx<TraitTree*> m_traitTrees;
    CDbInternalDart* m_firstInternalDart = nullptr;
    QListEx<TextVYN*> m_texts;
    boost::function<void()> m_changedCallback;
    CDbGroupGabaritManip* m_gabaritManip = nullptr;
};

} // namespace VynSystem
