// The page-list tab widget. The model is the widget's first child, so that it goes
// first on destruction and deletes every page handed to addTab, shown or not.
#include "gui/TabWidget.h"
#include "gui/src/chrome/TabWidgetParts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>

namespace {
constexpr int kListIconPixels = 24;
constexpr int kTitlePointsLarger = 2;
constexpr int kPageColumnStretch = 5;
constexpr int kMinimumRowPixels = 32;
constexpr int kListExtraWidthPixels = 5;
constexpr int kListHintHeightPixels = 100;
constexpr int kPageHintMaxWidthPixels = 610;
constexpr int kPageHintMaxHeightPixels = 320;
} // namespace

// ---- TabBarListModel ------------------------------------------------------------

TabBarListModel::TabBarListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

TabBarListModel::~TabBarListModel()
{
    for (PageEntry* entry : qAsConst(entries)) {
        delete entry->page;
        delete entry->scrollArea;
        delete entry;
    }
}

int TabBarListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries.size();
}

QVariant TabBarListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries.size())
        return QVariant();
    const QWidget* page = entries.at(index.row())->page;
    switch (role) {
    case Qt::DisplayRole:
        return page->windowTitle();
    case Qt::ToolTipRole:
        return page->toolTip();
    default:
        return QVariant();
    }
}

bool TabBarListModel::holds(const QWidget* page) const
{
    for (const PageEntry* entry : entries) {
        if (entry->page == page)
            return true;
    }
    return false;
}

void TabBarListModel::append(QWidget* page)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    auto* entry = new PageEntry;
    entry->page = page;
    entries.append(entry);
    endInsertRows();
}

// ---- TabBarListView, TabBarDelegate ---------------------------------------------

TabBarListView::TabBarListView(QWidget* parent)
    : QListView(parent)
{
    // The hint's width depends on whether the scroll bar shows.
    verticalScrollBar()->installEventFilter(this);
}

QSize TabBarListView::sizeHint() const
{
    const int width = sizeHintForColumn(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()
                      + kListExtraWidthPixels;
    return QSize(width, kListHintHeightPixels);
}

bool TabBarListView::eventFilter(QObject* object, QEvent* event)
{
    if (object == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateGeometry();
    return QListView::eventFilter(object, event);
}

QSize TabBarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), kMinimumRowPixels));
    return size;
}

// ---- SmartScrollArea ------------------------------------------------------------

SmartScrollArea::SmartScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    viewport()->setAutoFillBackground(false);
    setWidgetResizable(true);
}

int SmartScrollArea::rightScrollBarWidgetWidth() const
{
    // scrollBarWidgets only reads, but Qt declares it non-const.
    const QWidgetList widgets = const_cast<SmartScrollArea*>(this)->scrollBarWidgets(Qt::AlignRight);
    return widgets.isEmpty() ? 0 : widgets.first()->sizeHint().width();
}

QSize SmartScrollArea::minimumSizeHint() const
{
    if (!widget())
        return QSize(0, 0);
    const QSize page = widget()->minimumSizeHint();
    const int frame = 2 * frameWidth();
    return QSize(qMin(page.width() + frame + rightScrollBarWidgetWidth(), kPageHintMaxWidthPixels),
                 qMin(page.height() + frame, kPageHintMaxHeightPixels));
}

bool SmartScrollArea::event(QEvent* event)
{
    // A page whose layout changed makes the dialog lay out again.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::event(event);
}

void SmartScrollArea::resizeEvent(QResizeEvent* event)
{
    if (QWidget* page = widget()) {
        const int frame = 2 * frameWidth();
        QSize available = event->size() - QSize(frame, frame);
        if (available.height() < page->minimumHeight()) {
            available.setWidth(available.width() - rightScrollBarWidgetWidth());
            available.setHeight(page->minimumHeight());
        }
        page->resize(available);
    }
    QScrollArea::resizeEvent(event);
}

// ---- TabWidget ------------------------------------------------------------------

class TabWidgetPrivate {
public:
    void showRow(int row);
    void showPlaceholder();

    QLabel* titleLabel = nullptr;
    TabBarListView* listView = nullptr;
    TabBarListModel* model = nullptr;
    QStackedLayout* pageLayout = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    TabWidget* q = nullptr;
};

void TabWidgetPrivate::showRow(int row)
{
    PageEntry* entry = model->entry(row);
    if (!entry)
        return;
    if (!entry->scrollArea) {
        entry->scrollArea = new SmartScrollArea(q);
        entry->scrollArea->setWidget(entry->page);
        entry->page->setAutoFillBackground(false);
        entry->stackIndex = pageLayout->addWidget(entry->scrollArea);
    }
    pageLayout->setCurrentIndex(entry->stackIndex);
    titleLabel->setText(entry->page->windowTitle());
}

void TabWidgetPrivate::showPlaceholder()
{
    pageLayout->setCurrentIndex(0);
    titleLabel->clear();
}

TabWidget::TabWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<TabWidgetPrivate>())
{
    d->q = this;
    // First child: see the file comment.
    d->model = new TabBarListModel(this);

    d->listView = new TabBarListView(this);
    d->listView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    d->listView->setItemDelegate(new TabBarDelegate(d->listView));
    d->listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->listView->setModel(d->model);
    d->listView->setIconSize(QSize(kListIconPixels, kListIconPixels));
    d->listView->setSelectionMode(QAbstractItemView::SingleSelection);
    d->listView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(
        d->listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            if (current.isValid())
                d->showRow(current.row());
            else
                d->showPlaceholder();
        },
        Qt::DirectConnection);

    d->titleLabel = new QLabel(this);
    QFont titleFont = d->titleLabel->font();
    titleFont.setBold(true);
    if (titleFont.pointSize() > 0)
        titleFont.setPointSize(titleFont.pointSize() + kTitlePointsLarger);
    d->titleLabel->setFont(titleFont);
    auto* titleLayout = new QHBoxLayout;
    titleLayout->addSpacerItem(new QSpacerItem(QApplication::style()->pixelMetric(QStyle::PM_LayoutLeftMargin),
                                               0, QSizePolicy::Fixed, QSizePolicy::Ignored));
    titleLayout->addWidget(d->titleLabel);

    d->pageLayout = new QStackedLayout;
    d->pageLayout->setContentsMargins(0, 0, 0, 0);
    d->pageLayout->addWidget(new QWidget(this));

    d->buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    d->buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    d->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(d->listView, 0, 0, 2, 1);
    grid->addLayout(titleLayout, 0, 1);
    grid->addLayout(d->pageLayout, 1, 1);
    grid->addWidget(d->buttonBox, 2, 0, 1, 2);
    grid->setColumnStretch(1, kPageColumnStretch);
    // Never smaller than what the pages need.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    setLayout(grid);
    d->listView->setFocus();
}

TabWidget::~TabWidget() = default;

void TabWidget::addTab(QWidget* page)
{
    if (!page || d->model->holds(page))
        return;
    page->setParent(nullptr);
    d->model->append(page);
}

QDialogButtonBox* TabWidget::buttonBox() const
{
    return d->buttonBox;
}

QSize TabWidget::sizeHint() const
{
    return minimumSize();
}
