// The document base: neutral accessors, the factory scope and the timed auto-save.
// Copies are serialised on the document's thread and written on the thread pool by a
// writer the document shares with its task, so a running copy never needs the document.
#include "model/Document.h"

#include "core/AutoSaveDir.h"
#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"
#include "model/AbstractPiece.h"
#include "model/ModelFactories.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QThreadPool>
#include <QTimerEvent>

#include <atomic>
#include <mutex>
#include <optional>

namespace VynSystem {

namespace {

const char kAutoSaveEnabledKey[] = "autosave_enable_ex";
const char kCopyTimeStampFormat[] = "yyMMddhhmmss";
constexpr int kMillisecondsPerSecond = 1000;

void registerSignalTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<boost::shared_ptr<AbstractPiece>>();
        qRegisterMetaType<QListEx<boost::shared_ptr<AbstractPiece>>>();
        qRegisterMetaType<DocumentStateChange>();
        return true;
    }();
    Q_UNUSED(registered);
}

bool isUsableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.exists() && info.isDir() && info.isReadable() && info.isWritable();
}

} // namespace

// Writes one document's copies, one at a time: a copy asked for while another is
// queued or being written waits, and replaces any copy that was waiting before it
// (only the newest state matters). The task holds this writer, never the document.
class Document::BackupWriter : public std::enable_shared_from_this<Document::BackupWriter> {
public:
    void write(const QString& path, const QByteArray& bytes)
    {
        {
            std::lock_guard<std::mutex> guard(m_stateMutex);
            if (m_cancelled)
                return;
            m_waiting = Copy{path, bytes};
            if (m_running)
                return;
            m_running = true;
        }
        auto self = shared_from_this();
        QThreadPool::globalInstance()->start([self] { self->run(); });
    }

    // Drops a waiting copy and waits for one being written, so the caller may remove
    // the folder without a copy reappearing in it; nothing is written afterwards.
    void cancel()
    {
        std::lock_guard<std::mutex> writing(m_writeMutex);
        std::lock_guard<std::mutex> guard(m_stateMutex);
        m_cancelled = true;
        m_waiting.reset();
    }

private:
    struct Copy {
        QString path;
        QByteArray bytes;
    };

    void run()
    {
        for (;;) {
            std::unique_lock<std::mutex> guard(m_stateMutex);
            if (m_cancelled || !m_waiting) {
                m_running = false;
                return;
            }
            const Copy copy = std::move(*m_waiting);
            m_waiting.reset();
            guard.unlock();

            std::lock_guard<std::mutex> writing(m_writeMutex);
            if (!m_cancelled)
                writeCopy(copy);
        }
    }

    // A failed copy leaves no half-written file: QSaveFile only renames a complete one.
    static void writeCopy(const Copy& copy)
    {
        QSaveFile file(copy.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(copy.bytes) != copy.bytes.size()) {
            file.cancelWriting();
            return;
        }
        file.commit();
    }

    std::mutex m_stateMutex;
    std::mutex m_writeMutex;
    std::atomic<bool> m_cancelled{false};
    bool m_running = false;
    std::optional<Copy> m_waiting;
};

Document::Document()
    : m_backupWriter(std::make_shared<BackupWriter>())
{
    registerSignalTypes();
    connect(&VynCoreApplication::instance(), &VynCoreApplication::autoSaveSettingChanged, this,
            &Document::setAutoSave);
}

Document::~Document()
{
    discardAutoSaveDir(m_modifiedOnce);
}

void* Document::wrappedDocument() const
{
    return nullptr;
}

GradationData* Document::wrappedGradingNest() const
{
    return nullptr;
}

GestFrames* Document::wrappedFrames() const
{
    return nullptr;
}

t_Plan* Document::wrappedPlan() const
{
    return nullptr;
}

boost::shared_ptr<AbstractPiece> Document::getPiece(const CDbGroupObject*) const
{
    return {};
}

QJsonArray Document::errorPieces() const
{
    return {};
}

CDbImageLibrary* Document::imageLibrary() const
{
    VYN_INVALID_OPERATION();
}

CDbImageLibrary* Document::imageLibrary()
{
    VYN_INVALID_OPERATION();
}

void Document::setFilePath(const QString&)
{
}

QString Document::suffix() const
{
    return {};
}

QByteArray Document::backupBytes() const
{
    return {};
}

void Document::saveBackupDoc(const QString& path)
{
    const QByteArray bytes = backupBytes();
    if (!bytes.isEmpty())
        m_backupWriter->write(path, bytes);
}

bool Document::isAutoSaveFile()
{
    return AutoSaveDir::isRecoveryFile(filePath());
}

