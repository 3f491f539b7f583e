// Carries the settings of the previous major version into the current one on the
// first start of a new version, and reads the text fields of older binary
// preference files. Every length and count read from a stream is checked.
#pragma once

#include "model/VynConjoinGlobal.h"

#include <QDataStream>
#include <QString>
#include <QStringList>

class QIODevice;
class QTextCodec;

namespace VynSystem {

class VYNCONJOIN_EXPORT OldPreference {
public:
    OldPreference() = default;
    OldPreference(const OldPreference&) = default;
    OldPreference& operator=(const OldPreference&) = default;
    virtual ~OldPreference() = default;

    // Copies the previous version's settings once; later calls do nothing.
    virtual void importOldPreferences();
    virtual void read(QIODevice* device) = 0;
    virtual QString oldPreferenceName() const = 0;

    // The encoding of texts in older preference files.
    static QTextCodec* codec();

    // Truncated or hostile input raises FormatError in all readers below.
    static QString readFromPascalString(QDataStream& stream);
    static QString readFromStdString(QDataStream& stream);
    static QStringList readStringList(QDataStream& stream);
    static QStringList readTextList(QDataStream& stream);
};

} // namespace VynSystem
