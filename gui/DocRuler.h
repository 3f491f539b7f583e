// Rulers beside a document view: ticks and numbers in the user's length unit and a red
// mark at the mouse. Each ruler draws into a strip reaching 500 pixels beyond its ends,
// so scrolling mostly shifts pixels; the view drives the rulers once attached.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QGraphicsView;

namespace VynSystem {

class LengthUnit;

// Where the ticks of a ruler go, in units.
struct RulerTicks {
    double step = 0.0;
    double firstValue = 0.0;
    // Minor ticks per major step: 5 for steps of 5, else 2.
    int subdivision = 0;
    // Decimals of the labels.
    int decimals = 0;
};

class VYNGUI_EXPORT DocRuler : public QWidget {
    Q_OBJECT
public:
    ~DocRuler() override;

    virtual void scroll(int dx, int dy);
    // Redraws the strip for the view's mapping; `repaint` also repaints the widget.
    virtual void update(bool repaint);
    virtual void setView(QGraphicsView* view);

    // Where the strip is shown from, the pointer's mark (-1 without one) and the
    // strip of ticks and labels, wider than the ruler by kStripMargin at each end.
    int stripOffset() const { return m_stripOffset; }
    int cursorPosition() const { return m_cursorPosition; }
    const QPixmap& strip() const { return m_strip; }

    // Length of the tick marks, in pixels.
    static constexpr int kMarkLength = 15;
    // The tick step rule: the first tick value at or around `start` for steps no
    // smaller than `minimumStep`; `upwards` for a scale whose values decrease along it.
    static RulerTicks ticks(double start, double minimumStep, bool upwards);

    // Strip pixels beyond each end of the ruler.
    static constexpr int kStripMargin = 500;

public slots:
    // The option cursor while Alt is held (marker application), else the arrow.
    void updateCursor(bool allPress);

protected:
    DocRuler(QWidget* parent, QGraphicsView* view);
    bool event(QEvent* event) override;
    // The length unit of the ruler's axis.
    static LengthUnit axisUnit(bool horizontal);

    QGraphicsView* m_view;
    QPixmap m_strip;
    int m_stripOffset = kStripMargin;
    int m_cursorPosition = -1;
};

class VYNGUI_EXPORT DocHorzRuler : public DocRuler {
    Q_OBJECT
public:
    static int kMinPixelDist;

    DocHorzRuler(QWidget* parent, QGraphicsView* view);
    ~DocHorzRuler() override;

    void setHeight(int height);
    void scroll(int dx, int dy) override;
    void scroll(int d);
    void update(bool repaint) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createCache();
    QPoint sceneOriginInView() const;

    QPoint m_originInView;
};

class VYNGUI_EXPORT DocVertRuler : public DocRuler {
    Q_OBJECT
public:
    static constexpr int kMinPixelDist = 40;

    DocVertRuler(QWidget* parent, QGraphicsView* view);
    ~DocVertRuler() override;

    void setWidth(int width);
    void scroll(int dx, int dy) override;
    void scroll(int d);
    void update(bool repaint) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createCache();
};

class VYNGUI_EXPORT DocRulerCorner : public QWidget {
    Q_OBJECT
public:
    explicit DocRulerCorner(QWidget* parent);
    ~DocRulerCorner() override;
    void setSize(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VynSystem
