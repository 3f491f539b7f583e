// The inner parts of TabWidget: the page list (view, model, delegate) and the
// scroll area that wraps a page when it is first shown.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QScrollArea>
#include <QStyledItemDelegate>

class SmartScrollArea;

// One page of the list: its place in the page stack once shown.
struct PageEntry {
    int stackIndex = -1;
    QWidget* page = nullptr;
    SmartScrollArea* scrollArea = nullptr;
};

// Owns its entries, their pages and the pages' scroll areas.
class TabBarListModel : public QAbstractListModel {
public:
    explicit TabBarListModel(QObject* parent);
    ~TabBarListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    bool holds(const QWidget* page) const;
    void append(QWidget* page);
    PageEntry* entry(int row) const { return entries.value(row); }

private:
    QList<PageEntry*> entries;
};

class TabBarListView : public QListView {
public:
    explicit TabBarListView(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

// List rows at least 32 pixels high.
class TabBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A frameless scroll area whose minimum size follows its page up to a cap, so that
// a large page scrolls instead of blowing the dialog up.
class SmartScrollArea : public QScrollArea {
public:
    explicit SmartScrollArea(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rightScrollBarWidgetWidth() const;
};
