// Rulers. The tick rule picks a step of 1, 2 or 5 times a power of ten no smaller than
// the unit length of kMinPixelDist pixels. The power is held in single precision
// (except 100), so minimum steps of exactly 10, 20 and 50 give the next larger step.
#include "gui/DocRuler.h"

#include "core/KeyboardMonitor.h"
#include "core/LengthUnit.h"
#include "core/VynCoreApplication.h"
#include "core/VynCursor.h"
#include "core/VynLocale.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {

constexpr double kSmallestStep = 0.001;
constexpr int kLabelPixelSize = 9;
constexpr int kMinorTickCount = 10;
constexpr int kLongMinorTick = 7;
constexpr int kMediumMinorTick = 5;
constexpr int kShortMinorTick = 3;
constexpr int kVerticalLabelGap = 5;
// Bounds the tick loop whatever the mapping (a degenerate scale never hangs a paint).
constexpr int kMaxTicksPerStrip = 10000;

int minorTickLength(int subdivision, int index)
{
    if (subdivision == 2)
        return index == kMinorTickCount / 2 ? kLongMinorTick : kShortMinorTick;
    return index % 2 == 0 ? kMediumMinorTick : kShortMinorTick;
}

int labelDecimals(double step)
{
    return std::max(0, int(std::ceil(-std::log10(std::max(step, kSmallestStep)))));
}

QString tickLabel(double value, int decimals)
{
    return QStringLiteral("%L1").arg(value, 0, 'f', decimals, QLatin1Char(' '));
}

double viewColumn(const QGraphicsView& view, double sceneX)
{
    return view.viewportTransform().map(QPointF(sceneX, 0)).x();
}

double viewRow(const QGraphicsView& view, double sceneY)
{
    return view.viewportTransform().map(QPointF(0, sceneY)).y();
}

} // namespace

// --- DocRuler ---------------------------------------------------------------

DocRuler::DocRuler(QWidget* parent, QGraphicsView* view)
    : QWidget(parent)
    , m_view(view)
{
    if (VynCoreApplication::instance().getCurrentApp() == VynCoreApplication::MarkerApp)
        connect(&KeyboardMonitor::instance(), &KeyboardMonitor::keyChanged, this, &DocRuler::updateCursor);
}

DocRuler::~DocRuler() = default;

void DocRuler::scroll(int, int) {}

void DocRuler::update(bool) {}

void DocRuler::setView(QGraphicsView* view)
{
    m_view = view;
}

RulerTicks DocRuler::ticks(double start, double minimumStep, bool upwards)
{
    const int power = int(std::ceil(-std::log10(std::max(minimumStep, kSmallestStep))));
    const double scale = power == 2 ? 100.0 : double(float(std::pow(10.0, power)));
    const double k = scale * minimumStep;
    int leading = 10;
    if (k == 1.0)
        leading = 1;
    else if (k <= 2)
        leading = 2;
    else if (k <= 5)
        leading = 5;
    RulerTicks ticks;
    ticks.subdivision = leading == 5 ? 5 : 2;
    ticks.step = -power == 2 ? 100.0 * leading : std::pow(10.0, -power) * leading;
    double value = start - std::fmod(start, ticks.step);
    if (start > 0)
        value += ticks.step;
    ticks.firstValue = upwards ? value : value - ticks.step;
    ticks.decimals = labelDecimals(ticks.step);
    return ticks;
}

bool DocRuler::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        update(false);
    return QWidget::event(event);
}

LengthUnit DocRuler::axisUnit(bool horizontal)
{
    const VynLocale locale;
    if (VynCoreApplication::instance().getCurrentApp() == VynCoreApplication::MarkerApp)
        return horizontal ? locale.lengthUnitX() : locale.lengthUnitY();
    return locale.lengthUnit();
}

void DocRuler::updateCursor(bool allPress)
{
    auto* monitor = qobject_cast<KeyboardMonitor*>(sender());
    const bool altHeld = monitor && monitor->pressedKeys().count(Qt::Key_Alt) > 0;
    setCursor(allPress && altHeld ? VynCursor::option() : QCursor(Qt::ArrowCursor));
}

// --- DocHorzRuler -----------------------------------------------------------

int DocHorzRuler::kMinPixelDist = 40;

DocHorzRuler::DocHorzRuler(QWidget* parent, QGraphicsView* view)
    : DocRuler(parent, view)
{
    createCache();
}

