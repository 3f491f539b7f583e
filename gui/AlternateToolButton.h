// The tool-box button of a group of alternative tools sharing one cell: it shows the
// current one; holding the left button 200 ms, or releasing the right one, opens a
// popup row with the others, and picking one makes it current and clicks the button.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "gui/ToolBox.h"

#include "core/QListEx.h"

#include <QPixmap>
#include <QTimer>

#include <vector>

class QSignalMapper;

namespace VynSystem {

class ExtraToolPopup;

class VYNGUI_EXPORT AlternateToolButton : public ToolBoxButton {
    Q_OBJECT
public:
    // `tools` holds at least one tool; the first is current. Popup buttons are appended
    // to `buttons` when given.
    AlternateToolButton(QWidget* parent, const std::vector<boost::shared_ptr<AbstractTool>>& tools,
                        QListEx<ToolBoxButton*>* buttons, bool checkable);
    ~AlternateToolButton() override;

    virtual void addButton(boost::shared_ptr<AbstractTool> tool, QListEx<ToolBoxButton*>* buttons);
    // Shows the alternative on the button without clicking it.
    void setActiveTool(boost::shared_ptr<AbstractTool> tool);

    // The popup row, for hosts and tests; a child of the button.
    QWidget* popupWidget() const;
    // How long the left button must be held before the popup opens.
    static constexpr int kHoldMilliseconds = 200;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void pressedAndHold();
    void buttonPressed(QWidget* widget);

private:
    ToolBoxButton* makePopupButton(const boost::shared_ptr<AbstractTool>& tool, QListEx<ToolBoxButton*>* buttons);
    void adjustPopupState();
    void takeLookOf(const ToolBoxButton& popupButton);

    QPixmap m_extensionPixmap;
    QTimer m_holdTimer;
    ExtraToolPopup* m_popup;
    QSignalMapper* m_mapper;
    bool m_checkable;
    int m_arrowSide = 0;
};

} // namespace VynSystem
