// Relinking of an outline's contour ring.
#include "model/GabaritManip.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"

namespace VynSystem {

namespace {

bool isContourPointProper(const CDbPointVYN* point)
{
    return point->type() == PointFeature::TypeCorner || point->type() == PointFeature::TypeIntermediate;
}

// The head's successor when the head leaves: the first following point of type
// 1 or 2, else the head's next, else nothing.
CDbPointVYN* headAfterDetaching(CDbPointVYN* head)
{
    if (head->next() == head)
        return nullptr;
    for (CDbPointVYN* point = head->next(); point != head; point = point->next()) {
        if (isContourPointProper(point))
            return point;
    }
    return head->next();
}

} // namespace

void GabaritManip::detachVectorFromContour(GabaritObject* outline, CDbPointVYN* point)
{
    VYN_REQUIRE(outline != nullptr);
    VYN_REQUIRE(point != nullptr);
    VYN_REQUIRE(outline->isVectorContour(point));

    outline->m_currentContourVector = nullptr;
    if (point == outline->m_firstContourVector)
        outline->m_firstContourVector = headAfterDetaching(point);
    CDbPointVYN* before = point->previous();
    CDbPointVYN* after = point->next();
    before->setNext(after);
    after->setPrevious(before);
    point->setNext(nullptr);
    point->setPrevious(nullptr);
}

} // namespace VynSystem
