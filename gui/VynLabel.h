// A one-line label that shortens its text to its width and rebuilds it from its
// tool tip, which keeps the full text, when resized.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QLabel>

namespace VynSystem {

class VYNGUI_EXPORT VynLabel : public QLabel {
    Q_OBJECT
public:
    VynLabel();
    ~VynLabel() override;

    // Shows the text, cut with "..." when its plain form is wider than the label.
    virtual void setText(const QString& text);

public slots:
    // Shows the tool tip's text without its line breaks.
    virtual void telescopic(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace VynSystem