DocHorzRuler::~DocHorzRuler() = default;

void DocHorzRuler::createCache()
{
    m_stripOffset = kStripMargin;
    m_strip = QPixmap(std::max(1, width() + 2 * kStripMargin), std::max(1, height()));
}

void DocHorzRuler::setHeight(int height)
{
    setMinimumSize(0, height);
    setMaximumSize(QWIDGETSIZE_MAX, height);
}

void DocHorzRuler::update(bool repaint)
{
    if (!m_view)
        return;
    const LengthUnit unit = axisUnit(true);
    const double minimumStep = unit.fromCentimeter(
        std::fabs(m_view->mapToScene(QPoint(kMinPixelDist, 0)).x() - m_view->mapToScene(QPoint(0, 0)).x()));
    const int off = m_stripOffset - (x() - m_view->x());
    const double start = unit.fromCentimeter(m_view->mapToScene(QPoint(-off, 0)).x());
    const RulerTicks ticks = DocRuler::ticks(start, minimumStep, false);
    const double stepPixels =
        std::fabs(viewColumn(*m_view, unit.toCentimeter(ticks.step)) - viewColumn(*m_view, 0.0));

    QPainter painter(&m_strip);
    painter.fillRect(m_strip.rect(), palette().base());
    QFont font;
    font.setPixelSize(kLabelPixelSize);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics(font);
    const auto column = [&](double value) { return viewColumn(*m_view, unit.toCentimeter(value)) + off; };

    double value = ticks.firstValue;
    double x = column(value);
    for (int count = 0; x < m_strip.width() + stepPixels && count < kMaxTicksPerStrip; ++count) {
        painter.drawLine(QLineF(x, 0, x, kMarkLength));
        for (int i = 1; i < kMinorTickCount; ++i) {
            const double minorX = column(value + i * ticks.step / kMinorTickCount);
            painter.drawLine(QLineF(minorX, 0, minorX, minorTickLength(ticks.subdivision, i)));
        }
        const QString label = tickLabel(value, ticks.decimals);
        painter.drawText(QPointF(x - 1 - metrics.boundingRect(label).width(), height() - 1), label);
        value += ticks.step;
        x = column(value);
    }
    painter.drawLine(0, 0, m_strip.width(), 0);
    if (repaint)
        QWidget::update();
}

void DocHorzRuler::scroll(int dx, int)
{
    scroll(dx);
}

void DocHorzRuler::scroll(int d)
{
    if (d == 0)
        return;
    if ((d < 0 && m_strip.width() < width() + m_stripOffset - d) || (d > 0 && m_stripOffset - d < 0)) {
        m_stripOffset = kStripMargin;
        update(false);
    } else {
        m_stripOffset -= d;
    }
    QWidget::scroll(d, 0);
}

QPoint DocHorzRuler::sceneOriginInView() const
{
    return m_view ? m_view->mapFromScene(QPointF(0, 0)) : QPoint();
}

void DocHorzRuler::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::update(m_cursorPosition, 0, 1, height());
    m_cursorPosition = event->x();
    QWidget::update(m_cursorPosition, 0, 1, height());
}

void DocHorzRuler::leaveEvent(QEvent*)
{
    QWidget::update(m_cursorPosition, 0, 1, height());
    m_cursorPosition = -1;
}

void DocHorzRuler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.drawPixmap(exposed, m_strip, exposed.translated(m_stripOffset, 0));
    if (m_cursorPosition >= 0) {
        painter.setPen(Qt::red);
        painter.drawLine(m_cursorPosition, 1, m_cursorPosition, height() - 1);
    }
}

void DocHorzRuler::moveEvent(QMoveEvent* event)
{
    scroll(event->oldPos().x() - event->pos().x());
    m_originInView = sceneOriginInView();
}

void DocHorzRuler::resizeEvent(QResizeEvent* event)
{
    const int d = sceneOriginInView().x() - m_originInView.x();
    const bool widthKept = event->oldSize().width() == event->size().width();
    if (widthKept && m_stripOffset >= d && d - m_stripOffset + m_strip.width() >= event->size().width()) {
        scroll(d);
    } else {
        createCache();
        update(event->oldSize().height() != event->size().height());
    }
    m_originInView = sceneOriginInView();
}

// --- DocVertRuler -----------------------------------------------------------

DocVertRuler::DocVertRuler(QWidget* parent, QGraphicsView* view)
    : DocRuler(parent, view)
{
    createCache();
}

