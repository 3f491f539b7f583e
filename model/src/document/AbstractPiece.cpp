// Neutral answers of the piece wrapper: what a side that does not override a
// question reports (nothing shown, nothing graded, nothing locked).
#include "model/AbstractPiece.h"

namespace VynSystem {

AbstractPiece::AbstractPiece()
    : QObject(nullptr)
{
}

AbstractPiece::~AbstractPiece() = default;

GeoPoint2D AbstractPiece::emblemsPos() const
{
    return GeoPoint2D(0.0, 0.0);
}

QSize AbstractPiece::emblemsSize() const
{
    return QSize();
}

int AbstractPiece::zvalueHint() const
{
    return 0;
}

AbstractPiece::GradingMode AbstractPiece::gradingMode() const
{
    return kNeutralGradingMode;
}

void AbstractPiece::setGradingMode(GradingMode)
{
}

AbstractPiece::GradingMode AbstractPiece::sewingGradingMode() const
{
    return kNeutralGradingMode;
}

void AbstractPiece::setSewingGradingMode(GradingMode)
{
}

QListEx<AbstractPiece::TextInfo> AbstractPiece::textInfos() const
{
    return QListEx<TextInfo>();
}

AbstractPiece::SewingState AbstractPiece::sewingState() const
{
    return kNeutralSewingState;
}

void AbstractPiece::setSewingState(SewingState)
{
}

bool AbstractPiece::is3DPiece() const
{
    return false;
}

bool AbstractPiece::isMaster() const
{
    return false;
}

bool AbstractPiece::isClone() const
{
    return false;
}

bool AbstractPiece::isLocked() const
{
    return false;
}

} // namespace VynSystem
