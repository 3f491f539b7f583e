// Resolution recorded in a JPEG file's header (JFIF density or EXIF resolution),
// read without decoding the picture.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QByteArray>
#include <QPair>
#include <QString>

namespace VynSystem {

class VYNCORE_EXPORT JfifExif {
public:
    // (horizontal, vertical) dots per metre; (0, 0) for a file that is missing, not a
    // JPEG, truncated, or that records no absolute resolution.
    static QPair<int, int> dotsPerMeter(const QString& path);
    // The same on bytes already in memory.
    static QPair<int, int> dotsPerMeter(const QByteArray& data);
};

} // namespace VynSystem