void Document::emitModified()
{
    emit modified(true);
    if (m_autoSaveTimerId != 0)
        return; // a burst of changes makes one copy, one interval after its first change
    setAutoSave();
    m_modifiedOnce = true;
}

void Document::setAutoSave()
{
    if (!QSettings().value(kAutoSaveEnabledKey, true).toBool())
        return;
    if (m_autoSaveTimerId != 0) {
        saveAutoSave();
        killTimer(m_autoSaveTimerId);
        m_autoSaveTimerId = 0;
    }
    const QPair<QString, int> setting = VynCoreApplication::instance().autoSave();
    if (setting.first.isEmpty() || setting.second <= 0 || !isUsableFolder(setting.first))
        return;
    m_autoSaveTimerId = startTimer(setting.second * kMillisecondsPerSecond, Qt::CoarseTimer);
}

void Document::timerEvent(QTimerEvent* event)
{
    if (m_autoSaveTimerId == 0 || event->timerId() != m_autoSaveTimerId)
        return;
    saveAutoSave();
    killTimer(m_autoSaveTimerId);
    m_autoSaveTimerId = 0;
}

void Document::saveAutoSave()
{
    if (AutoSaveDir::autoSavePath().isEmpty()) {
        discardAutoSaveDir(true);
        return;
    }
    QString baseName;
    QString documentPath;
    copyNames(&baseName, &documentPath);
    // Compared with the path the folder was made for (suffix added, recovery copy
    // resolved): the bare file path would differ for such documents at every copy
    // and throw their earlier copies away.
    if (m_autoSaveDir && m_autoSaveDir->isValid() && m_autoSaveDir->isDocPathChanged(documentPath))
        discardAutoSaveDir(true);

    if (!m_autoSaveDir)
        m_autoSaveDir = std::make_unique<AutoSaveDir>(documentPath, AutoSaveDir::NewFolder);
    if (!m_autoSaveDir->isValid())
        return;
    const QString copyName =
        QDateTime::currentDateTime().toString(QLatin1String(kCopyTimeStampFormat)) + QLatin1Char('.') + baseName;
    saveBackupDoc(QDir(m_autoSaveDir->path()).absoluteFilePath(copyName));
    m_autoSaveDir->checkBackupSize(baseName);
}

void Document::copyNames(QString* baseName, QString* documentPath) const
{
    *documentPath = filePath();
    if (AutoSaveDir::isRecoveryFile(*documentPath))
        *documentPath = AutoSaveDir::getOriginalFilePath(*documentPath);
    // A copy of a document that was never saved stays untitled when reopened.
    if (documentPath->isEmpty()) {
        *baseName = QStringLiteral("Untitled.%1").arg(suffix());
        return;
    }
    *baseName = QFileInfo(*documentPath).fileName();
    if (QFileInfo(*documentPath).suffix() != suffix()) {
        const QString extension = QLatin1Char('.') + suffix();
        *baseName += extension;
        *documentPath += extension;
    }
}

void Document::recoveryProces()
{
    if (!AutoSaveDir::isRecoveryFile(filePath()))
        return;
    if (!m_autoSaveDir)
        m_autoSaveDir = std::make_unique<AutoSaveDir>(filePath(), AutoSaveDir::FromRecovery);
    else if (!m_autoSaveDir->isValid())
        m_autoSaveDir.reset();
}

void Document::relateProces()
{
    auto attached = std::make_unique<AutoSaveDir>(filePath(), AutoSaveDir::AttachExisting);
    if (attached->isValid())
        m_autoSaveDir = std::move(attached);
}

void Document::unlockRecoveryFile()
{
    if (!m_autoSaveDir)
        return;
    m_autoSaveDir->unlock();
    m_autoSaveDir.reset();
}

void Document::discardAutoSaveDir(bool removeCopies)
{
    if (!m_autoSaveDir)
        return;
    if (removeCopies) {
        // A copy written after the removal would bring the folder back half-empty.
        m_backupWriter->cancel();
        m_backupWriter = std::make_shared<BackupWriter>();
        m_autoSaveDir->remove();
    }
    m_autoSaveDir.reset();
}

void Document::setFactories(const ModelFactories& factories)
{
    m_factories = std::make_unique<ModelFactories>(factories);
    m_factories->install();
}

Document::FactoryScope::FactoryScope(const Document& document)
{
    if (!document.m_factories)
        return;
    m_previous = std::make_unique<ModelFactories>(ModelFactories::current());
    document.m_factories->install();
}

Document::FactoryScope::~FactoryScope()
{
    if (m_previous)
        m_previous->install();
}

} // namespace VynSystem
