// The fabric of a nesting job (the FABRIC element): width, spreading, tilt and the
// spaces, gap and stripe repeat the engine must keep.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QObject>
#include <QPointF>

#include <memory>

class QDomElement;

namespace VynSystem {

class MarkerInfoPrivate;

class LAYAPI_EXPORT MarkerInfo : public QObject {
public:
    // Values of foldType().
    enum FoldType : quint32 {
        SingleLayer = 0,
        BookFold = 1,
        BookFoldAlignedTop = 2,
        Tubular = 3,
    };

    MarkerInfo();
    ~MarkerInfo() override;

    void parseMarkerInfo(const QDomElement& fabric);

    quint32 foldType() const;
    double width() const;
    double maxTilt() const;
    double tiltStep() const;
    double spaceTop() const;
    double spaceBottom() const;
    double spaceLeft() const;
    QPointF fabricGap() const;
    QPointF stripeOffset() const;
    QPointF strip() const;

private:
    friend class MarkerInfoPrivate;
    std::unique_ptr<MarkerInfoPrivate> d;
};

} // namespace VynSystem
