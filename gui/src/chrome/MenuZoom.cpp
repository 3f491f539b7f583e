// The zoom menu: every action is mapped to an id; ids below the level kind are the
// zoom kinds themselves, the others are zoom levels in percent.
#include "gui/MenuZoom.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QSignalMapper>

namespace VynSystem {

namespace {

const int kZoomLevelsPercent[] = {10, 20, 25, 33, 50, 100, 200};
constexpr double kPercent = 100.0;

QAction* addMappedAction(QMenu* menu, MenuZoom* owner, QSignalMapper* mapper, const QString& objectName,
                         const QString& iconPath, int id)
{
    auto* action = new QAction(owner);
    action->setObjectName(objectName);
    if (!iconPath.isEmpty())
        action->setIcon(QIcon(iconPath));
    QObject::connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(action, id);
    menu->addAction(action);
    return action;
}

QKeySequence nativeShortcut(const QString& text)
{
    return QKeySequence::fromString(text, QKeySequence::NativeText);
}

} // namespace

MenuZoom::MenuZoom(QMenu* menu)
    : QObject(menu)
{
}

MenuZoom::~MenuZoom() = default;

MenuZoom* MenuZoom::appendTo(QMenu* menu, bool withSelection)
{
    auto* zoom = new MenuZoom(menu);
    auto* mapper = new QSignalMapper(zoom);
    connect(mapper, &QSignalMapper::mappedInt, zoom, &MenuZoom::itemSelected);

    zoom->m_globalAction = addMappedAction(menu, zoom, mapper, QStringLiteral("zoomGlobal"),
                                           QStringLiteral(":/images/actions/zoomglobal.png"), ZoomGlobal);
    if (withSelection)
        zoom->m_selectionAction = addMappedAction(menu, zoom, mapper, QStringLiteral("zoomSelection"),
                                                  QStringLiteral(":/images/actions/zoomselection.png"),
                                                  ZoomSelection);
    zoom->m_zoomInAction = addMappedAction(menu, zoom, mapper, QStringLiteral("zoomIn"),
                                           QStringLiteral(":/images/actions/zoomin.png"), ZoomIn);
    zoom->m_zoomOutAction = addMappedAction(menu, zoom, mapper, QStringLiteral("zoomOut"),
                                            QStringLiteral(":/images/actions/zoomout.png"), ZoomOut);
    menu->addSeparator();
    for (int percent : kZoomLevelsPercent) {
        // A level's id is its percentage.
        QAction* action = addMappedAction(menu, zoom, mapper, QStringLiteral("zoomLevel%1").arg(percent),
                                          QString(), percent);
        zoom->m_levelActions.append(qMakePair(percent, action));
    }
    zoom->retranslateUi();
    return zoom;
}

void MenuZoom::retranslateUi()
{
    if (m_globalAction) {
        m_globalAction->setText(tr("&Global View"));
        m_globalAction->setShortcut(nativeShortcut(tr("Ctrl+0", "Zoom Global View")));
        m_globalAction->setStatusTip(tr("Fit all visible objects inside the view."));
    }
    if (m_selectionAction) {
        m_selectionAction->setText(tr("On &Selection"));
        m_selectionAction->setShortcut(nativeShortcut(tr("Ctrl+9", "Zoom On Selection")));
        m_selectionAction->setStatusTip(tr("Zoom on Selected Objects"));
    }
    if (m_zoomInAction) {
        m_zoomInAction->setText(tr("Zoom &In"));
        m_zoomInAction->setShortcut(nativeShortcut(tr("Ctrl++", "Zoom In")));
        m_zoomInAction->setStatusTip(tr("Zoom In"));
    }
    if (m_zoomOutAction) {
        m_zoomOutAction->setText(tr("Zoom &Out"));
        m_zoomOutAction->setShortcut(nativeShortcut(tr("Ctrl+-", "Zoom Out")));
        m_zoomOutAction->setStatusTip(tr("Zoom Out", "Zoom Out"));
    }
    for (const QPair<int, QAction*>& level : qAsConst(m_levelActions)) {
        level.second->setText(tr("%1%", "Zoom Percent").arg(level.first));
        level.second->setStatusTip(tr("Set Zoom Level to %1%").arg(level.first));
    }
}

void MenuZoom::itemSelected(int id)
{
    if (id < ZoomLevel)
        emit zoomSelected(static_cast<ZoomType>(id), 0.0);
    else
        emit zoomSelected(ZoomLevel, id / kPercent);
}

} // namespace VynSystem
