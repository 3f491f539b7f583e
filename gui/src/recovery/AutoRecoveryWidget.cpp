// The auto-recovery browser. It reads the recovery folders as the core's AutoSaveDir
// writes them: "<F>/<F>.vynbkinfo" names the document, "<F>/<F>.vynlock" is held by the
// instance that edits it, and copies are named "<stamp>.<document file name>".
// A lock counts as stale only when its holder is dead, as AutoSaveDir judges it.
#include "gui/AutoRecoveryWidget.h"

#include "gui/GuiErrors.h"
#include "gui/MainWindow.h"

#include "core/DefaultLogger.h"
#include "core/VynCoreApplication.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMenu>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>

#include <memory>

namespace VynSystem {

namespace {

constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kLockWaitMs = 100;
constexpr int kFormWidth = 250;
constexpr int kFormHeight = 300;
constexpr int kTreeIconSize = 84;
constexpr int kBranchIndent = 5;
constexpr int kBranchTopMargin = 2;
constexpr LogLevel kDebugLevel = 6;
constexpr LogLevel kWarningLevel = 3;
const char kUntitledMark[] = ".Untitled.";

QString autoSaveDirectory()
{
    return QDir::fromNativeSeparators(VynCoreApplication::instance().autoSave().first);
}

QString infoFilePath(const QString& folder)
{
    return folder + QLatin1Char('/') + QStringLiteral("%1.vynbkinfo").arg(QFileInfo(folder).fileName());
}

QString lockFilePath(const QString& folder)
{
    return folder + QLatin1Char('/') + QStringLiteral("%1.vynlock").arg(QFileInfo(folder).fileName());
}

// The document path of a folder's information file; false when it is missing,
// broken or written by another kind of application.
bool readRecoveryInfo(const QString& folder, QString* documentPath)
{
    QFile file(infoFilePath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return AutoRecoveryWidget::documentPathFromInfo(file.readAll(), documentPath);
}

// A lock whose holder still runs cannot be taken; a dead holder's lock is stale.
std::unique_ptr<QLockFile> takeFolderLock(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(lockFilePath(folder));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(kLockWaitMs))
        return nullptr;
    return lock;
}

// Regular, non-link copies of a folder whose name passes `accepts`, newest first.
template <typename Accept>
QFileInfoList copiesIn(const QString& folder, Accept accepts)
{
    QFileInfoList copies;
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Time);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path != infoFilePath(folder) && path != lockFilePath(folder) && accepts(file.fileName()))
            copies.append(file);
    }
    return copies;
}

// The canonical form of `path`'s folder (the path itself for a folder); empty when it
// does not exist.
QString canonicalFolderOf(const QString& path)
{
    const QFileInfo info(path);
    return QFileInfo(info.isDir() ? info.absoluteFilePath() : info.absolutePath()).canonicalFilePath();
}

// Inside the auto-save directory D: a prefix test on canonical paths, so that neither
// a sibling such as "D2" nor ".." or a link leads outside.
bool isInsideAutoSaveDirectory(const QString& path)
{
    const QString root = autoSaveDirectory();
    if (root.isEmpty() || path.isEmpty() || QFileInfo(root).isRelative() || QFileInfo(path).isRelative())
        return false;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString folder = canonicalFolderOf(path);
    return !canonicalRoot.isEmpty() && !folder.isEmpty()
        && (folder == canonicalRoot || folder.startsWith(canonicalRoot + QLatin1Char('/')));
}

bool matchesDocument(const RecoveryEntry& entry, const QString& path)
{
    if (path.isEmpty())
        return entry.documentName.contains(QLatin1String("Untitled"));
    const QFileInfo original(entry.originalPath);
    const QFileInfo wanted(path);
    return original.completeBaseName() == wanted.completeBaseName()
        && original.absoluteDir().absolutePath() == wanted.absoluteDir().absolutePath();
}

QString copyTimeText(const QFileInfo& copy)
{
    const QDateTime created = copy.birthTime().isValid() ? copy.birthTime() : copy.lastModified();
    return created.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

} // namespace

AutoRecoveryTreeWidget::AutoRecoveryTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
}

