// The light widget family's plain widget: it paints through its style, so that a
// style sheet's background, border and image apply to it as to any Qt widget.
#pragma once

#include <QWidget>

namespace QLite {

class LiteWidget : public QWidget {
    Q_OBJECT
public:
    explicit LiteWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace QLite
