// A main window showing a small document: a 10 x 10 cm square, a 20 x 30 cm rectangle
// and an upward triangle, with rulers, grid and a filled status bar, a tool bar, and
// beside it a tool box, the keypad panel and a follow dialog built from the sample
// plug-ins. With --screenshot it saves the screen once everything is drawn and prints
// where the rulers, the view and the panels lie in the picture, so that a check can
// measure it.
#include "gui/AbstractKey.h"
#include "gui/DocRuler.h"
#include "gui/DocumentScene.h"
#include "gui/DocumentView.h"
#include "gui/FollowDialog.h"
#include "gui/KeyBoardFill.h"
#include "gui/Keypad.h"
#include "gui/KeypadManager.h"
#include "gui/LockLineEdit.h"
#include "gui/InfoStatus.h"
#include "gui/MainWindow.h"
#include "gui/MdiChild.h"
#include "gui/MissingPiecesDialog.h"
#include "gui/SignInDlg.h"
#include "gui/ToolBarManager.h"
#include "gui/ToolBox.h"
#include "gui/ToolManager.h"
#include "gui/VynApplication.h"

#include "core/DefaultLogger.h"
#include "core/InfoBox.h"
#include "core/LengthUnit.h"
#include "core/Selection.h"
#include "core/VynLocale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QFormLayout>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <memory>

using namespace VynSystem;

