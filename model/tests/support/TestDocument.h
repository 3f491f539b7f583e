// A concrete document for the model's tests: a settable file path and suffix, and a
// backup copy made of known bytes. Also the application object that timers need.
#pragma once

#include "model/Document.h"
#include "model/ModelFactories.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <boost/make_shared.hpp>

#include <functional>
#include <memory>

namespace VynSystem {
namespace TestSupport {

// Timers and posted events need an application object, which the test program does
// not make: a test that needs one holds this for its duration only, so the tests that
// run without an application (plug-in loading, for one) still do.
class ScopedCoreApplication {
public:
    ScopedCoreApplication()
    {
        if (!QCoreApplication::instance())
            m_application = std::make_unique<QCoreApplication>(s_argc, s_argv);
    }
    ScopedCoreApplication(const ScopedCoreApplication&) = delete;
    ScopedCoreApplication& operator=(const ScopedCoreApplication&) = delete;

private:
    // QCoreApplication keeps references to these for its whole life.
    static inline int s_argc = 1;
    static inline char s_name[] = "VynConjoin_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

// Processes events until `done` answers true or `timeoutMs` passes; the last answer.
inline bool processEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class TestDocument : public Document {
public:
    TestDocument() = default;
    explicit TestDocument(const ModelFactories& factories) { setFactories(factories); }

    static boost::shared_ptr<TestDocument> make() { return boost::make_shared<TestDocument>(); }

    // Every copy holds these bytes: a test reads them back to tell a copy from a stray file.
    static QByteArray knownBytes() { return QByteArrayLiteral("test document copy\n"); }

    void addPiece(boost::shared_ptr<AbstractPiece>, bool) override {}
    double getRightLength() override { return 0.0; }
    QString filePath() const override { return m_filePath; }
    void setFilePath(const QString& path) override { m_filePath = path; }

    void setSuffix(const QString& suffix) { m_suffix = suffix; }
    void setBackupContent(const QByteArray& bytes) { m_backup = bytes; }
    int backupCount() const { return m_backupCount; }

    using Document::saveAutoSave;

protected:
    QString suffix() const override { return m_suffix; }
    QByteArray backupBytes() const override
    {
        ++m_backupCount;
        return m_backup;
    }

private:
    QString m_filePath;
    QString m_suffix = QStringLiteral("tdc");
    QByteArray m_backup = knownBytes();
    mutable int m_backupCount = 0;
};

} // namespace TestSupport
} // namespace VynSystem
