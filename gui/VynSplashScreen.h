// The start-up picture with the product name and build number; it closes itself
// after an interval.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QSplashScreen>

namespace VynSystem {

class VYNGUI_EXPORT VynSplashScreen : public QSplashScreen {
    Q_OBJECT
public:
    explicit VynSplashScreen(QWidget* parent = nullptr);
    VynSplashScreen(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags flags);
    ~VynSplashScreen() override;

    // Milliseconds between show() and the automatic close.
    void setInterval(int milliseconds);
    int interval() const { return m_interval; }

    // Draws the product name and the build number on `widget`'s area.
    static void drawProductInfo(QWidget* widget, QPainter* painter);

public slots:
    void show();

protected:
    void drawContents(QPainter* painter) override;

private:
    int m_interval;
};

} // namespace VynSystem