void AutoRecoveryTreeWidget::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const QTreeWidgetItem* item = itemFromIndex(index);
    if (!item || item->childCount() == 0)
        return;
    int depth = 0;
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        ++depth;
    const QPixmap picture(item->isExpanded() ? QStringLiteral(":/images/actions/collapse.png")
                                             : QStringLiteral(":/images/actions/expand.png"));
    const int focusMargin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
    painter->drawPixmap(rect.topLeft() + QPoint(depth * indentation() + kBranchIndent, focusMargin + kBranchTopMargin),
                        picture);
}

AutoRecoveryWidget::AutoRecoveryWidget(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The selection looks the same when the window is not active.
    QPalette palette = m_tree->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(group, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::HighlightedText));
    }
    m_tree->setPalette(palette);
    on_treeAutoRecovery_itemSelectionChanged();
    checkAutoSaveFolder();
}

AutoRecoveryWidget::~AutoRecoveryWidget() = default;

void AutoRecoveryWidget::setupForm()
{
    setObjectName(QStringLiteral("AutoRecovery"));
    resize(kFormWidth, kFormHeight);
    auto* rootLayout = new QGridLayout(this);
    rootLayout->setObjectName(QStringLiteral("rootLayout"));
    rootLayout->setSpacing(0);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttonLayout = new QHBoxLayout;
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout"));
    buttonLayout->setSpacing(0);
    m_buttonDelete = new QToolButton(this);
    m_buttonDelete->setObjectName(QStringLiteral("buttonDelete"));
    m_buttonDelete->setIcon(QIcon(QStringLiteral(":/images/delete.png")));
    m_buttonDelete->setIconSize(QSize(16, 12));
    m_buttonDelete->setAutoRaise(true);
    buttonLayout->addWidget(m_buttonDelete);
    buttonLayout->addItem(new QSpacerItem(142, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rootLayout->addLayout(buttonLayout, 0, 0);

    m_tree = new AutoRecoveryTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeAutoRecovery"));
    m_tree->setFrameShape(QFrame::Panel);
    m_tree->setLineWidth(1);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setDragEnabled(true);
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->setAlternatingRowColors(false);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tree->setAnimated(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setWordWrap(true);
    m_tree->setHeaderHidden(true);
    m_tree->headerItem()->setText(0, QStringLiteral("1"));
    m_tree->setIconSize(QSize(kTreeIconSize, kTreeIconSize));
    m_tree->setStyleSheet(QStringLiteral("QTreeView::branch {image:none;}"));
    rootLayout->addWidget(m_tree, 1, 0);

    m_menu = new QMenu(this);
    m_actionRemoveAll = m_menu->addAction(QString());
    m_actionRemoveAll->setObjectName(QStringLiteral("actionRemoveAll"));
    m_actionRecoverAll = m_menu->addAction(QString());
    m_actionRecoverAll->setObjectName(QStringLiteral("actionRecoverAll"));
    retranslate();
    updateAction();
    QMetaObject::connectSlotsByName(this);
}

void AutoRecoveryWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate("AutoRecovery", "Auto Save Revert"));
    m_buttonDelete->setText(QCoreApplication::translate("AutoRecovery", "Delete"));
    m_buttonDelete->setToolTip(QCoreApplication::translate("AutoRecovery", "Delete"));
}

void AutoRecoveryWidget::updateAction()
{
    m_actionRemoveAll->setText(tr("&Remove All..."));
    m_actionRecoverAll->setText(tr("&Recover All..."));
}

void AutoRecoveryWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

AutoRecoveryWidget* AutoRecoveryWidget::getAutoRecoveryWidget()
{
    auto* window = qobject_cast<MainWindow*>(VynCoreApplication::instance().mainWindow());
    if (!window)
        return nullptr;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
        if (auto* panel = qobject_cast<AutoRecoveryWidget*>(dock->widget()))
            return panel;
    }
    return nullptr;
}

bool AutoRecoveryWidget::haveFilesToRecover() const
{
    return !m_entries.isEmpty();
}

bool AutoRecoveryWidget::haseFileToRecover(const QString& path) const
{
    for (const RecoveryEntry& entry : m_entries) {
        if (matchesDocument(entry, path))
            return true;
    }
    return false;
}

