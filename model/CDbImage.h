// A picture placed on a piece: four internal points of the piece mark its corners
// and a key names the picture in the document's image library. The image owns no
// points and no pixels; it keeps its corners a rectangle in every graded size.
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/CDbID.h"
#include "model/CDbObjetVYN.h"
#include "model/VynConjoinGlobal.h"

#include <QString>
#include <QVector>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class CDbProvideParams;
class GradationData;

class VYNCONJOIN_EXPORT CDbImage : public CDbObjetVYN {
public:
    // Corners run around the image: LeftBottom and RightTop are opposite.
    enum Corner { NoCorner = -1, LeftBottom = 0, LeftTop = 1, RightTop = 2, RightBottom = 3 };

    CDbImage();
    // The copy of source for targetPiece, appended to targetPiece's images; the
    // corners become targetPiece's points that correspond to source's corners.
    CDbImage(CDbImage* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece, DbCopy mode);
    ~CDbImage() override;

    CDbImage(const CDbImage&) = delete;
    CDbImage& operator=(const CDbImage&) = delete;

    static CDbImage* newImage();
    void destroyImage();
    // Deletes every image, the last first, and empties the list.
    static void destroyImages(QListEx<CDbImage*>& images);

    QListEx<CDbObjetVYN*> subObjects() const override;

    // Clone hooks: an image takes no part in clone propagation of its own.
    bool addClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool removeClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool modifyClone(const CDbGroupObject* master, CDbObjetVYN* counterpart, CDbGroupObject* clone,
                     const CDbProvideParams& params) override;
    bool changeClonePointStatus(const CDbGroupObject* master, CDbGroupObject* clone,
                                const CDbProvideParams& params) override;
    bool modifyCloneGabairtTransfert(const CDbGroupObject* master, CDbGroupObject* clone, CDbObjetVYN* counterpart,
                                     const CDbProvideParams& params) override;
    bool cloneDifferentUtil(bool flag, CDbObjetVYN* other, const CDbGroupObject* master, CDbObjetVYN* counterpart,
                            CDbGroupObject* clone, const CDbProvideParams& params) override;
    void destroyCloneElementParamsInstant() override;

    // The persistent form inside a piece: corners as ids of the piece's points.
    XJsonObject toJson(const CDbGroupObject* piece) const;
    void fromJson(const XJsonObject& json, CDbGroupObject* piece);
    using CDbObjetVYN::fromJson;
    using CDbObjetVYN::toJson;

    CDbPointVYN* getVector(Corner c) const;
    void vectorSet(Corner c, CDbPointVYN* point);
    static bool isCornerVisible(Corner c);
    bool isInThisImage(CDbPointVYN* point, Corner* which);
    void replaceVector(CDbPointVYN* oldPoint, CDbPointVYN* newPoint);

    QString getImageId() const { return m_imageId; }
    void setImageId(const QString& id) { m_imageId = id; }

    bool getSelection();
    void setSelection(bool selected);
    bool noVectorSelect() { return !getSelection(); }

    GeoRectangle getBoundRect();
    bool isInterSegmentImage(GeoPoint2D* a, GeoPoint2D* b);
    double withInterHavingLgSegment(CDbPointVYN* a, CDbPointVYN* b);

    static void removalOfImageIsolated(CDbGroupObject* piece, QListEx<CDbPointVYN*>& points);
    // Squares the image in the base size and in every size of nest (null: base only).
    void calculatedImage(const GradationData* nest);

protected:
    void initialize();

private:
    QVector<CDbPointVYN*> m_corners;
    QString m_imageId;
};

} // namespace VynSystem
