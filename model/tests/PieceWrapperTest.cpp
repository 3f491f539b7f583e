// The piece wrapper's neutral answers, and the base-block root: kind registry,
// selection, the common JSON part and the slots reached through the meta-object.
#include "model/AbstractBase.h"
#include "model/AbstractPiece.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QMetaMethod>
#include <QtXml/QDomElement>

#include <boost/make_shared.hpp>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace VynSystem;

namespace {

class MinimalPiece final : public AbstractPiece {
public:
    GeoRectangle boundRect(bool, bool, bool) const override { return GeoRectangle(); }
    CDbGroupObject* wrappedGroup() const override { return nullptr; }
    bool isPiece() const override { return true; }
};

// A block that records what the registry and the readers did to it.
class TestBlock : public AbstractBase {
public:
    explicit TestBlock(bool initDependents, eBaseTypeVYN kind = BaseBodice)
        : builtDependents(initDependents)
        , kind(kind)
    {
    }

    void fromJson(const XJsonObject& json) override { readDocument = json; }
    AbstractBase* clone(bool initDependents) override { return new TestBlock(initDependents, kind); }
    eBaseTypeVYN baseType() const override { return kind; }
    GeoRectangle boundingRect(const GradationData*) const override { return GeoRectangle(); }
    QList<CDbGroupObject*> constructGabarits(const GradationData*) const override { return {}; }
    void draw(const GraphicContext&, bool) const override {}
    QListEx<QStringList> print() const override { return {}; }
    // Never called: a body returning elements would need the XML module at link time.
    QListEx<QDomElement> plotSVG(QDomDocument&, bool, const PointMap&) const override
    {
        throw std::logic_error("not plotted");
    }
    bool easeMeasures(QWidget*) override { return false; }
    bool specMeasures(QWidget*) override { return false; }
    bool standardMeasures(QWidget*) override { return false; }
    bool gradeEvolutions(QWidget*) override { return false; }
    bool editEaseMeasures(QString*, std::vector<EditFieldInfo>*) override { return false; }
    bool editSpecMeasures(QString*, std::vector<EditFieldInfo>*) override { return false; }
    bool editStandardMeasures(QString*, std::vector<EditFieldInfo>*) override { return false; }
    bool editGradeEvolutions(QString*, std::vector<EditGradingInfo>*) override { return false; }
    void applyMeasures(AbstractBase::eMeasureType type, QListEx<double>& values) override
    {
        appliedType = type;
        appliedMeasures = values;
    }
    void applyEvolutions(QListEx<RegularGradation>& gradings) override { appliedEvolutions = gradings.size(); }
    void initDependentStructures() override { builtDependents = true; }

    bool specModified() const { return is_sp_modified; }
    bool easeModified() const { return is_em_modified; }
    void setModified(bool spec, bool ease)
    {
        is_sp_modified = spec;
        is_em_modified = ease;
    }

    bool builtDependents;
    eBaseTypeVYN kind;
    XJsonObject readDocument;
    int appliedType = -1;
    QListEx<double> appliedMeasures;
    int appliedEvolutions = -1;
};

// Kinds that the tests register; no module registers anything in the test program.
constexpr auto kPantsKind = AbstractBase::BasePants;
constexpr auto kUnregisteredKind = static_cast<AbstractBase::eBaseTypeVYN>(9);

std::string fatalTextOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FatalError& e) {
        return e.what();
    }
    return "no FatalError";
}

} // namespace

TEST(PieceWrapper, PieceImplementingOnlyThePureOperationsGivesNeutralAnswers)
{
    MinimalPiece piece;
    EXPECT_EQ(piece.emblemsPos(), GeoPoint2D(0.0, 0.0));
    EXPECT_FALSE(piece.emblemsSize().isValid());
    EXPECT_EQ(piece.zvalueHint(), 0);
    piece.setGradingMode(static_cast<AbstractPiece::GradingMode>(3));
    EXPECT_EQ(piece.gradingMode(), 0);
    piece.setSewingGradingMode(static_cast<AbstractPiece::GradingMode>(3));
    EXPECT_EQ(piece.sewingGradingMode(), 0);
    piece.setSewingState(static_cast<AbstractPiece::SewingState>(2));
    EXPECT_EQ(piece.sewingState(), 0);
    EXPECT_TRUE(piece.textInfos().isEmpty());
    EXPECT_FALSE(piece.is3DPiece());
    EXPECT_FALSE(piece.isMaster());
    EXPECT_FALSE(piece.isClone());
    EXPECT_FALSE(piece.isLocked());
    EXPECT_EQ(piece.parent(), nullptr);
}

TEST(PieceWrapper, SharedPieceHandsOutItselfAndSignalsChanges)
{
    const boost::shared_ptr<AbstractPiece> piece = boost::make_shared<MinimalPiece>();
    EXPECT_EQ(piece->shared_from_this(), piece);

    EXPECT_STREQ(piece->metaObject()->className(), "VynSystem::AbstractPiece");
    int changes = 0;
    QObject::connect(piece.get(), &AbstractPiece::changed, [&changes] { ++changes; });
    emit piece->changed();
    EXPECT_EQ(changes, 1);
}

TEST(BaseRegistry, CreateBuildsDependentStructuresAndGetBaseDoesNot)
{
    AbstractBase::registerBase(AbstractBase::BaseBodice, AbstractBase::DefaultConstructor<TestBlock>());

    const std::unique_ptr<AbstractBase> created(AbstractBase::create(AbstractBase::BaseBodice));
    const std::unique_ptr<AbstractBase> bare(AbstractBase::getBase(AbstractBase::BaseBodice));
    ASSERT_NE(dynamic_cast<TestBlock*>(created.get()), nullptr);
    ASSERT_NE(dynamic_cast<TestBlock*>(bare.get()), nullptr);
    EXPECT_TRUE(static_cast<TestBlock*>(created.get())->builtDependents);
    EXPECT_FALSE(static_cast<TestBlock*>(bare.get())->builtDependents);
    EXPECT_NE(created, bare);
}

