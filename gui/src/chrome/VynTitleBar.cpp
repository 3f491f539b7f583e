// The custom title bar. Its form is built in code with the object names the
// owner's style sheets refer to; the rolling title's position is shared by every
// bar of the process, so bars started together roll in step.
#include "gui/VynTitleBar.h"
#include "gui/src/chrome/StyleSheetResource.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

namespace VynSystem {

namespace {

constexpr int kRollIntervalMs = 200;
constexpr qreal kCornerRadiusPixels = 3;
constexpr int kFormButtonPixels = 50;
constexpr QSize kFormSize(610, 50);
constexpr int kDefaultGrey = 153;
constexpr int kDefaultControlPixels = 30;
constexpr int kLabelPointSize = 14;
constexpr int kLabelWeight = 75;

// Shared by every title bar of the process.
int rollPosition = 0;

QToolButton* newFormButton(QWidget* parent, const char* objectName, const char* iconPath)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(kFormButtonPixels, kFormButtonPixels);
    button->setIcon(QIcon(QLatin1String(iconPath)));
    button->setAutoRaise(true);
    return button;
}

} // namespace

class VynTitleBarPrivate {
public:
    QHBoxLayout* rootLayout = nullptr;
    QLabel* labelTitle = nullptr;
    QToolButton* buttonMin = nullptr;
    QToolButton* buttonMax = nullptr;
    QToolButton* buttonClose = nullptr;
    int red = kDefaultGrey;
    int green = kDefaultGrey;
    int blue = kDefaultGrey;
    QPoint restorePosition;
    QSize restoreSize;
    bool pressed = false;
    QPoint lastPointerPosition;
    QTimer rollTimer;
    QString title;
    ButtonType buttonType = MinMaxCloseButtons;
    int windowBorderWidth = 0;
    bool transparent = false;
    int buttonWidth = kDefaultControlPixels;
    int buttonHeight = kDefaultControlPixels;
    int barHeight = kDefaultControlPixels;

    void setupForm(VynTitleBar* bar);
};

void VynTitleBarPrivate::setupForm(VynTitleBar* bar)
{
    if (bar->objectName().isEmpty())
        bar->setObjectName(QStringLiteral("TitleBar"));
    bar->resize(kFormSize);
    bar->setStyleSheet(QStringLiteral("background-color: rgb(131, 94, 237);\ncolor: rgb(255, 255, 255);"));
    rootLayout = new QHBoxLayout(bar);
    rootLayout->setObjectName(QStringLiteral("rootLayout"));
    rootLayout->setSpacing(0);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    labelTitle = new QLabel(bar);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    QFont font;
    font.setPointSize(kLabelPointSize);
    font.setBold(true);
    font.setWeight(kLabelWeight);
    labelTitle->setFont(font);
    labelTitle->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    rootLayout->addWidget(labelTitle);

    buttonMin = newFormButton(bar, "buttonMin", ":/images/min.svg");
    buttonMax = newFormButton(bar, "buttonMax", ":/images/max.svg");
    buttonClose = newFormButton(bar, "buttonClose", ":/images/close.svg");
    rootLayout->addWidget(buttonMin);
    rootLayout->addWidget(buttonMax);
    rootLayout->addWidget(buttonClose);

    bar->setWindowTitle(QCoreApplication::translate("TitleBar", "Form"));
    labelTitle->setText(QCoreApplication::translate("TitleBar", "Vynsystem"));
}

VynTitleBar::VynTitleBar(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<VynTitleBarPrivate>())
{
    d->setupForm(this);
    // A child, so that tests and style sheets can find it; it goes with the bar.
    d->rollTimer.setParent(this);
    connect(d->buttonMin, &QToolButton::clicked, this, &VynTitleBar::onButtonMinClicked);
    connect(d->buttonMax, &QToolButton::clicked, this, &VynTitleBar::onButtonMaxClicked);
    connect(d->buttonClose, &QToolButton::clicked, this, &VynTitleBar::onButtonCloseClicked);
}

VynTitleBar::~VynTitleBar() = default;

