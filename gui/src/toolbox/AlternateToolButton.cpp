// A tool-box button standing for a group of alternative tools: a popup row holds one
// button per alternative (the current one hidden); picking one makes it current and
// clicks this button, so the tool box selects the new tool.
#include "gui/AlternateToolButton.h"

#include "gui/AbstractTool.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalMapper>

namespace VynSystem {

namespace {

const QString kExtensionImage = QStringLiteral(":/images/tool_extension.png");
// A button this close to its parent's left edge opens its popup to the left.
constexpr int kLeftEdgeMargin = 10;

} // namespace

class ExtraToolPopup : public QFrame {
public:
    explicit ExtraToolPopup(AlternateToolButton* owner)
        : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint)
        , m_owner(owner)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        m_owner->setDown(false);
    }

private:
    AlternateToolButton* m_owner;
};

AlternateToolButton::AlternateToolButton(QWidget* parent, const std::vector<boost::shared_ptr<AbstractTool>>& tools,
                                         QListEx<ToolBoxButton*>* buttons, bool checkable)
    : ToolBoxButton(parent, tools.front())
    , m_extensionPixmap(kExtensionImage)
    , m_mapper(new QSignalMapper(this))
    , m_checkable(checkable)
{
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, SIGNAL(timeout()), this, SLOT(pressedAndHold()));
    connect(m_mapper, SIGNAL(mapped(QWidget*)), this, SLOT(buttonPressed(QWidget*)));
    m_popup = new ExtraToolPopup(this);
    for (const boost::shared_ptr<AbstractTool>& tool : tools) {
        ToolBoxButton* popupButton = makePopupButton(tool, buttons);
        if (!checkable)
            popupButton->setCheckable(false);
        else if (tool == tools.front())
            popupButton->setChecked(true);
    }
    adjustPopupState();
    m_popup->adjustSize();
}

AlternateToolButton::~AlternateToolButton() = default;

ToolBoxButton* AlternateToolButton::makePopupButton(const boost::shared_ptr<AbstractTool>& tool,
                                                    QListEx<ToolBoxButton*>* buttons)
{
    auto* popupButton = new ToolBoxButton(m_popup, tool);
    if (buttons) {
        buttons->append(popupButton);
        popupButton->shortcutText = tool->shortcut().toString(QKeySequence::NativeText);
    }
    popupButton->setAutoExclusive(true);
    connect(popupButton, SIGNAL(pressed()), m_mapper, SLOT(map()));
    m_mapper->setMapping(popupButton, static_cast<QWidget*>(popupButton));
    m_popup->layout()->addWidget(popupButton);
    return popupButton;
}

void AlternateToolButton::addButton(boost::shared_ptr<AbstractTool> tool, QListEx<ToolBoxButton*>* buttons)
{
    ToolBoxButton* popupButton = makePopupButton(tool, buttons);
    popupButton->setCheckable(m_checkable);
    adjustPopupState();
    m_popup->adjustSize();
}

QWidget* AlternateToolButton::popupWidget() const
{
    return m_popup;
}

void AlternateToolButton::adjustPopupState()
{
    const boost::shared_ptr<AbstractTool> current = tool();
    for (ToolBoxButton* popupButton : m_popup->findChildren<ToolBoxButton*>())
        popupButton->setVisible(popupButton->tool() != current);
}

void AlternateToolButton::takeLookOf(const ToolBoxButton& popupButton)
{
    setMaximumSize(size());
    setIcon(popupButton.icon());
    setTool(popupButton.tool());
    setToolTip(popupButton.toolTip());
}

void AlternateToolButton::setActiveTool(boost::shared_ptr<AbstractTool> tool)
{
    for (ToolBoxButton* popupButton : m_popup->findChildren<ToolBoxButton*>()) {
        if (popupButton->tool() == tool) {
            takeLookOf(*popupButton);
            // The popup offers every alternative but the one now shown.
            adjustPopupState();
            return;
        }
    }
}

void AlternateToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setChecked(true);
    emit clicked(true);
    QToolButton::mousePressEvent(event);
    m_holdTimer.start(kHoldMilliseconds);
}

void AlternateToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_holdTimer.stop();
        QToolButton::mouseReleaseEvent(event);
    } else if (event->button() == Qt::RightButton) {
        m_popup->move(event->globalPos());
        m_popup->show();
    }
}

void AlternateToolButton::leaveEvent(QEvent*)
{
    m_holdTimer.stop();
}

void AlternateToolButton::pressedAndHold()
{
    if (x() >= kLeftEdgeMargin)
        m_popup->move(mapToGlobal(QPoint(width(), 0)));
    else
        m_popup->move(mapToGlobal(QPoint(0, 0)) - QPoint(m_popup->width(), 0));
    m_popup->show();
}

void AlternateToolButton::buttonPressed(QWidget* widget)
{
    m_popup->hide();
    if (auto* popupButton = qobject_cast<ToolBoxButton*>(widget)) {
        if (m_checkable)
            popupButton->setChecked(true);
        setMaximumSize(size());
        setIcon(popupButton->icon());
        setChecked(true);
        setTool(popupButton->tool());
        setToolTip(popupButton->toolTip());
        click();
    }
    adjustPopupState();
}

void AlternateToolButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!event->isAccepted())
        return;
    if (m_arrowSide == 0) {
        m_arrowSide = x() >= kLeftEdgeMargin ? 1 : -1;
        if (m_arrowSide < 0)
            m_extensionPixmap = QPixmap::fromImage(m_extensionPixmap.toImage().mirrored(true, false));
    }
    QPainter painter(this);
    const int left = m_arrowSide < 0 ? 0 : width() - m_extensionPixmap.width();
    painter.drawPixmap(left, height() - m_extensionPixmap.height(), m_extensionPixmap);
}

} // namespace VynSystem
