// The base of every document: the signals views listen to, the accessors through
// which shared code reaches a document's model, the timed auto-save with its
// recovery copies, and the static helpers that read, type and decipher native files.
#pragma once

#include "core/DocumentTypes.h"
#include "core/QListEx.h"
#include "model/VynConjoinGlobal.h"

#include <QByteArray>
#include <QJsonArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

class QDataStream;
class QTimerEvent;

namespace VynSystem {

class AutoSaveDir;
class CDbGroupObject;
class CDbImageLibrary;
class GestFrames;
class GradationData;
class t_Plan;
struct ModelFactories;

class VYNCONJOIN_EXPORT Document : public QObject, public boost::enable_shared_from_this<Document> {
    Q_OBJECT
public:
    class FactoryScope;

    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // Removes the recovery copies of a document that was changed; an unchanged
    // document leaves them for the recovery browser.
    ~Document() override;

    virtual void* wrappedDocument() const;
    virtual GradationData* wrappedGradingNest() const;
    virtual GestFrames* wrappedFrames() const;
    virtual t_Plan* wrappedPlan() const;
    virtual boost::shared_ptr<AbstractPiece> getPiece(const CDbGroupObject* group) const;
    virtual void addPiece(boost::shared_ptr<AbstractPiece> piece, bool notify) = 0;
    virtual double getRightLength() = 0;
    virtual QString filePath() const = 0;
    virtual QJsonArray errorPieces() const;
    // Refused here; a document that has an image library overrides both.
    virtual CDbImageLibrary* imageLibrary() const;
    virtual CDbImageLibrary* imageLibrary();
    virtual void setFilePath(const QString& path);

    QString workId() const { return m_workId; }
    void setWorkId(const QString& id) { m_workId = id; }
    QString shareName() const { return m_shareName; }
    void setShareName(const QString& name) { m_shareName = name; }
    QString documentType() const { return m_documentType; }
    void setDocumentType(const QString& type) { m_documentType = type; }

    bool isAutoSaveFile();
    void recoveryProces();
    void relateProces();
    void unlockRecoveryFile();

    // Native files (all static, no state, safe on any thread).
    static QByteArray getFileContent(const QString& path);
    static bool getDecryptedFileData(QByteArray& data, const QString& password);
    static int getFileType(QByteArray& data, const QString& password);
    static void initStream(QDataStream& stream);

    // Files larger than this are refused by getFileContent: a document body is
    // read whole into memory, and a bigger file is no document of the system.
    static constexpr qint64 kMaxFileContentBytes = qint64(1) << 30;

signals:
    void pieceAdded(boost::shared_ptr<VynSystem::AbstractPiece> piece);
    void pieceRemoved(boost::shared_ptr<VynSystem::AbstractPiece> piece);
    void piecesAdded(VynSystem::QListEx<boost::shared_ptr<VynSystem::AbstractPiece>> pieces);
    void piecesRemoved(VynSystem::QListEx<boost::shared_ptr<VynSystem::AbstractPiece>> pieces);
    void changed(VynSystem::DocumentStateChange change);
    void modified(bool isModified);

public slots:
    void emitModified();

protected slots:
    void setAutoSave();

protected:
    virtual QString suffix() const;
    // Copies the document to `path`: backupBytes() now, on this thread; the bytes are
    // written on the thread pool to a temporary file renamed to `path`.
    virtual void saveBackupDoc(const QString& path);
    // The complete copy of the document as bytes, taken on the document's thread;
    // empty (the base) writes nothing.
    virtual QByteArray backupBytes() const;

    void saveAutoSave();
    void timerEvent(QTimerEvent* event) override;

    // Called by a derived document in its constructor: these factories become the
    // process-wide ones now (the last constructed document wins) and whenever a
    // FactoryScope is opened on this document.
    void setFactories(const ModelFactories& factories);

private:
    class BackupWriter;

    // The copy's base name and the document path its folder is kept for.
    void copyNames(QString* baseName, QString* documentPath) const;
    void discardAutoSaveDir(bool removeCopies);

    QString m_workId;
    QString m_shareName;
    QString m_documentType;
    int m_autoSaveTimerId = 0;
    std::unique_ptr<AutoSaveDir> m_autoSaveDir;
    bool m_modifiedOnce = false;
    // Shared with the copy task on the thread pool, so a copy never needs the document.
    std::shared_ptr<BackupWriter> m_backupWriter;
    std::unique_ptr<ModelFactories> m_factories;
};

// Installs a document's factories for the duration of a load or a command, so that
// documents of different sides can live in one process; the previous ones come
// back when the scope ends. A document without factories changes nothing.
class VYNCONJOIN_EXPORT Document::FactoryScope {
public:
    explicit FactoryScope(const Document& document);
    FactoryScope(const FactoryScope&) = delete;
    FactoryScope& operator=(const FactoryScope&) = delete;
    ~FactoryScope();

private:
    std::unique_ptr<ModelFactories> m_previous;
};

} // namespace VynSystem