void VynTitleBar::initControl()
{
    for (QToolButton* button : {d->buttonMin, d->buttonMax, d->buttonClose})
        button->setFixedSize(d->buttonWidth, d->buttonHeight);
    d->labelTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(d->barHeight);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void VynTitleBar::loadStyleSheet(const QString& name)
{
    appendStyleSheetResource(this, name);
}

QWidget* VynTitleBar::controlledWindow() const
{
    return parentWidget() ? parentWidget()->parentWidget() : nullptr;
}

void VynTitleBar::setTitleContent(const QString& title, int pointSize)
{
    QFont font = d->labelTitle->font();
    font.setPointSize(pointSize);
    d->labelTitle->setFont(font);
    d->labelTitle->setText(title);
    d->title = title;
}

void VynTitleBar::setTitleRoll()
{
    connect(&d->rollTimer, &QTimer::timeout, this, &VynTitleBar::onRollTitle);
    d->rollTimer.start(kRollIntervalMs);
}

void VynTitleBar::setTitleIcon(const QString& path, const QSize& size)
{
    const QPixmap icon = QPixmap(path).scaled(size);
    Q_UNUSED(icon)
}

void VynTitleBar::setTitleWidth(int width)
{
    setFixedWidth(width);
}

void VynTitleBar::setWindowBorderWidth(int width)
{
    d->windowBorderWidth = width;
}

void VynTitleBar::setBackgroundColor(int red, int green, int blue, bool transparent)
{
    d->red = red;
    d->green = green;
    d->blue = blue;
    d->transparent = transparent;
    update();
}

void VynTitleBar::setButtonType(ButtonType type)
{
    d->buttonType = type;
    switch (type) {
    case MinCloseButtons:
        d->buttonMax->setVisible(false);
        break;
    case CloseButtonOnly:
        d->buttonMin->setVisible(false);
        d->buttonMax->setVisible(false);
        break;
    case MinMaxCloseButtons:
        break;
    }
}

void VynTitleBar::saveRestoreInfo(const QPoint& position, const QSize& size)
{
    d->restorePosition = position;
    d->restoreSize = size;
}

void VynTitleBar::getRestoreInfo(QPoint& position, QSize& size) const
{
    position = d->restorePosition;
    size = d->restoreSize;
}

void VynTitleBar::mousePressEvent(QMouseEvent* event)
{
    // An owner that hid the maximize button of a full bar keeps its window in place.
    const bool dragLocked = d->buttonType == MinMaxCloseButtons && d->buttonMax->isHidden();
    if (!dragLocked) {
        d->pressed = true;
        d->lastPointerPosition = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void VynTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (d->pressed) {
        const QPoint offset = event->globalPos() - d->lastPointerPosition;
        d->lastPointerPosition = event->globalPos();
        if (QWidget* target = controlledWindow())
            target->move(target->pos() + offset);
    }
    QWidget::mouseMoveEvent(event);
}

void VynTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    d->pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void VynTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (d->buttonType == MinMaxCloseButtons)
        onButtonMaxClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void VynTitleBar::paintEvent(QPaintEvent* event)
{
    if (!d->transparent) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(0, 0, width(), height()), kCornerRadiusPixels, kCornerRadiusPixels);
        painter.fillPath(path, QBrush(QColor(d->red, d->green, d->blue, 255)));
    }
    // The bar follows its parent's width.
    if (QWidget* parent = parentWidget()) {
        const int followedWidth = parent->width() - d->windowBorderWidth;
        if (width() != followedWidth)
            setFixedWidth(followedWidth);
    }
    QWidget::paintEvent(event);
}

void VynTitleBar::onButtonMinClicked()
{
    if (QWidget* target = controlledWindow())
        target->showMinimized();
}

void VynTitleBar::onButtonMaxClicked()
{
    QWidget* target = controlledWindow();
    if (!target)
        return;
    if (target->isMaximized())
        target->showNormal();
    else
        target->showMaximized();
}

void VynTitleBar::onButtonCloseClicked()
{
    if (QWidget* target = controlledWindow())
        target->close();
}

void VynTitleBar::onRollTitle()
{
    if (rollPosition > d->title.length())
        rollPosition = 0;
    d->labelTitle->setText(d->title.mid(rollPosition));
    ++rollPosition;
}

} // namespace VynSystem