TEST(BaseRegistry, UnregisteredKindIsAFatalErrorNamingTheKind)
{
    EXPECT_EQ(fatalTextOf([] { delete AbstractBase::create(kUnregisteredKind); }),
              "No base with algo 9 registered");
    EXPECT_EQ(fatalTextOf([] { delete AbstractBase::getBase(kUnregisteredKind); }),
              "No base with algo 9 registered");
}

TEST(BaseRegistry, RegisteringAKindAgainKeepsTheLastFactory)
{
    int calledFactory = 0;
    for (int factory = 1; factory <= 3; ++factory) {
        AbstractBase::registerBase(AbstractBase::BaseSleeveExtended, [&calledFactory, factory](bool init) {
            calledFactory = factory;
            return new TestBlock(init, AbstractBase::BaseSleeveExtended);
        });
    }
    const std::unique_ptr<AbstractBase> block(AbstractBase::create(AbstractBase::BaseSleeveExtended));
    EXPECT_EQ(calledFactory, 3);
}

TEST(BaseBlock, SelectionIsStoredAndSignalledOnce)
{
    TestBlock block(false);
    EXPECT_FALSE(block.selection());
    EXPECT_TRUE(block.canEditSpec());
    int changes = 0;
    QObject::connect(&block, &AbstractBase::changed, [&changes] { ++changes; });
    block.setSelection(true);
    EXPECT_TRUE(block.selection());
    EXPECT_EQ(changes, 1);
}

TEST(BaseBlock, SlotsOfTheMetaObjectCallTheVirtualOperations)
{
    TestBlock block(false);
    const QMetaObject& meta = AbstractBase::staticMetaObject;
    EXPECT_STREQ(meta.className(), "VynSystem::AbstractBase");
    const int first = meta.methodOffset();
    EXPECT_EQ(meta.method(first).methodSignature(), QByteArray("changed()"));
    EXPECT_EQ(meta.method(first + 1).methodSignature(),
              QByteArray("applyMeasures(AbstractBase::eMeasureType,QListEx<double>&)"));
    EXPECT_EQ(meta.method(first + 2).methodSignature(), QByteArray("applyEvolutions(QListEx<RegularGradation>&)"));

    QListEx<double> values{12.5, 40.0};
    ASSERT_TRUE(QMetaObject::invokeMethod(&block, "applyMeasures", Qt::DirectConnection,
                                          Q_ARG(AbstractBase::eMeasureType, AbstractBase::SpecMeasures),
                                          Q_ARG(QListEx<double>&, values)));
    EXPECT_EQ(block.appliedType, AbstractBase::SpecMeasures);
    EXPECT_EQ(block.appliedMeasures, values);

    QListEx<RegularGradation> gradings{RegularGradation(), RegularGradation()};
    ASSERT_TRUE(QMetaObject::invokeMethod(&block, "applyEvolutions", Qt::DirectConnection,
                                          Q_ARG(QListEx<RegularGradation>&, gradings)));
    EXPECT_EQ(block.appliedEvolutions, 2);
}

TEST(BaseBlockJson, CommonPartHoldsTheFlagsAndTheKind)
{
    TestBlock block(false, kPantsKind);
    block.setModified(true, false);
    const XJsonObject expected{{"is_sp_modified", true}, {"is_em_modified", false}, {"type", 3}};
    EXPECT_EQ(block.toJson(), expected);
}

TEST(BaseBlockJson, DocumentCreatesTheRegisteredKindWithItsFlags)
{
    AbstractBase::registerBase(kPantsKind, [](bool init) { return new TestBlock(init, kPantsKind); });
    const XJsonObject root{{"base", XJsonObject{{"is_sp_modified", false}, {"is_em_modified", true}, {"type", 3}}},
                           {"waist", 72.0}};

    const std::unique_ptr<AbstractBase> read(AbstractBase::fromJson(QJsonDocument(root).toJson()));
    const auto* block = dynamic_cast<TestBlock*>(read.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->baseType(), kPantsKind);
    EXPECT_FALSE(block->specModified());
    EXPECT_TRUE(block->easeModified());
    EXPECT_TRUE(block->builtDependents); // made through create
    EXPECT_EQ(block->readDocument, root); // the whole document, not only "base"
}

TEST(BaseBlockJson, TextThatIsNoJsonObjectGivesNull)
{
    const QByteArray documents[] = {QByteArray(), QByteArray("[1, 2]"), QByteArray("{\"base\": "), QByteArray("3")};
    for (const QByteArray& document : documents) {
        SCOPED_TRACE(document.constData());
        EXPECT_EQ(AbstractBase::fromJson(document), nullptr);
    }
}

TEST(BaseBlockJson, UnregisteredOrMissingKindOrEmptyFactoryIsAFatalError)
{
    AbstractBase::registerBase(static_cast<AbstractBase::eBaseTypeVYN>(11), [](bool) { return nullptr; });
    struct Case {
        const char* document;
        const char* text;
    };
    const Case cases[] = {
        {R"({"base": {"type": 9}})", "No base with algo 9 registered"},
        {R"({"other": 1})", "No base with algo 0 registered"}, // no "base": the kind reads as 0
        {R"({"base": {"type": 11}})", "No base with algo 11 registered"}, // factory made nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(fatalTextOf([&c] { delete AbstractBase::fromJson(QByteArray(c.document)); }), c.text);
    }
}