DocVertRuler::~DocVertRuler() = default;

void DocVertRuler::createCache()
{
    m_stripOffset = kStripMargin;
    m_strip = QPixmap(std::max(1, width()), std::max(1, height() + 2 * kStripMargin));
}

void DocVertRuler::setWidth(int width)
{
    setMinimumSize(width, 0);
    setMaximumSize(width, QWIDGETSIZE_MAX);
}

void DocVertRuler::update(bool repaint)
{
    if (!m_view)
        return;
    const LengthUnit unit = axisUnit(false);
    const double minimumStep = unit.fromCentimeter(
        std::fabs(m_view->mapToScene(QPoint(0, kMinPixelDist)).y() - m_view->mapToScene(QPoint(0, 0)).y()));
    const int off = m_stripOffset - (y() - m_view->y());
    // The view's y axis points up: the strip's top edge shows the largest value.
    const double start = unit.fromCentimeter(m_view->mapToScene(QPoint(0, -off)).y());
    const RulerTicks ticks = DocRuler::ticks(start, minimumStep, true);
    const double stepPixels = std::fabs(viewRow(*m_view, unit.toCentimeter(ticks.step)) - viewRow(*m_view, 0.0));

    QPainter painter(&m_strip);
    painter.fillRect(m_strip.rect(), palette().base());
    QFont font;
    font.setPixelSize(kLabelPixelSize);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics(font);
    const int right = width() - 1;
    const auto row = [&](double value) { return viewRow(*m_view, unit.toCentimeter(value)) + off; };

    double value = ticks.firstValue;
    double y = row(value);
    for (int count = 0; y < m_strip.height() + stepPixels && count < kMaxTicksPerStrip; ++count) {
        painter.drawLine(QLineF(right - kMarkLength, y, right, y));
        for (int i = 1; i < kMinorTickCount; ++i) {
            const double minorY = row(value - i * ticks.step / kMinorTickCount);
            painter.drawLine(QLineF(right - minorTickLength(ticks.subdivision, i), minorY, right, minorY));
        }
        const QString label = tickLabel(value, ticks.decimals);
        painter.drawText(QPointF(right - metrics.horizontalAdvance(label) - kVerticalLabelGap, y - 1), label);
        value -= ticks.step;
        y = row(value);
    }
    painter.drawLine(right, 0, right, m_strip.height());
    if (repaint)
        QWidget::update();
}

void DocVertRuler::scroll(int, int dy)
{
    scroll(dy);
}

void DocVertRuler::scroll(int d)
{
    if (d == 0)
        return;
    if ((d < 0 && m_strip.height() < height() + m_stripOffset - d) || (d > 0 && m_stripOffset - d < 0)) {
        m_stripOffset = kStripMargin;
        update(false);
    } else {
        m_stripOffset -= d;
    }
    QWidget::scroll(0, d);
}

void DocVertRuler::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::update(0, m_cursorPosition, width(), 1);
    m_cursorPosition = event->y();
    QWidget::update(0, m_cursorPosition, width(), 1);
}

void DocVertRuler::leaveEvent(QEvent*)
{
    QWidget::update(0, m_cursorPosition, width(), 1);
    m_cursorPosition = -1;
}

void DocVertRuler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.drawPixmap(exposed, m_strip, exposed.translated(0, m_stripOffset));
    if (m_cursorPosition >= 0) {
        painter.setPen(Qt::red);
        painter.drawLine(1, m_cursorPosition, width() - 1, m_cursorPosition);
    }
}

void DocVertRuler::moveEvent(QMoveEvent* event)
{
    scroll(event->oldPos().y() - event->pos().y());
}

void DocVertRuler::resizeEvent(QResizeEvent* event)
{
    const bool widthKept = event->oldSize().width() == event->size().width();
    if (widthKept && m_strip.height() >= event->size().height() + m_stripOffset)
        return;
    createCache();
    update(!widthKept);
}

// --- DocRulerCorner ---------------------------------------------------------

DocRulerCorner::DocRulerCorner(QWidget* parent)
    : QWidget(parent)
{
}

DocRulerCorner::~DocRulerCorner() = default;

void DocRulerCorner::setSize(int width, int height)
{
    setMinimumSize(width, height);
    setMaximumSize(width, height);
}

void DocRulerCorner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(0, 0, width(), 0);
    painter.drawLine(width() - 1, 0, width() - 1, height());
}

} // namespace VynSystem