namespace {

constexpr int kRulerThickness = 24;
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 960;
const QPointF kViewCentreCm(8.0, 0.0);
// The panels stand right of the main window, where they cover nothing it shows.
constexpr int kPanelLeft = kWindowWidth + 20;
constexpr int kToolBoxTop = 40;
constexpr int kKeypadTop = 300;
constexpr int kFollowDialogTop = 560;
// Time for the separate panel windows to be drawn before the screen is saved.
constexpr int kScreenshotDelayMs = 700;

// Modules by path, so the demo finds the sample plug-ins wherever the build put them.
const QByteArray kConfiguration = QByteArray("<vynconfig>"
                                             "<module id=\"tools\" path=\"" VYN_SAMPLE_TOOL_PLUGIN "\"/>"
                                             "<module id=\"keys\" path=\"" VYN_SAMPLE_KEY_PLUGIN "\"/>"
                                             "<toolbox columns=\"2\">"
                                             "  <tool id=\"select\" xlink:href=\"#tools\"/>"
                                             "  <tool id=\"line\" group=\"lines\" xlink:href=\"#tools\"/>"
                                             "  <tool id=\"arc\" group=\"lines\" xlink:href=\"#tools\"/>"
                                             "  <separator type=\"hline\"/>"
                                             "  <tool id=\"circle\" xlink:href=\"#tools\"/>"
                                             "</toolbox>"
                                             "<toolbar title=\"Drawing\">"
                                             "  <tool id=\"select\" xlink:href=\"#tools\"/><separator/>"
                                             "  <tool id=\"line\" xlink:href=\"#tools\"/>"
                                             "  <tool id=\"circle\" xlink:href=\"#tools\"/>"
                                             "</toolbar>"
                                             "<keypad>"
                                             "  <key id=\"Rotate\" row=\"0\" column=\"0\" columnSpan=\"2\" xlink:href=\"#keys\"/>"
                                             "  <key id=\"Flip\" row=\"0\" column=\"2\" rowSpan=\"2\" xlink:href=\"#keys\"/>"
                                             "  <key id=\"Gap\" row=\"1\" column=\"0\" xlink:href=\"#keys\"/>"
                                             "  <key id=\"Nudge\" row=\"1\" column=\"1\" xlink:href=\"#keys\"/>"
                                             "</keypad>"
                                             "</vynconfig>");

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

// A parameter dialog of a tool, following the cursor until the user edits it.
class DemoFollowDialog : public FollowDialog {
public:
    DemoFollowDialog()
    {
        auto* layout = new QFormLayout(this);
        auto* length = new LockLineEdit(this);
        length->setText(QStringLiteral("12.5"));
        auto* angle = new LockLineEdit(this);
        angle->setText(QStringLiteral("30"));
        layout->addRow(QStringLiteral("Length"), length);
        layout->addRow(QStringLiteral("Angle"), angle);
    }
};

// The window's tools come from its tool bars; the keypad panel is its keypad.
class DemoWindow : public MainWindow {
public:
    DemoWindow()
    {
        setWindowTitle(QStringLiteral("Vyn GUI demo"));
        initWidgets();
        m_bars = new ToolBarManager(kConfiguration, this);
    }
    ToolManager* toolManager() const override { return &m_bars->toolManager(); }
    KeypadManager* keypadManager() const override { return m_keypad ? &m_keypad->keypadManager() : nullptr; }
    void setKeypad(Keypad* keypad) { m_keypad = keypad; }
    ToolBarManager& toolBars() const { return *m_bars; }

private:
    ToolBarManager* m_bars;
    Keypad* m_keypad = nullptr;
};

// The widget's place on the screen, which the screenshot shows whole.
QString rectText(const QWidget& widget)
{
    const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4").arg(topLeft.x()).arg(topLeft.y()).arg(widget.width()).arg(widget.height());
}

// Shows the named dialog alone for a screenshot; 2 for an unknown name.
int showDialog(const QString& name, const QString& screenshot)
{
    std::unique_ptr<QDialog> dialog;
    if (name == QLatin1String("signin")) {
        auto signIn = std::make_unique<SignInDlg>();
        signIn->setUsername(QStringLiteral("anna@example.com"));
        signIn->setRememberMe(true);
        dialog = std::move(signIn);
    } else if (name == QLatin1String("missing")) {
        dialog = std::make_unique<MissingPiecesDialog>(
            QJsonArray{QJsonObject{{"fabric", "Denim"}, {"name", "Front"}}, QJsonObject{{"fabric", "Lining"}, {"name", "Back"}}});
    } else {
        std::fprintf(stderr, "usage: --dialog signin|missing\n");
        return 2;
    }
    dialog->move(0, 0);
    dialog->show();
    QTextStream out(stdout);
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(kScreenshotDelayMs, dialog.get(), [&] {
            if (!QApplication::primaryScreen()->grabWindow(0).save(screenshot)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(screenshot));
                QCoreApplication::exit(1);
                return;
            }
            out << name << " dialog: " << rectText(*dialog) << "\n";
            out.flush();
            QCoreApplication::quit();
        });
    }
    return QApplication::exec();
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
    const QCommandLineOption dialogOption(QStringLiteral("dialog"),
                                          QStringLiteral("Show one dialog alone: signin or missing."),
                                          QStringLiteral("name"));
    parser.addOptions({zoomOption, unitOption, gridOption, backgroundOption, screenshotOption, dialogOption});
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
    if (parser.isSet(dialogOption))
        return showDialog(parser.value(dialogOption), parser.value(screenshotOption));
    VynLocale().setLengthUnit(unit);
    DocumentView::setViewGrid(parser.isSet(gridOption));
    DocumentScene::registerImplementation(
        [](const QRectF&, QObject*) { return boost::shared_ptr<DocumentScene>(new DemoScene()); });

    QTextStream out(stdout);
    out << "logical DPI: " << QApplication::primaryScreen()->logicalDotsPerInchY() << "\n";

    // The host installs the keypad-key monitor, so keypad codes reach the keypad.
    application.installEventFilter(KeyBoardFill::instance());
    DemoWindow window;
    if (background.isValid())
        window.setSceneBgColor(background);
    auto* child = new DemoChild();
    window.createSubWindow(child);
    window.resize(kWindowWidth, kWindowHeight);
    window.move(0, 0);
    window.show();

    ToolBox toolBox(kConfiguration, &window);
    toolBox.move(kPanelLeft, kToolBoxTop);
    toolBox.show();
    Keypad keypad(kConfiguration, &window);
    window.setKeypad(&keypad);
    keypad.keypadManager().setAllKeyEnable(true);
    keypad.move(kPanelLeft, kKeypadTop);
    keypad.show();
    DemoFollowDialog follow;
    follow.move(kPanelLeft, kFollowDialogTop);
    follow.show();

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
        QTimer::singleShot(kScreenshotDelayMs, &window, [&] {
            view.updateRules(true);
            QCoreApplication::processEvents();
            if (!QApplication::primaryScreen()->grabWindow(0).save(screenshot)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(screenshot));
                QCoreApplication::exit(1);
                return;
            }
            out << "horizontal ruler: " << rectText(*child->horizontal) << "\n";
            out << "vertical ruler: " << rectText(*child->vertical) << "\n";
            out << "view: " << rectText(*view.viewport()) << "\n";
            out << "tool bar: " << rectText(*window.toolBars().toolBars().value(0)) << "\n";
            out << "tool box: " << rectText(toolBox) << "\n";
            out << "keypad: " << rectText(keypad) << "\n";
            for (const char* key : {"Rotate", "Flip", "Gap", "Nudge"}) {
                if (const QAbstractButton* button = keypad.getButton(key))
                    out << "key " << key << ": " << rectText(*button) << "\n";
            }
            out << "follow dialog: " << rectText(follow) << "\n";
            out.flush();
            QCoreApplication::quit();
        });
    }
    return QApplication::exec();
}
