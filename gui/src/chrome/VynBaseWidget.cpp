// The base window: its title bar's four signals drive minimize, maximize, restore
// and close; restore gives back the geometry kept in the bar at the last maximize.
#include "gui/src/chrome/VynBaseWidget.h"
#include "gui/VynTitleBar.h"
#include "gui/src/chrome/StyleSheetResource.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace VynSystem {

namespace {
constexpr int kMaximizeOverhangPixels = 3;
constexpr qreal kCornerRadiusPixels = 3;
const QColor kBackground(238, 223, 204, 255);
} // namespace

VynBaseWidget::VynBaseWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    m_titleBar = new VynTitleBar(this);
    m_titleBar->move(0, 0);
    connect(m_titleBar, &VynTitleBar::signalButtonMinClicked, this, &VynBaseWidget::onButtonMinClicked);
    connect(m_titleBar, &VynTitleBar::signalButtonRestoreClicked, this, &VynBaseWidget::onButtonRestoreClicked);
    connect(m_titleBar, &VynTitleBar::signalButtonMaxClicked, this, &VynBaseWidget::onButtonMaxClicked);
    connect(m_titleBar, &VynTitleBar::signalButtonCloseClicked, this, &VynBaseWidget::onButtonCloseClicked);
}

VynBaseWidget::~VynBaseWidget() = default;

QRect VynBaseWidget::maximizedGeometry(const QRect& availableArea)
{
    return availableArea.adjusted(-kMaximizeOverhangPixels, -kMaximizeOverhangPixels,
                                  kMaximizeOverhangPixels, kMaximizeOverhangPixels);
}

void VynBaseWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(0, 0, width(), height()), kCornerRadiusPixels, kCornerRadiusPixels);
    painter.fillPath(path, QBrush(kBackground));
    QWidget::paintEvent(event);
}

void VynBaseWidget::onButtonMinClicked()
{
    showMinimized();
}

void VynBaseWidget::onButtonMaxClicked()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_titleBar->saveRestoreInfo(pos(), size());
    setGeometry(maximizedGeometry(screen->availableGeometry()));
}

void VynBaseWidget::onButtonRestoreClicked()
{
    QPoint position;
    QSize size;
    m_titleBar->getRestoreInfo(position, size);
    setGeometry(QRect(position, size));
}

void VynBaseWidget::onButtonCloseClicked()
{
    close();
}

void VynBaseWidget::loadStyleSheet(const QString& name)
{
    appendStyleSheetResource(this, name);
}

} // namespace VynSystem
