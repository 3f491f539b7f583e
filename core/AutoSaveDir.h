// The recovery folder of one document under the auto-save root: its copies, the
// information file naming the document and the lock held while it is edited.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QString>

#include <memory>

class QLockFile;

namespace VynSystem {

class VYNCORE_EXPORT AutoSaveDir {
public:
    enum Creator {
        NewFolder = 0,     // start keeping copies of a document
        FromRecovery = 1,  // the document was opened from a copy in an existing folder
        AttachExisting = 2 // take over the unlocked folder kept for the same document path
    };

    AutoSaveDir(const QString& documentPath, Creator creator);
    AutoSaveDir(const AutoSaveDir&) = delete;
    AutoSaveDir& operator=(const AutoSaveDir&) = delete;
    // Releases the lock; the copies stay for recovery unless remove() ran.
    ~AutoSaveDir();

    // A folder exists and this object holds its lock.
    bool isValid() const;
    // True when the folder belongs to another document path than `path`.
    bool isDocPathChanged(const QString& path) const;
    // The folder in which the copies are written (empty when not valid).
    QString path() const;
    // Keeps only the newest copies of the document file named `name`.
    void checkBackupSize(const QString& name);
    // Deletes the copies, the information and lock files and the folder itself.
    void remove();
    // Releases the lock, leaving the folder to the recovery browser.
    void unlock();

    // The root of all recovery folders; empty when auto-saving is off.
    static QString autoSavePath();
    // Whether `path` names a copy inside a recovery folder of the root.
    static bool isRecoveryFile(const QString& path);
    // The document a copy was taken from; empty for an unsaved document or a path
    // that is no copy.
    static QString getOriginalFilePath(const QString& path);

    // Copies of one document kept by checkBackupSize.
    static constexpr int kMaxBackups = 3;

private:
    bool takeLock(const QString& folder);
    bool createFolder(const QString& root);
    bool attachFolder(const QString& root);
    bool fromRecovery(const QString& root, const QString& copyPath);

    QString folderPath;
    QString documentPath;
    std::unique_ptr<QLockFile> lock;
};

} // namespace VynSystem
