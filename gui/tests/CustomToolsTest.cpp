// Merging the plug-ins' tool-layout documents into a window's tool configuration.
#include "GuiTestSupport.h"

#include "gui/MainWindow.h"

#include <gtest/gtest.h>

#include <QDomDocument>

using namespace VynSystem;

namespace {

// Each case starts from an empty registry and puts back what other tests registered.
class RegisteredTools : public MainWindow {
public:
    static QListEx<QByteArray>& list() { return m_custom_tools; }
};

class CustomToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = RegisteredTools::list();
        RegisteredTools::list().clear();
    }
    void TearDown() override { RegisteredTools::list() = m_saved; }

    QListEx<QByteArray> m_saved;
};

// A node as compact text with its attributes sorted: the DOM keeps them unordered.
QString canonical(const QDomNode& node)
{
    if (node.isComment())
        return QStringLiteral("<!--%1-->").arg(node.nodeValue());
    if (!node.isElement())
        return QString();
    const QDomElement element = node.toElement();
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(QStringLiteral(" %1=\"%2\"").arg(map.item(i).nodeName(), map.item(i).nodeValue()));
    attributes.sort();
    QString text = QLatin1Char('<') + element.tagName() + attributes.join(QString());
    if (element.firstChild().isNull())
        return text + QStringLiteral("/>");
    text += QLatin1Char('>');
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        text += canonical(child);
    return text + QStringLiteral("</") + element.tagName() + QLatin1Char('>');
}

QString compact(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml, false);
    return canonical(document.documentElement());
}

const char kWindowTools[] = R"(<config>
 <toolbox mode="0x1" columns="2"><tool id="select"/></toolbox>
 <toolbar title="Edit" id="edit"><tool id="undo"/></toolbar>
</config>)";

} // namespace

TEST_F(CustomToolsTest, FragmentsJoinTheirBoxOrBarOrAreAppendedWhole)
{
    struct Case {
        const char* name;
        const char* fragment;
        const char* merged;
    } const cases[] = {
        {"matching mode adds the tools at the end, the box keeps its attributes",
         R"(<r><toolbox mode="0x1" columns="9"><tool id="dart"/><!--x--></toolbox></r>)",
         R"(<config><toolbox mode="0x1" columns="2"><tool id="select"/><tool id="dart"/><!--x--></toolbox><toolbar title="Edit" id="edit"><tool id="undo"/></toolbar></config>)"},
        {"matching title joins the bar",
         R"(<r><toolbar title="Edit" id="other"><tool id="redo"/></toolbar></r>)",
         R"(<config><toolbox mode="0x1" columns="2"><tool id="select"/></toolbox><toolbar title="Edit" id="edit"><tool id="undo"/><tool id="redo"/></toolbar></config>)"},
        {"unmatched bar is appended whole",
         R"(<r><toolbar title="Blocks" id="b" mode="2"><tool id="block"/></toolbar></r>)",
         R"(<config><toolbox mode="0x1" columns="2"><tool id="select"/></toolbox><toolbar title="Edit" id="edit"><tool id="undo"/></toolbar><toolbar title="Blocks" id="b" mode="2"><tool id="block"/></toolbar></config>)"},
        {"modes compare as text: 1 is not 0x1",
         R"(<r><toolbox mode="1"><tool id="dart"/></toolbox></r>)",
         R"(<config><toolbox mode="0x1" columns="2"><tool id="select"/></toolbox><toolbar title="Edit" id="edit"><tool id="undo"/></toolbar><toolbox mode="1"><tool id="dart"/></toolbox></config>)"},
        {"a module is always appended",
         R"(<r><module id="blocks" path="%PLUGIN%/blocks"/></r>)",
         R"(<config><toolbox mode="0x1" columns="2"><tool id="select"/></toolbox><toolbar title="Edit" id="edit"><tool id="undo"/></toolbar><module id="blocks" path="%PLUGIN%/blocks"/></config>)"},
        {"a fragment that does not parse adds nothing", "<r><toolbox",
         R"(<config><toolbox mode="0x1" columns="2"><tool id="select"/></toolbox><toolbar title="Edit" id="edit"><tool id="undo"/></toolbar></config>)"},
    };
    for (const Case& c : cases) {
        RegisteredTools::list().clear();
        MainWindow::registerCustomToolWidgets(QByteArray(c.fragment));
        QString xml = QString::fromUtf8(kWindowTools);
        MainWindow::appendCustomTools(xml);
        EXPECT_EQ(compact(xml), compact(QString::fromUtf8(c.merged))) << c.name;
    }
}

TEST_F(CustomToolsTest, FragmentsMergeInRegistrationOrder)
{
    MainWindow::registerCustomToolWidgets(R"(<r><toolbox mode="0x1"><tool id="a"/></toolbox></r>)");
    MainWindow::registerCustomToolWidgets(R"(<r><toolbox mode="0x1"><tool id="b"/></toolbox></r>)");
    QString xml = QStringLiteral(R"(<config><toolbox mode="0x1"/></config>)");
    MainWindow::appendCustomTools(xml);
    EXPECT_EQ(compact(xml), compact(QStringLiteral(R"(<config><toolbox mode="0x1"><tool id="a"/><tool id="b"/></toolbox></config>)")));
}

TEST_F(CustomToolsTest, WithoutFragmentsTheTextIsReindentedByOne)
{
    QString xml = QStringLiteral("<config><toolbox mode=\"0x1\"><tool id=\"a\"/></toolbox></config>");
    MainWindow::appendCustomTools(xml);
    EXPECT_EQ(xml, QStringLiteral("<config>\n <toolbox mode=\"0x1\">\n  <tool id=\"a\"/>\n </toolbox>\n</config>\n"));
}

TEST_F(CustomToolsTest, LeadingDeclarationDoesNotSwallowAppendedNodes)
{
    MainWindow::registerCustomToolWidgets(R"(<r><module id="m" path="x"/></r>)");
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<!-- tools -->\n<config/>");
    MainWindow::appendCustomTools(xml);
    EXPECT_EQ(compact(xml), compact(QStringLiteral(R"(<config><module id="m" path="x"/></config>)"))) << xml.toStdString();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml")));
}

TEST_F(CustomToolsTest, TextThatDoesNotParseIsLeftUnchangedAndLogged)
{
    MainWindow::registerCustomToolWidgets(R"(<r><module id="m" path="x"/></r>)");
    const QString broken = QStringLiteral("<config><toolbox mode=\"0x1\"><tool id=\"a\"/></config>");
    QString xml = broken;
    static QString logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg)
            logged = text;
    });
    MainWindow::appendCustomTools(xml);
    qInstallMessageHandler(previous);
    EXPECT_EQ(xml, broken);
    EXPECT_TRUE(logged.startsWith(QLatin1String("Tool configuration left unchanged"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QLatin1String("line 1"))) << logged.toStdString();
}
