// One matching of a nesting job (a MATCHING element): two stencils whose pieces
// must meet the fabric's pattern at given points, for checks and stripes.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QObject>
#include <QPointF>

#include <memory>

class QDomElement;

namespace VynSystem {

class MatchingInfoPrivate;

class LAYAPI_EXPORT MatchingInfo : public QObject {
public:
    MatchingInfo();
    ~MatchingInfo() override;

    void parseMatchingInfo(const QDomElement& matching);

    int matchType() const;
    int matchProperty() const;
    // The ID attributes of the two STENCIL elements; -1 when not given.
    int matchOne() const;
    int matchAnother() const;
    QPointF matchPointOne() const;
    QPointF matchPointAnother() const;
    QPointF matchOffset() const;
    QPointF swatchDistance() const;

private:
    friend class MatchingInfoPrivate;
    std::unique_ptr<MatchingInfoPrivate> d;
};

} // namespace VynSystem
