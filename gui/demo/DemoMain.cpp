// A main window showing a small document: a 10 x 10 cm square, a 20 x 30 cm rectangle
// and an upward triangle, with rulers, grid and a filled status bar. With --screenshot
// it saves the window after the first event-loop turn and prints where the rulers and
// the view lie in the picture, so that a check can measure it.
#include "gui/AbstractTool.h"
#include "gui/DocRuler.h"
#include "gui/DocumentScene.h"
#include "gui/DocumentView.h"
#include "gui/InfoStatus.h"
#include "gui/MainWindow.h"
#include "gui/MdiChild.h"
#include "gui/ToolManager.h"
#include "gui/VynApplication.h"

#include "core/DefaultLogger.h"
#include "core/InfoBox.h"
#include "core/LengthUnit.h"
#include "core/Selection.h"
#include "core/VynLocale.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGridLayout>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <boost/make_shared.hpp>

#include <cstdio>

using namespace VynSystem;

namespace {

constexpr int kRulerThickness = 24;
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 960;
const QPointF kViewCentreCm(8.0, 0.0);

class DemoScene : public DocumentScene {
public:
    DemoScene()
        : DocumentScene(QRectF(-100, -100, 200, 200), nullptr)
    {
        addShape(new QGraphicsRectItem(2, 0, 10, 10), Qt::red);
        addShape(new QGraphicsRectItem(14, 0, 20, 30), Qt::blue);
        addShape(new QGraphicsPolygonItem(QPolygonF({{-6.5, 0}, {-0.5, 0}, {-3.5, 8}})), Qt::green);
    }
    DocumentPtr document() const override { return DocumentPtr(); }
    const ViewFilter* filter() const override { return nullptr; }
    bool hasSelection() const override { return false; }
    GeoRectangle contentBound() const override { return GeoRectangle(itemsBoundingRect()); }
    GeoRectangle selectionBound() const override { return GeoRectangle(); }
    boost::shared_ptr<Selection> selection() const override { return {}; }
    boost::shared_ptr<Selection> pick(const QPolygonF&) const override { return {}; }
    boost::shared_ptr<Selection> pick(const GeoPoint2D&, double) const override { return {}; }
    void selectAll() override {}
    void unselectAll() override {}

private:
    void addShape(QAbstractGraphicsShapeItem* shape, Qt::GlobalColor color)
    {
        shape->setBrush(QColor(color));
        shape->setPen(Qt::NoPen);
        addItem(shape);
    }
};

// The demo's only tool: it follows the mouse and shows the position.
class PointerTool : public AbstractTool {
public:
    std::string id() const override { return "select"; }
    QString icon() const override { return QString(); }
    QString name() const override { return QStringLiteral("Pointer"); }
    std::vector<unsigned> activationKeys() const override { return {}; }
    void start() override {}
    void help(QUrl) override {}
    void stop() override {}
    void mousePressEvent(DocumentView*, QMouseEvent*) override {}
    void mouseReleaseEvent(DocumentView*, QMouseEvent*) override {}
    void mouseMoveEvent(DocumentView*, QMouseEvent*) override {}
    void mouseDoubleClickEvent(DocumentView*, QMouseEvent*) override {}
    QCursor cursor() const override { return QCursor(Qt::CrossCursor); }
    bool keyChanged(bool, unsigned) override { return false; }
    bool wheelEvent(DocumentView*, QWheelEvent*) override { return false; }
    bool isBusy() const override { return false; }
    bool isCheckable() const override { return true; }
    std::vector<int> shortcutKeys() const override { return {}; }
    unsigned& flags() override { return m_flags; }

private:
    unsigned m_flags = 0;
};

class DemoChild : public MdiChild {
public:
    DemoChild()
    {
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_view = new DocumentView(this);
        m_view->setFrameShape(QFrame::NoFrame);
        corner = new DocRulerCorner(this);
        corner->setSize(kRulerThickness, kRulerThickness);
        horizontal = new DocHorzRuler(this, m_view);
        horizontal->setHeight(kRulerThickness);
        vertical = new DocVertRuler(this, m_view);
        vertical->setWidth(kRulerThickness);
        layout->addWidget(corner, 0, 0);
        layout->addWidget(horizontal, 0, 1);
        layout->addWidget(vertical, 1, 0);
        layout->addWidget(m_view, 1, 1);
        m_view->addRuler(horizontal);
        m_view->addRuler(vertical);
    }
    QString documentId() const override { return QStringLiteral("demo"); }
    bool toolEnabled() const override { return true; }
    DocumentView* documentView() override { return m_view; }

