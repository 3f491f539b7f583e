// The document-level wrapper of one piece: what pattern and marker documents hold,
// list, add and remove without knowing their own side's concrete piece class.
// This library gives the neutral answers; each side overrides what it shows.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "core/QListEx.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <boost/enable_shared_from_this.hpp>
#include <boost/tuple/tuple.hpp>

namespace VynSystem {

class CDbGroupObject;

class VYNCONJOIN_EXPORT AbstractPiece : public QObject, public boost::enable_shared_from_this<AbstractPiece> {
    Q_OBJECT
public:
    // Passed through untouched by this library; 0 is the neutral value of both.
    enum GradingMode : qint32 { kNeutralGradingMode = 0 };
    enum SewingState : qint32 { kNeutralSewingState = 0 };

    // Position, alignment and text of one text shown with the piece.
    using TextInfo = boost::tuple<GeoPoint2D, Qt::Alignment, QString>;

    AbstractPiece();
    ~AbstractPiece() override;

    virtual GeoRectangle boundRect(bool, bool, bool) const = 0;
    virtual GeoPoint2D emblemsPos() const;
    virtual QSize emblemsSize() const;
    virtual int zvalueHint() const;
    virtual GradingMode gradingMode() const;
    virtual void setGradingMode(GradingMode mode);
    virtual GradingMode sewingGradingMode() const;
    virtual void setSewingGradingMode(GradingMode mode);
    virtual QListEx<TextInfo> textInfos() const;
    virtual SewingState sewingState() const;
    virtual void setSewingState(SewingState state);
    virtual CDbGroupObject* wrappedGroup() const = 0;
    virtual bool isPiece() const = 0;
    virtual bool is3DPiece() const;
    virtual bool isMaster() const;
    virtual bool isClone() const;
    virtual bool isLocked() const;

signals:
    // Something shown by the piece changed (a new size nest, edited grading of a base block).
    void changed();
};

} // namespace VynSystem