void AutoRecoveryWidget::updateContent(const QString& path)
{
    QList<RecoveryEntry> kept;
    for (const RecoveryEntry& entry : qAsConst(m_entries)) {
        if (matchesDocument(entry, path))
            kept.append(entry);
    }
    m_entries = kept;
    updateContent();
}

void AutoRecoveryWidget::updateContent()
{
    m_tree->clear();
    for (const RecoveryEntry& entry : qAsConst(m_entries)) {
        const QFileInfo copy(entry.recoveryPath);
        if (!copy.exists())
            continue;
        auto* documentItem = new QTreeWidgetItem(m_tree);
        documentItem->setText(0, QFileInfo(entry.documentName).completeBaseName());
        documentItem->setData(0, kPathRole, entry.recoveryPath);
        documentItem->setFlags(Qt::ItemIsEnabled);
        auto* copyItem = new QTreeWidgetItem(documentItem);
        copyItem->setText(0, copyTimeText(copy) + tr("(Recovery)"));
        copyItem->setData(0, kPathRole, copy.absoluteFilePath());
        copyItem->setForeground(0, QBrush(Qt::red));
        copyItem->setFlags(copyItem->flags() & ~Qt::ItemIsDropEnabled);
        documentItem->setExpanded(true);
    }
}

void AutoRecoveryWidget::updateTreeContent()
{
    m_entries.clear();
    checkAutoSaveFolder();
    updateContent();
}

bool AutoRecoveryWidget::removeRecoveryInfo(const QString& recoveryPath)
{
    if (m_entries.isEmpty() || !isInsideAutoSaveDirectory(recoveryPath))
        return false;
    const QString wanted = QDir::fromNativeSeparators(recoveryPath);
    for (int i = 0; i < m_entries.size(); ++i) {
        if (QDir::fromNativeSeparators(m_entries.at(i).recoveryPath) == wanted) {
            m_entries.removeAt(i);
            return true;
        }
    }
    return false;
}

const QList<RecoveryEntry>& AutoRecoveryWidget::entries() const
{
    return m_entries;
}

QTreeWidget* AutoRecoveryWidget::tree() const
{
    return m_tree;
}

bool AutoRecoveryWidget::documentPathFromInfo(const QByteArray& info, QString* documentPath)
{
    const QJsonDocument document = QJsonDocument::fromJson(info);
    if (!document.isObject())
        return false;
    const QJsonObject fields = document.object();
    if (fields.value(QStringLiteral("app_type")).toInt(-1) != VynCoreApplication::instance().getCurrentApp())
        return false;
    *documentPath = fields.value(QStringLiteral("doc_path")).toString();
    return true;
}

void AutoRecoveryWidget::checkAutoSaveFolder()
{
    const QString root = autoSaveDirectory();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return;
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& folder : folders)
        findAutoSaveFile(folder);
}

void AutoRecoveryWidget::findAutoSaveFile(const QFileInfo& folderInfo)
{
    const QString folder = folderInfo.absoluteFilePath();
    QString documentPath;
    if (!readRecoveryInfo(folder, &documentPath))
        return;
    if (QFileInfo::exists(lockFilePath(folder)) && !takeFolderLock(folder))
        return; // the document is still open somewhere; releasing a taken stale lock deletes it

    QString documentName;
    QFileInfoList copies;
    if (documentPath.isEmpty()) {
        copies = copiesIn(folder, [](const QString& name) { return name.contains(QLatin1String(kUntitledMark)); });
        if (!copies.isEmpty())
            documentName = copies.first().fileName().section(QLatin1Char('.'), 1);
    } else {
        documentName = QFileInfo(documentPath).fileName();
        const QString suffix = QLatin1Char('.') + documentName;
        copies = copiesIn(folder, [&suffix](const QString& name) {
            return name.endsWith(suffix) && name.size() > suffix.size();
        });
    }
    if (!copies.isEmpty())
        m_entries.append({copies.first().absoluteFilePath(), documentName, documentPath});
}

