// Recovery folders under the auto-save root: "<F>/<F>.vynbkinfo" names the document,
// "<F>/<F>.vynlock" is held while it is edited, copies are "<stamp>.<file name>".
#include "core/AutoSaveDir.h"

#include "core/VynCoreApplication.h"
#include "core/XJson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace VynSystem {

namespace {

constexpr int kLockWaitMs = 100;
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Written into the information file; the recovery browser lists only its own kind.
int currentAppType()
{
    return VynCoreApplication::instance().getCurrentApp();
}

QString infoFile(const QString& folder)
{
    return folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".vynbkinfo");
}

QString lockFile(const QString& folder)
{
    return folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".vynlock");
}

bool isHouseKeeping(const QString& folder, const QString& filePath)
{
    return filePath == infoFile(folder) || filePath == lockFile(folder);
}

// The information file's document path; false when it is missing, broken or foreign.
bool readInfo(const QString& folder, QString* docPath)
{
    QFile file(infoFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const XJsonDocument doc = XJsonDocument::fromJson(file.readAll());
    if (!doc.isObject() || doc.object().value(QStringLiteral("app_type")).toInt(-1) != currentAppType())
        return false;
    *docPath = doc.object().value(QStringLiteral("doc_path")).toString();
    return true;
}

bool writeInfo(const QString& folder, const QString& docPath)
{
    XJsonObject info;
    info.insert(QStringLiteral("app_type"), currentAppType());
    info.insert(QStringLiteral("doc_path"), docPath);
    QSaveFile file(infoFile(folder));
    return file.open(QIODevice::WriteOnly)
        && file.write(XJsonDocument(info).toJson()) >= 0
        && file.commit();
}

// The recovery folder holding `filePath` when that folder lies directly in the root
// (links resolved, so ".." or a link cannot lead outside); empty otherwise.
QString recoveryFolderOf(const QString& filePath)
{
    const QString root = AutoSaveDir::autoSavePath();
    if (root.isEmpty() || filePath.isEmpty())
        return {};
    const QFileInfo file(filePath);
    const QFileInfo folder(file.absolutePath());
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalFolder = folder.canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonicalFolder.isEmpty() || folder.isSymLink()
        || QFileInfo(canonicalFolder).absolutePath() != canonicalRoot)
        return {};
    return canonicalFolder;
}

// Regular, non-link copies in `folder` whose name ends with "." + `name`, newest first.
QFileInfoList copiesOf(const QString& folder, const QString& name)
{
    QFileInfoList copies;
    const QString suffix = QLatin1Char('.') + name;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& entry : entries) {
        if (!isHouseKeeping(folder, entry.absoluteFilePath()) && entry.fileName().endsWith(suffix)
            && entry.fileName().size() > suffix.size())
            copies.append(entry);
    }
    return copies;
}

} // namespace

AutoSaveDir::AutoSaveDir(const QString& docPath, Creator creator)
{
    const QString root = autoSavePath();
    if (root.isEmpty())
        return;
    switch (creator) {
    case NewFolder:
        documentPath = QDir::fromNativeSeparators(docPath);
        createFolder(root);
        break;
    case FromRecovery:
        fromRecovery(root, docPath);
        break;
    case AttachExisting:
        documentPath = QDir::fromNativeSeparators(docPath);
        attachFolder(root);
        break;
    }
    if (!lock)
        folderPath.clear();
}

AutoSaveDir::~AutoSaveDir() = default;

bool AutoSaveDir::takeLock(const QString& folder)
{
    auto candidate = std::make_unique<QLockFile>(lockFile(folder));
    // A lock left by a crashed instance is stale at once; a live owner keeps it.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(kLockWaitMs))
        return false;
    lock = std::move(candidate);
    folderPath = folder;
    return true;
}

bool AutoSaveDir::createFolder(const QString& root)
{
    // The copies hold the user's work: the root and every folder stay private.
    if (!QDir().mkpath(root) || !QFile::setPermissions(root, kPrivateFolder))
        return false;
    const QString folder = QFileInfo(root).canonicalFilePath() + QLatin1Char('/')
        + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkdir(folder) || !QFile::setPermissions(folder, kPrivateFolder))
        return false;
    if (takeLock(folder) && writeInfo(folder, documentPath))
        return true;
    lock.reset();
    QFile::remove(lockFile(folder));
    QFile::remove(infoFile(folder));
    QDir().rmdir(folder);
    return false;
}

bool AutoSaveDir::attachFolder(const QString& root)
{
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& folder : folders) {
        QString docPath;
        if (readInfo(folder.absoluteFilePath(), &docPath) && docPath == documentPath
            && takeLock(folder.absoluteFilePath()))
            return true;
    }
    return false;
}

bool AutoSaveDir::fromRecovery(const QString& /*root*/, const QString& copyPath)
{
    const QString folder = recoveryFolderOf(copyPath);
    QString docPath;
    if (folder.isEmpty() || !readInfo(folder, &docPath) || !takeLock(folder))
        return false;
    documentPath = docPath;
    return true;
}

bool AutoSaveDir::isValid() const
{
    return lock && QFileInfo(folderPath).isDir();
}

bool AutoSaveDir::isDocPathChanged(const QString& path) const
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path)) != QDir::cleanPath(documentPath);
}

QString AutoSaveDir::path() const
{
    return isValid() ? folderPath : QString();
}

void AutoSaveDir::checkBackupSize(const QString& name)
{
    // A name with a separator could reach beyond the folder: only plain file names.
    if (!isValid() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return;
    const QFileInfoList copies = copiesOf(folderPath, name);
    for (int i = kMaxBackups; i < copies.size(); ++i)
        QFile::remove(copies[i].absoluteFilePath());
}

void AutoSaveDir::remove()
{
    if (!isValid())
        return;
    const QFileInfoList entries =
        QDir(folderPath).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!isHouseKeeping(folderPath, entry.absoluteFilePath()))
            QFile::remove(entry.absoluteFilePath());
    }
    QFile::remove(infoFile(folderPath));
    lock.reset(); // unlocking deletes the lock file
    QDir().rmdir(folderPath);
    folderPath.clear();
}

void AutoSaveDir::unlock()
{
    lock.reset();
}

QString AutoSaveDir::autoSavePath()
{
    return QDir::fromNativeSeparators(VynCoreApplication::instance().autoSave().first);
}

bool AutoSaveDir::isRecoveryFile(const QString& path)
{
    const QString folder = recoveryFolderOf(path);
    QString docPath;
    if (folder.isEmpty() || !readInfo(folder, &docPath))
        return false;
    const QFileInfo file(path);
    return !isHouseKeeping(folder, folder + QLatin1Char('/') + file.fileName())
        && file.fileName().indexOf(QLatin1Char('.')) > 0;
}

QString AutoSaveDir::getOriginalFilePath(const QString& path)
{
    QString docPath;
    if (!isRecoveryFile(path) || !readInfo(recoveryFolderOf(path), &docPath))
        return {};
    return docPath;
}

} // namespace VynSystem
