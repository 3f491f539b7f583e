// A frameless dialog with its own title bar (icon, title, system buttons) above a
// centre widget that carries the dialog's content.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QDialog>

#include <memory>

class QLayout;

namespace QLite {

class LiteBar;
class LiteDialogPrivate;

class VYNGUI_EXPORT LiteDialog : public QDialog {
    Q_OBJECT
public:
    explicit LiteDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~LiteDialog() override;

    LiteBar* liteBar() const;

    // The content's layout, on the centre widget (the title bar keeps its own).
    QLayout* layout() const;
    void setLayout(QLayout* layout);

    // A fixed size turns edge resizing off for good.
    void setFixedSize(const QSize& size);
    void setFixedSize(int width, int height);
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    void setWindowFlags(Qt::WindowFlags flags);

private:
    std::unique_ptr<LiteDialogPrivate> d;
};

} // namespace QLite
