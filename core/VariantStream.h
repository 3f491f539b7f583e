// Checked readers for values stored in QDataStream's QVariant form (settings stores,
// extension data of model objects). Qt's own reader trusts every count and nests
// without limit; these accept a fixed set of value types, bound nesting, and check
// every count against the bytes the stream still holds before allocating.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QDataStream>
#include <QVariant>

namespace VynSystem {

struct VariantReadRules {
    // Lists and maps inside lists and maps, the outermost value counting as one.
    int maxNesting = 32;
    // Types registered by the program with stream operators (extension data).
    bool acceptUserTypes = false;
};

// One value in the stream's version of the QVariant form: plain numbers, texts, byte
// arrays, text lists, lists and maps of these, points, sizes, rectangles and colours
// (colours need QtGui in the process). Anything else, or damaged, truncated or
// hostile data, raise FormatError "Invalid file format".
VYNCORE_EXPORT QVariant readCheckedVariant(QDataStream& stream, const VariantReadRules& rules = {});

// A QMap<QString, QVariant> as QDataStream writes it, each value read as above.
VYNCORE_EXPORT QVariantMap readCheckedVariantMap(QDataStream& stream, const VariantReadRules& rules = {});

// The stream form of a QColor (11 bytes from stream version 7 on, 4 before), read
// raw and checked: a colour spec byte outside QColor::Spec raises FormatError. The
// bytes can then be read as a colour with a stream of the same version and order.
VYNCORE_EXPORT QByteArray readCheckedColourRecord(QDataStream& stream);

} // namespace VynSystem
