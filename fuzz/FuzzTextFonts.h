// For the targets on the model library: texts measure themselves with fonts, which
// need a GUI application; the programs that open documents have one.
#pragma once

#include "FuzzSupport.h"

#include "model/TextFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>

namespace VynFuzz {

inline void ensureGuiApplication()
{
    static const bool ready = [] {
        ensureApplication<QGuiApplication>();
#ifdef VYN_FUZZ_LSAN
        __lsan::ScopedDisabler fonts;
#endif
        VynSystem::TextFonts::ensureRegistered();
        QFontMetricsF(VynSystem::TextFonts::font(10)).height();
        return true;
    }();
    Q_UNUSED(ready);
}

} // namespace VynFuzz
