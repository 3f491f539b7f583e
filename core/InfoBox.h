// The live readouts of interactive tools (cursor position, distances, angles, a lock
// marker, a progress bar, a red message). The GUI supplies the display; without one
// the application object answers a box that shows nothing.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QFlags>
#include <QString>

namespace VynSystem {

class GeoPoint2D;

class VYNCORE_EXPORT InfoBox {
public:
    // One bit per item; the item number is the index of the lowest set bit.
    enum ItemFlag : unsigned {
        PositionX = 0x1,
        PositionY = 0x2,
        OffsetX = 0x4,
        OffsetY = 0x8,
        Distance = 0x10,
        Angle = 0x20,
        AngleX = 0x40,
        Opening = 0x80,
        Length = 0x100,
        Depth = 0x200,
        Radius = 0x400,
        Size = 0x800,
        Unit = 0x1000,
        Hidden = 0x2000,
        Medium = 0x4000,
        Sizes = 0x8000,
        Width = 0x10000,
        Height = 0x20000,
        Lock = 0x40000,
        Progress = 0x80000,
        Message = 0x100000,
    };
    Q_DECLARE_FLAGS(ItemFlags, ItemFlag)

    virtual ~InfoBox();

    // The position in centimetres, shown in the user's length unit.
    virtual void setMousePos(const GeoPoint2D& position) = 0;
    virtual void showItem(ItemFlag item, const QString& text) = 0;
    virtual void showItem(ItemFlag item, int value) = 0;
    // `isLength`: the value is in centimetres and is shown in the user's unit.
    virtual void showItem(ItemFlag item, double value, bool isLength) = 0;
    virtual void clearItems(ItemFlags items) = 0;
};

// The application object's information box (its infobox virtual).
VYNCORE_EXPORT InfoBox& GetInfoBox();

} // namespace VynSystem

Q_DECLARE_OPERATORS_FOR_FLAGS(VynSystem::InfoBox::ItemFlags)
