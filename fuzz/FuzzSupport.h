// Shared by the fuzz targets: how an input is split into a reader choice and its
// bytes, the application object, and what a reader may answer to bad input. The
// project's own error family is a refusal; anything else (bad_alloc, a crash, a
// sanitizer report) escapes the target and counts as a finding.
#pragma once

#include "core/VynErrors.h"

#include <QByteArray>
#include <QDataStream>
#include <QCoreApplication>
#include <QtGlobal>

// GCC says __SANITIZE_ADDRESS__, clang __has_feature (which some headers define as 0).
#if defined(__SANITIZE_ADDRESS__)
#define VYN_FUZZ_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYN_FUZZ_LSAN 1
#endif
#endif
#if defined(VYN_FUZZ_LSAN) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#else
#undef VYN_FUZZ_LSAN
#endif

#include <cstddef>
#include <cstdint>
#include <functional>

namespace VynFuzz {

// The first byte picks the reader, the rest is what it reads.
struct Input {
    Input(const uint8_t* data, size_t size)
        : choice(size > 0 ? data[0] : 0),
          bytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                        static_cast<int>(size > 0 ? size - 1 : 0)))
    {
    }
    uint8_t choice;
    // Borrowed: valid for the call only.
    QByteArray bytes;
};

template <typename Read>
void refusalsAllowed(Read&& read)
{
    try {
        read();
    } catch (const VynSystem::NonFatalError&) {
    } catch (const VynSystem::FatalError&) {
    }
}

// Qt's warnings on damaged data would drown the fuzzer's own output.
inline void silenceQtMessages()
{
    static const bool silenced = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    Q_UNUSED(silenced);
}

// The application object a reader's callers run under (QCoreApplication,
// QGuiApplication or QApplication), made once on the offscreen platform and never
// freed; `prepare` runs before it, for what must be set before an application exists.
// One application per program: the first call's kind and preparation hold.
template <typename Application>
Application* ensureApplication(const std::function<void()>& prepare = {})
{
    static int argc = 1;
    static char name[] = "vyn_fuzz";
    static char* argv[] = {name, nullptr};
    static Application* application = [&] {
#ifdef VYN_FUZZ_LSAN
        // The offscreen platform and the font configuration keep what they make at
        // start-up for the life of the process.
        __lsan::ScopedDisabler startUp;
#endif
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (prepare)
            prepare();
        return new Application(argc, argv);
    }();
    return application;
}

} // namespace VynFuzz
