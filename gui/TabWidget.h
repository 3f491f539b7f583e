// The body of a settings-style dialog: a list of page titles on the left, the
// chosen page's bold title and the page itself (in a scroll area) on the right,
// OK and Cancel across the bottom. The owner connects the button box itself.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QWidget>

#include <memory>

class QDialogButtonBox;
class TabWidgetPrivate;

class VYNGUI_EXPORT TabWidget : public QWidget {
    Q_OBJECT
public:
    explicit TabWidget(QWidget* parent = nullptr);
    ~TabWidget() override;

    // Takes page over (its window title names it in the list); a page added twice
    // is listed once. The page is wrapped in its scroll area when first shown.
    void addTab(QWidget* page);
    QDialogButtonBox* buttonBox() const;
    QSize sizeHint() const override;

private:
    friend class TabWidgetPrivate;
    std::unique_ptr<TabWidgetPrivate> d;
};
