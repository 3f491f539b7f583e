// The text font: registration of the metric-compatible face behind "Courier" and the
// model's resolution, both shared by every text of the process.
#include "model/TextFonts.h"

#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

namespace VynSystem {

namespace {

const char kSubstituteFamily[] = "Liberation Mono";

} // namespace

QString TextFonts::family()
{
    return QStringLiteral("Courier");
}

QString TextFonts::substituteFile()
{
    return QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf");
}

void TextFonts::ensureRegistered()
{
    QGuiApplication* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        VYN_THROW(FatalError, QStringLiteral("Wrong context"));

    // The font database lives with the application: a replaced application (tests make
    // one per fixture) needs the face again. The pointer turns null when it dies.
    static QMutex mutex;
    static QPointer<QGuiApplication> registeredFor;
    QMutexLocker lock(&mutex);
    if (registeredFor == application)
        return;
    const QString substitute = QString::fromLatin1(kSubstituteFamily);
    if (!QFontDatabase().families().contains(substitute))
        QFontDatabase::addApplicationFont(substituteFile());
    // Without the face the system's own "Courier" match stays: layouts then differ
    // between machines but remain sound.
    if (!QFont::substitutes(family()).contains(substitute))
        QFont::insertSubstitution(family(), substitute);
    registeredFor = application;
}

QFont TextFonts::font(double pointSize)
{
    ensureRegistered();
    QFont result(family());
    result.setPointSizeF(pointSize);
    return result;
}

QFont TextFonts::integerFont(int pointSize)
{
    ensureRegistered();
    return QFont(family(), pointSize);
}

double TextFonts::dotsPerCentimetre()
{
    static const double dpcm = VynCoreApplication::instance().defaultDPCM(true);
    if (!(dpcm > 0.0))
        VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
    return dpcm;
}

} // namespace VynSystem