    DocRulerCorner* corner;
    DocHorzRuler* horizontal;
    DocVertRuler* vertical;

private:
    DocumentView* m_view;
};

class DemoWindow : public MainWindow {
public:
    DemoWindow()
        : m_tools(new ToolManager(this))
    {
        setWindowTitle(QStringLiteral("Vyn GUI demo"));
        initWidgets();
        m_tools->addTool(boost::make_shared<PointerTool>());
    }
    ToolManager* toolManager() const override { return m_tools; }

private:
    ToolManager* m_tools;
};

QString rectText(const QWidget& widget, const QWidget& window)
{
    const QPoint topLeft = widget.mapTo(&window, QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4").arg(topLeft.x()).arg(topLeft.y()).arg(widget.width()).arg(widget.height());
}

} // namespace

int main(int argc, char** argv)
{
    VynApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VynDemo"));
    QCoreApplication::setApplicationName(QStringLiteral("VynGuiDemo"));
    // The demo's preferences live and die with it: the user's own stay untouched.
    QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption zoomOption(QStringLiteral("zoom"), QStringLiteral("Zoom level (1 = real size)."),
                                        QStringLiteral("level"), QStringLiteral("1"));
    const QCommandLineOption unitOption(QStringLiteral("unit"), QStringLiteral("Length unit: mm, cm or in."),
                                        QStringLiteral("unit"), QStringLiteral("cm"));
    const QCommandLineOption gridOption(QStringLiteral("grid"), QStringLiteral("Show the grid."));
    const QCommandLineOption backgroundOption(QStringLiteral("bg"), QStringLiteral("Drawing background colour."),
                                              QStringLiteral("colour"));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Save the window to FILE and exit."),
                                              QStringLiteral("FILE"));
    parser.addOptions({zoomOption, unitOption, gridOption, backgroundOption, screenshotOption});
    parser.process(QCoreApplication::arguments());

    bool zoomOk = false;
    const double zoom = parser.value(zoomOption).toDouble(&zoomOk);
    LengthUnit unit;
    const QString unitName = parser.value(unitOption);
    const bool unitOk = (unitName == QLatin1String("mm") || unitName == QLatin1String("cm")
                         || unitName == QLatin1String("in"))
                        && LengthUnit::fromShortName(unitName, unit);
    const QColor background(parser.value(backgroundOption));
    if (!zoomOk || zoom <= 0 || !unitOk || (parser.isSet(backgroundOption) && !background.isValid())) {
        std::fprintf(stderr, "usage: --zoom LEVEL (> 0) --unit mm|cm|in --grid --bg #RRGGBB --screenshot FILE\n");
        return 2;
    }
    VynLocale().setLengthUnit(unit);
    DocumentView::setViewGrid(parser.isSet(gridOption));
    DocumentScene::registerImplementation(
        [](const QRectF&, QObject*) { return boost::shared_ptr<DocumentScene>(new DemoScene()); });

    QTextStream out(stdout);
    out << "logical DPI: " << QApplication::primaryScreen()->logicalDotsPerInchY() << "\n";

    DemoWindow window;
    if (background.isValid())
        window.setSceneBgColor(background);
    auto* child = new DemoChild();
    window.createSubWindow(child);
    window.resize(kWindowWidth, kWindowHeight);
    window.show();

    DocumentView& view = *child->documentView();
    view.setZoomLevel(zoom);
    view.centerOn(GeoPoint2D(kViewCentreCm.x(), kViewCentreCm.y()));
    InfoBox& box = GetInfoBox();
    box.setMousePos(GeoPoint2D(kViewCentreCm.x(), kViewCentreCm.y()));
    box.showItem(InfoBox::Unit, unit.shortName());
    box.showItem(InfoBox::Width, 10.0, true);
    InlineHelp& help = GetInlineHelp(3);
    help.setDuration(3);
    help << QStringLiteral("A 10 x 10 cm square, a 20 x 30 cm rectangle and a triangle, y up.") << endLine;

    const QString screenshot = parser.value(screenshotOption);
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(0, &window, [&] {
            view.updateRules(true);
            if (!window.grab().save(screenshot)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(screenshot));
                QCoreApplication::exit(1);
                return;
            }
            out << "horizontal ruler: " << rectText(*child->horizontal, window) << "\n";
            out << "vertical ruler: " << rectText(*child->vertical, window) << "\n";
            out << "view: " << rectText(*view.viewport(), window) << "\n";
            out.flush();
            QCoreApplication::quit();
        });
    }
    return QApplication::exec();
}
