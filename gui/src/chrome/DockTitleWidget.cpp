// The dock title widget. Collapsing hides the content and freezes the spacer at its
// present size, so that the bar keeps the dock's width; expanding gives the dock
// back the size it had when collapsed.
#include "gui/DockTitleWidget.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSettings>
#include <QSpacerItem>
#include <QToolButton>

namespace VynSystem {

namespace {

constexpr QSize kFormSize(156, 22);
constexpr QSize kSpacerSize(40, 20);

QString collapsedKey(const QString& settingsName)
{
    return QStringLiteral("dock_state/%1/is_min").arg(settingsName);
}

} // namespace

class DockTitleWidgetPrivate {
public:
    QHBoxLayout* rootLayout = nullptr;
    QLabel* labelTitle = nullptr;
    QSpacerItem* spacer = nullptr;
    QToolButton* buttonMin = nullptr;
    QToolButton* buttonMax = nullptr;
    QToolButton* buttonFloat = nullptr;
    QToolButton* buttonClose = nullptr;
    QWidget* content = nullptr;
    QSize dockSize;
    QString settingsName;

    void setupForm(DockTitleWidget* form);
    QToolButton* addButton(DockTitleWidget* form, const char* objectName, const char* iconPath);
};

QToolButton* DockTitleWidgetPrivate::addButton(DockTitleWidget* form, const char* objectName,
                                               const char* iconPath)
{
    auto* button = new QToolButton(form);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(QIcon(QLatin1String(iconPath)));
    button->setAutoRaise(true);
    rootLayout->addWidget(button);
    return button;
}

void DockTitleWidgetPrivate::setupForm(DockTitleWidget* form)
{
    form->setObjectName(QStringLiteral("DockTitleWidget"));
    form->resize(kFormSize);
    rootLayout = new QHBoxLayout(form);
    rootLayout->setObjectName(QStringLiteral("rootLayout"));
    rootLayout->setSpacing(0);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    labelTitle = new QLabel(form);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    rootLayout->addWidget(labelTitle);
    spacer = new QSpacerItem(kSpacerSize.width(), kSpacerSize.height(), QSizePolicy::Expanding,
                             QSizePolicy::Minimum);
    rootLayout->addItem(spacer);
    buttonMin = addButton(form, "buttonMin", ":/images/app_window_minimize.png");
    buttonMax = addButton(form, "buttonMax", ":/images/app_window_maximize.png");
    buttonFloat = addButton(form, "buttonFloat", ":/images/app_window_restore.png");
    buttonClose = addButton(form, "buttonClose", ":/images/close_2_pressed.png");
    form->setWindowTitle(QCoreApplication::translate("DockTitleWidget", "Form"));
    labelTitle->setText(QCoreApplication::translate("DockTitleWidget", "List"));
    QMetaObject::connectSlotsByName(form);
}

DockTitleWidget::DockTitleWidget(QWidget* content, QWidget* dock)
    : QWidget(dock)
    , d(std::make_unique<DockTitleWidgetPrivate>())
{
    d->setupForm(this);
    d->content = content;
    if (dock)
        d->dockSize = dock->size();
    if (content)
        d->settingsName = content->objectName();
    d->buttonMax->hide();
    if (dock) {
        d->labelTitle->setText(dock->windowTitle());
        connect(d->buttonClose, &QToolButton::clicked, dock, &QWidget::close);
    }
}

DockTitleWidget::~DockTitleWidget() = default;

void DockTitleWidget::on_buttonMin_clicked()
{
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    if (!dock)
        return;
    d->dockSize = dock->size();
    const QRect spacerGeometry = d->spacer->geometry();
    d->spacer->changeSize(spacerGeometry.width(), spacerGeometry.height(), QSizePolicy::Fixed,
                          QSizePolicy::Fixed);
    if (d->content)
        d->content->hide();
    d->buttonMin->hide();
    d->buttonMax->show();
}

void DockTitleWidget::on_buttonMax_clicked()
{
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    if (!dock)
        return;
    const QRect spacerGeometry = d->spacer->geometry();
    d->spacer->changeSize(spacerGeometry.width(), spacerGeometry.height(), QSizePolicy::Expanding,
                          QSizePolicy::Expanding);
    if (d->content)
        d->content->show();
    dock->resize(d->dockSize);
    // Hidden and shown again, the dock lays itself out anew around the content.
    dock->hide();
    dock->show();
    d->buttonMin->show();
    d->buttonMax->hide();
}

void DockTitleWidget::on_buttonFloat_clicked()
{
    if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
        dock->setFloating(true);
}

void DockTitleWidget::onTopLevelChanged(bool floating)
{
    d->buttonFloat->setVisible(!floating);
}

void DockTitleWidget::saveState() const
{
    QSettings().setValue(collapsedKey(d->settingsName), d->buttonMin->isHidden());
}

void DockTitleWidget::restoreState()
{
    if (QSettings().value(collapsedKey(d->settingsName), false).toBool())
        on_buttonMin_clicked();
    if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
        d->labelTitle->setText(dock->windowTitle());
}

} // namespace VynSystem
