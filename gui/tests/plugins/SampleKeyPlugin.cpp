// A key plug-in for the tests and the demo: "Rotate" fired by the numeric keypad's 5
// (with and without Num Lock), keys sharing the code 5, a key whose action fails, and
// a key whose image comes from the factory's "iconFolder" property. Keys count their
// calls in properties.
#include "gui/AbstractKey.h"

#include "core/DefaultLogger.h"

#include <QVariant>

#include <boost/make_shared.hpp>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

using VynSystem::AbstractKeyPtr;

class SampleKey : public VynSystem::AbstractKey {
public:
    SampleKey(QString image, std::string group, std::vector<unsigned int> codes)
        : m_image(std::move(image))
        , m_group(std::move(group))
        , m_codes(std::move(codes))
    {
    }
    void setId(const std::string& id) { m_id = id; }

    std::string id() const override { return m_id; }
    std::string group() const override { return m_group; }
    QString iconFile() const override { return m_image; }
    QString keyName() const override { return QString::fromStdString(m_id); }
    int row() const override { return m_row; }
    int column() const override { return m_column; }
    void setRow(int row) override { m_row = row; }
    void setColumn(int column) override { m_column = column; }
    int rowSpan() const override { return m_rowSpan; }
    int columnSpan() const override { return m_columnSpan; }
    void setRowSpan(int span) override { m_rowSpan = span; }
    void setColumnSpan(int span) override { m_columnSpan = span; }
    std::vector<unsigned int> activationKeys() const override { return m_codes; }
    void trigger() override
    {
        count("triggers");
        failWhenAsked();
        emit click();
    }
    void deactivate() override
    {
        count("deactivations");
        failWhenAsked();
    }
    void execute() override
    {
        count("executions");
        failWhenAsked();
    }
    bool keyChangeEvent(bool, unsigned int) override { return false; }
    bool isSelectable() const override { return true; }

private:
    void count(const char* name) { setProperty(name, property(name).toInt() + 1); }
    // A test sets the property "failing" to make the key's actions throw.
    void failWhenAsked() const
    {
        if (property("failing").toBool())
            throw std::runtime_error("key action failed");
    }

    std::string m_id;
    QString m_image;
    std::string m_group;
    std::vector<unsigned int> m_codes;
    int m_row = 0;
    int m_column = 0;
    int m_rowSpan = 0;
    int m_columnSpan = 0;
};

class SampleKeyFactory : public VynSystem::KeyFactory {
public:
    // Makes a key from the factory, its group and the image the factory chose.
    using Constructor = std::function<boost::shared_ptr<SampleKey>(const SampleKeyFactory&, const std::string&)>;

    static SampleKeyFactory& instance()
    {
        static SampleKeyFactory factory;
        return factory;
    }

    void registerKey(const std::string& id, Constructor constructor) { m_registry[id] = std::move(constructor); }

    std::vector<std::string> keyIds() override
    {
        std::vector<std::string> ids;
        for (const auto& entry : m_registry)
            ids.push_back(entry.first);
        return ids;
    }

    AbstractKeyPtr createKey(const std::string& id, const std::string& group) override
    {
        const auto entry = m_registry.find(id);
        if (entry == m_registry.end()) {
            VynSystem::DefaultLogger(2) << "No such key id" << id << VynSystem::endLine;
            return AbstractKeyPtr();
        }
        boost::shared_ptr<SampleKey> key = entry->second(*this, group);
        key->setId(id);
        return key;
    }

    // Images of the "Image" key live in a folder the host chooses.
    QString imageInFolder(const QString& name) const
    {
        return property("iconFolder").toString() + QLatin1Char('/') + name;
    }

private:
    SampleKeyFactory() = default;

    std::map<std::string, Constructor> m_registry;
};

struct KeyRegistration {
    KeyRegistration(const std::string& id, const QString& image, std::vector<unsigned int> codes)
    {
        SampleKeyFactory::instance().registerKey(id, [image, codes](const SampleKeyFactory&, const std::string& group) {
            return boost::make_shared<SampleKey>(image, group, codes);
        });
    }
};

struct FolderKeyRegistration {
    FolderKeyRegistration(const std::string& id, const QString& name)
    {
        SampleKeyFactory::instance().registerKey(id, [name](const SampleKeyFactory& factory, const std::string& group) {
            return boost::make_shared<SampleKey>(factory.imageInFolder(name), group, std::vector<unsigned int>{});
        });
    }
};

const KeyRegistration registerRotate("Rotate", QStringLiteral(":/samplekeys/key_rotate.png"),
                                     {unsigned('5'), unsigned(Qt::Key_Clear)});
const KeyRegistration registerGap("Gap", QStringLiteral(":/samplekeys/key_gap.png"), {unsigned('5')});
const KeyRegistration registerFlip("Flip", QStringLiteral(":/samplekeys/key_flip.png"), {unsigned('8')});
const KeyRegistration registerNudge("Nudge", QStringLiteral(":/samplekeys/key_gap.png"), {unsigned('2')});
const KeyRegistration registerSilent("Silent", QString(), {unsigned('4')});
const KeyRegistration registerNone("None", QStringLiteral(":/samplekeys/key_flip.png"), {});
const FolderKeyRegistration registerImage("Image", QStringLiteral("key.png"));

} // namespace

extern "C" Q_DECL_EXPORT VynSystem::Plugin* vynsystemplugin()
{
    return &SampleKeyFactory::instance();
}
