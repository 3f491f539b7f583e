// A tool plug-in for the tests and the demo: a few drawing tools registered from
// static initializers, one tool class under two ids with a fixed argument, and a tool
// whose start fails. Tools count their starts and stops in properties.
#include "gui/AbstractTool.h"
#include "gui/ToolFactory.h"

#include "core/DefaultLogger.h"

#include <QCursor>
#include <QVariant>

#include <boost/make_shared.hpp>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

using VynSystem::AbstractTool;
using ToolPtr = boost::shared_ptr<AbstractTool>;

class SampleTool : public AbstractTool {
public:
    explicit SampleTool(QString image, std::vector<int> shortcut = {})
        : m_image(std::move(image))
        , m_shortcut(std::move(shortcut))
    {
    }
    void setId(const std::string& id) { m_id = id; }

    std::string id() const override { return m_id; }
    QString icon() const override { return m_image; }
    QString name() const override { return QStringLiteral("Tool %1").arg(QString::fromStdString(m_id)); }
    std::vector<unsigned> activationKeys() const override { return {}; }
    void start() override { count("starts"); }
    void help(QUrl) override {}
    void stop() override { count("stops"); }
    void mousePressEvent(VynSystem::DocumentView*, QMouseEvent*) override {}
    void mouseReleaseEvent(VynSystem::DocumentView*, QMouseEvent*) override {}
    void mouseMoveEvent(VynSystem::DocumentView*, QMouseEvent*) override {}
    void mouseDoubleClickEvent(VynSystem::DocumentView*, QMouseEvent*) override {}
    QCursor cursor() const override { return QCursor(Qt::ArrowCursor); }
    bool keyChanged(bool, unsigned) override { return false; }
    bool wheelEvent(VynSystem::DocumentView*, QWheelEvent*) override { return false; }
    bool isBusy() const override { return false; }
    bool isCheckable() const override { return true; }
    std::vector<int> shortcutKeys() const override { return m_shortcut; }
    unsigned& flags() override { return m_flags; }

protected:
    void count(const char* name) { setProperty(name, property(name).toInt() + 1); }

private:
    std::string m_id;
    QString m_image;
    std::vector<int> m_shortcut;
    unsigned m_flags = 0;
};

// One class, two ids: the fixed argument says whether its start fails.
class FailingTool : public SampleTool {
public:
    FailingTool(QString image, bool failing)
        : SampleTool(std::move(image))
        , m_failing(failing)
    {
    }
    void start() override
    {
        count("starts");
        if (m_failing)
            throw std::runtime_error("tool start failed");
    }

private:
    bool m_failing;
};

class SampleToolFactory : public VynSystem::ToolFactory {
public:
    using Creator = std::function<boost::shared_ptr<SampleTool>()>;

    static SampleToolFactory& instance()
    {
        static SampleToolFactory factory;
        return factory;
    }

    void registerTool(const std::string& id, Creator creator) { m_registry[id] = std::move(creator); }

    std::vector<std::string> toolIds() override
    {
        std::vector<std::string> ids;
        for (const auto& entry : m_registry)
            ids.push_back(entry.first);
        return ids;
    }

    ToolPtr createTool(const std::string& id) override
    {
        const auto entry = m_registry.find(id);
        if (entry == m_registry.end()) {
            VynSystem::DefaultLogger(2) << "No such tool id" << id << VynSystem::endLine;
            return ToolPtr();
        }
        boost::shared_ptr<SampleTool> tool = entry->second();
        tool->setId(id);
        return tool;
    }

private:
    SampleToolFactory()
    {
        instructionTable["line"] = [] { return QStringList{QStringLiteral("Click the first point"), QStringLiteral("Click the second point")}; };
        instructionTable["arc"] = boost::function<QStringList()>();
    }

    std::map<std::string, Creator> m_registry;
};

template <typename Tool>
struct Constructor0 {
    Constructor0(const std::string& id, const QString& image, std::vector<int> shortcut = {})
    {
        SampleToolFactory::instance().registerTool(
            id, [image, shortcut] { return boost::make_shared<Tool>(image, shortcut); });
    }
};

template <typename Tool, typename Argument>
struct Constructor1 {
    Constructor1(const std::string& id, const QString& image, Argument argument)
    {
        SampleToolFactory::instance().registerTool(id,
                                                   [image, argument] { return boost::make_shared<Tool>(image, argument); });
    }
};

const Constructor0<SampleTool> registerSelect("select", QStringLiteral(":/sampletools/tool_select.png"));
const Constructor0<SampleTool> registerLine("line", QStringLiteral(":/sampletools/tool_line.png"),
                                            {int(Qt::CTRL), int(Qt::Key_L)});
const Constructor0<SampleTool> registerArc("arc", QStringLiteral(":/sampletools/tool_arc.png"));
const Constructor0<SampleTool> registerCircle("circle", QStringLiteral(":/sampletools/tool_circle.png"));
const Constructor0<SampleTool> registerHidden("hidden", QString());
const Constructor1<FailingTool, bool> registerFail("fail", QStringLiteral(":/sampletools/tool_arc.png"), true);
const Constructor1<FailingTool, bool> registerSteady("steady", QStringLiteral(":/sampletools/tool_circle.png"),
                                                     false);

} // namespace

extern "C" Q_DECL_EXPORT VynSystem::Plugin* vynsystemplugin()
{
    return &SampleToolFactory::instance();
}
