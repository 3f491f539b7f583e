// The frameless dialog: a title bar over the centre widget, in the dialog's own
// vertical layout.
#include "gui/LiteDialog.h"
#include "gui/LiteBar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace QLite {

namespace {
constexpr int kTitleBarSideMargin = 2;
constexpr int kTitleBarSpacing = 1;
constexpr QSize kDefaultDialogSize(400, 200);
} // namespace

class LiteDialogPrivate : public QObject {
public:
    LiteBar* liteBar = nullptr;
    QWidget* centerWidget = nullptr;
};

LiteDialog::LiteDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent)
    , d(std::make_unique<LiteDialogPrivate>())
{
    // No minimize or maximize hint: unless the caller adds them the dialog
    // cannot be maximized.
    QWidget::setWindowFlags(flags | Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    d->liteBar = new LiteBar(this);

    // The dialog's widgets own the centre widget once it is in the layout below.
    d->centerWidget = new QWidget;
    d->centerWidget->setObjectName(QStringLiteral("centerwidget"));
    d->centerWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("titlebar"));
    titleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(kTitleBarSideMargin, 0, kTitleBarSideMargin, 0);
    titleLayout->setSpacing(kTitleBarSpacing);
    titleLayout->addWidget(d->liteBar->iconButton(), 0, Qt::AlignCenter);
    titleLayout->addWidget(d->liteBar->titleLabel(), 0, Qt::AlignCenter);
    titleLayout->addStretch();
    titleLayout->addWidget(d->liteBar->sysToolBar(), 0, Qt::AlignTop);

    auto* dialogLayout = new QVBoxLayout;
    dialogLayout->setContentsMargins(0, 0, 0, 0);
    dialogLayout->setSpacing(0);
    dialogLayout->addWidget(titleBar);
    dialogLayout->addWidget(d->centerWidget);
    QWidget::setLayout(dialogLayout);

    resize(kDefaultDialogSize);
    setMouseTracking(true);
    raise();
    activateWindow();
    setObjectName(QStringLiteral("qlite_dialog"));
    setWindowIcon(QIcon(QStringLiteral(":/qlite/logo")));
}

LiteDialog::~LiteDialog() = default;

LiteBar* LiteDialog::liteBar() const
{
    return d->liteBar;
}

QLayout* LiteDialog::layout() const
{
    return d->centerWidget->layout();
}

void LiteDialog::setLayout(QLayout* layout)
{
    d->centerWidget->setLayout(layout);
}

void LiteDialog::setFixedSize(const QSize& size)
{
    d->liteBar->setResizable(false);
    QWidget::setFixedSize(size);
}

void LiteDialog::setFixedSize(int width, int height)
{
    setFixedSize(QSize(width, height));
}

void LiteDialog::setFixedWidth(int width)
{
    setFixedSize(QSize(width, height()));
}

void LiteDialog::setFixedHeight(int height)
{
    setFixedSize(QSize(width(), height));
}

void LiteDialog::setWindowFlags(Qt::WindowFlags flags)
{
    QWidget::setWindowFlags(flags);
    d->liteBar->updateWindowFlags();
}

} // namespace QLite
