// State behind QLite::LiteWindow: its bar, the menu bar's place in the title bar and
// the status bar whose size grip follows the bar's maximize and restore.
#pragma once

#include <QObject>

class QHBoxLayout;
class QMenuBar;
class QStatusBar;

namespace QLite {

class LiteBar;

class LiteWindowPrivate : public QObject {
    Q_OBJECT
public:
    LiteBar* liteBar = nullptr;
    QStatusBar* statusBar = nullptr;
    QMenuBar* menuBar = nullptr;
    QHBoxLayout* menuLayout = nullptr;

public slots:
    void slotResizable(bool resizable);
};

} // namespace QLite
