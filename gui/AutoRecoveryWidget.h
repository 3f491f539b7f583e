// The panel that lists the backup copies left in the recovery folders after a crash,
// reopens one on a double click and deletes the ones the user no longer wants.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

class QAction;
class QFileInfo;
class QMenu;
class QToolButton;

namespace VynSystem {

// One document's newest backup copy.
struct RecoveryEntry {
    QString recoveryPath;
    QString documentName;
    QString originalPath;
};

class VYNGUI_EXPORT AutoRecoveryTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit AutoRecoveryTreeWidget(QWidget* parent = nullptr);

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
};

class VYNGUI_EXPORT AutoRecoveryWidget : public QWidget {
    Q_OBJECT
public:
    explicit AutoRecoveryWidget(QWidget* parent = nullptr);
    ~AutoRecoveryWidget() override;

    // The panel in a dock of the core application's main window, or null.
    static AutoRecoveryWidget* getAutoRecoveryWidget();

    bool haveFilesToRecover() const;
    // Whether a copy belongs to the document at `path` (empty: an unsaved document).
    bool haseFileToRecover(const QString& path) const;
    // Keeps only the entries of the document at `path`, then rebuilds the tree.
    void updateContent(const QString& path);
    void updateContent();
    // Scans the recovery folders again and rebuilds the tree.
    void updateTreeContent();
    // Drops the entry of a backup copy from the list; false when there is none or the
    // path lies outside the auto-save directory.
    bool removeRecoveryInfo(const QString& recoveryPath);

    const QList<RecoveryEntry>& entries() const;
    QTreeWidget* tree() const;

    // The document path named by the bytes of a "<F>.vynbkinfo" file; false when they
    // are broken or written by another kind of application.
    static bool documentPathFromInfo(const QByteArray& info, QString* documentPath);

protected:
    void recoveryFile(const QString& recoveryPath);
    virtual void updateAction();
    void changeEvent(QEvent* event) override;

protected slots:
    virtual void on_treeAutoRecovery_itemSelectionChanged();
    virtual void on_treeAutoRecovery_itemDoubleClicked(QTreeWidgetItem* item);
    virtual void on_buttonDelete_clicked();

private:
    void setupForm();
    void retranslate();
    void checkAutoSaveFolder();
    void findAutoSaveFile(const QFileInfo& folder);
    void removeAutoSave(const QString& path);
    void hideParentWhenEmpty();

    QList<RecoveryEntry> m_entries;
    AutoRecoveryTreeWidget* m_tree = nullptr;
    QToolButton* m_buttonDelete = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_actionRemoveAll = nullptr;
    QAction* m_actionRecoverAll = nullptr;
};

} // namespace VynSystem
