// Value JSON: the JSON forms of points, rectangles, grain line, colour, matrices,
// ids, extension data, notch, punch and point features, points, texts, traits,
// grading nests and their sizes, and base blocks. Each reads into a fresh object, as the document reader does.
#include "FuzzTextFonts.h"

#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/AbstractBase.h"
#include "model/CDbID.h"
#include "model/Colour.h"
#include "model/ExtData.h"
#include "model/GradationData.h"
#include "model/GrainLineInfo.h"
#include "model/LineTraits.h"
#include "model/Matrix2D.h"
#include "model/Matrix3D.h"
#include "model/MatrixR.h"
#include "model/PointFeature.h"
#include "model/TextVYN.h"
#include "model/TransferMatrix.h"
#include "model/tests/support/TestPoint.h"

#include <QJsonDocument>
#include <QtXml/QDomElement>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace VynSystem;

namespace {

// A base-block kind that keeps nothing: only the common part is read by the root.
class FuzzBlock final : public AbstractBase {
public:
    void fromJson(const XJsonObject&) override {}
    AbstractBase* clone(bool) override { return new FuzzBlock(); }
    eBaseTypeVYN baseType() const override { return BaseBodice; }
    GeoRectangle boundingRect(const GradationData*) const override { return GeoRectangle(); }
    QList<CDbGroupObject*> constructGabarits(const GradationData*) const override { return {}; }
    void draw(const GraphicContext&, bool) const override {}
    QListEx<QStringList> print() const override { return {}; }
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
    void applyMeasures(AbstractBase::eMeasureType, QListEx<double>&) override {}
    void applyEvolutions(QListEx<RegularGradation>&) override {}
    void initDependentStructures() override {}
};

template <typename T>
std::function<void(const XJsonObject&)> readInto()
{
    return [](const XJsonObject& json) {
        T value;
        value.fromJson(json);
    };
}

void readPoint(const XJsonObject& json)
{
    const std::unique_ptr<CDbPointVYN> point(CDbPointVYN::create());
    point->fromJson(json);
}

void readText(const XJsonObject& json, bool withContent)
{
    TextVYN text;
    text.fromJson(json, withContent);
}

void readTextPath(const XJsonObject& json)
{
    QListEx<CDbObjetVYN*> path = TextVYN::fromJsonPath(json.value(QStringLiteral("path")).toArray());
    qDeleteAll(path);
}

void readBaseBlock(const QByteArray& bytes)
{
    static const bool registered = [] {
        AbstractBase::registerBase(AbstractBase::BaseBodice, [](bool) { return new FuzzBlock(); });
        return true;
    }();
    Q_UNUSED(registered);
    const std::unique_ptr<AbstractBase> block(AbstractBase::fromJson(bytes));
}

const std::vector<std::function<void(const XJsonObject&)>>& readers()
{
    static const std::vector<std::function<void(const XJsonObject&)>> all = {
        readInto<GeoPoint2D>(),
        [](const XJsonObject& json) {
            GeoRectangle rectangle;
            rectangle.fromJson(json);
        },
        readInto<GrainLineInfo>(),
        readInto<Colour>(),
        readInto<MatrixR>(),
        readInto<Matrix2D>(),
        readInto<Matrix3D>(),
        readInto<FctTransfer>(),
        readInto<CDbID>(),
        readInto<AbstractExtData>(),
        [](const XJsonObject& json) { NotchInside::fromJson(json); },
        readInto<PunchFeature>(),
        readInto<PointFeature>(),
        readPoint,
        [](const XJsonObject& json) { readText(json, true); },
        [](const XJsonObject& json) { readText(json, false); },
        readTextPath,
        readInto<TraitInfo>(),
        readInto<GradationData>(),
        readInto<GradationSizeInfo>(),
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    VynFuzz::ensureGuiApplication();
    static TestSupport::ScopedTestPointFactories pointFactories;
    const VynFuzz::Input input(data, size);
    const auto& all = readers();
    // One choice past the object readers: the base-block reader takes the raw bytes.
    if (input.choice % (all.size() + 1) == all.size()) {
        VynFuzz::refusalsAllowed([&] { readBaseBlock(input.bytes); });
        return 0;
    }
    const QJsonDocument document = QJsonDocument::fromJson(input.bytes);
    if (!document.isObject())
        return 0;
    const auto& read = all[input.choice % (all.size() + 1)];
    VynFuzz::refusalsAllowed([&] { read(document.object()); });
    return 0;
}
