// A frameless, translucent base window with a rounded background and a title bar
// at its top-left corner; its maximize covers the screen's available area with a
// 3-pixel overhang on every side, so that the rounded corners fall off-screen.
#pragma once

#include <QWidget>

namespace VynSystem {

class VynTitleBar;

class VynBaseWidget : public QWidget {
    Q_OBJECT
public:
    explicit VynBaseWidget(QWidget* parent = nullptr);
    ~VynBaseWidget() override;

    // The geometry a maximize gives on a screen whose available area is given.
    static QRect maximizedGeometry(const QRect& availableArea);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onButtonMinClicked();
    void onButtonRestoreClicked();
    void onButtonMaxClicked();
    void onButtonCloseClicked();

private:
    void loadStyleSheet(const QString& name);

    VynTitleBar* m_titleBar; // child widget
};

} // namespace VynSystem