void AutoRecoveryWidget::recoveryFile(const QString& recoveryPath)
{
    if (!QFileInfo::exists(recoveryPath)) {
        VynCoreApplication::instance().displayWarning(tr("No such file or directory"), QString(), nullptr);
        return;
    }
    QString documentPath;
    if (!readRecoveryInfo(QFileInfo(recoveryPath).absolutePath(), &documentPath))
        return;
    auto* window = qobject_cast<MainWindow*>(VynCoreApplication::instance().mainWindow());
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    try {
        window->recoveryFile(recoveryPath, documentPath);
    } catch (...) {
        showCurrentException();
    }
}

void AutoRecoveryWidget::on_treeAutoRecovery_itemSelectionChanged()
{
    m_buttonDelete->setEnabled(!m_tree->selectedItems().isEmpty());
}

void AutoRecoveryWidget::on_treeAutoRecovery_itemDoubleClicked(QTreeWidgetItem* item)
{
    if (!item || item->childCount() > 0)
        return;
    const QString path = item->data(0, kPathRole).toString();
    if (!QFileInfo::exists(path))
        return;
    try {
        recoveryFile(path);
        removeRecoveryInfo(path);
        updateContent();
    } catch (...) {
        DefaultLogger(kDebugLevel) << "Occur some unexpected error." << __FILE__ << __LINE__ << endLine;
        showCurrentException();
    }
    hideParentWhenEmpty();
}

void AutoRecoveryWidget::on_buttonDelete_clicked()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    int count = selected.size();
    if (count == 1 && selected.first()->childCount() > 0)
        count = selected.first()->childCount();
    if (!VynCoreApplication::instance().confirmContinue(
            tr("%1 auto save(s) will be deleted, do you want to continue?").arg(count), QString(), nullptr))
        return;
    QList<QTreeWidgetItem*> deletedDocuments;
    for (QTreeWidgetItem* item : selected) {
        QTreeWidgetItem* documentItem = item->parent();
        if (documentItem && deletedDocuments.contains(documentItem))
            continue; // went with its document's item
        try {
            m_tree->removeItemWidget(item, 0);
            removeAutoSave(item->data(0, kPathRole).toString());
            delete item;
            if (documentItem) {
                deletedDocuments.append(documentItem);
                delete documentItem;
            }
        } catch (...) {
            DefaultLogger(kDebugLevel) << "Occur some unexpected error." << __FILE__ << __LINE__ << endLine;
            showCurrentException();
        }
    }
    hideParentWhenEmpty();
}

void AutoRecoveryWidget::removeAutoSave(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonicalRoot = QFileInfo(autoSaveDirectory()).canonicalFilePath();
    int found = -1;
    // Only a copy in a recovery folder directly under D: nothing outside it is touched.
    if (isInsideAutoSaveDirectory(path) && QFileInfo(canonicalFolderOf(path)).absolutePath() == canonicalRoot) {
        const QString wanted = QDir::fromNativeSeparators(path);
        for (int i = 0; i < m_entries.size() && found < 0; ++i) {
            if (QDir::fromNativeSeparators(m_entries.at(i).recoveryPath) == wanted)
                found = i;
        }
    }
    bool removed = false;
    if (found >= 0) {
        const RecoveryEntry entry = m_entries.takeAt(found);
        // Taking the lock first: a running instance's folder is never pulled from under it.
        std::unique_ptr<QLockFile> lock = takeFolderLock(folder);
        if (lock && QFile::remove(infoFilePath(folder))) {
            const QString suffix = QLatin1Char('.') + entry.documentName;
            const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
            for (const QFileInfo& file : files) {
                if (file.fileName().endsWith(suffix) && file.isFile() && file.isReadable() && !file.isHidden()
                    && file.isAbsolute())
                    QFile::remove(file.absoluteFilePath());
            }
            lock.reset(); // unlocking deletes the lock file
            removed = QDir().rmdir(folder);
        }
    }
    if (!removed)
        DefaultLogger(kWarningLevel) << "RecoveryLock: Unable to remove" << folder
                                     << "most likely due to the presence of read-only files." << endLine;
}

void AutoRecoveryWidget::hideParentWhenEmpty()
{
    if (parentWidget() && m_tree->topLevelItemCount() == 0)
        parentWidget()->hide();
}

} // namespace VynSystem
