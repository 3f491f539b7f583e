// Piece JSON that resolves references: curves read onto an outline and free, lines
// read new and over a line holding a curve, images read new and over a placed one.
// Every input gets a fresh piece holding one of each kind of object to refer to.
#include "FuzzTextFonts.h"

#include "model/CDbImage.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/tests/support/PieceFixture.h"

#include <QJsonDocument>

#include <functional>
#include <memory>
#include <vector>

using namespace VynSystem;
using VynSystem::TestSupport::PieceFixture;

namespace {

// A curve read onto an outline holds ring points in its slots: only the curve and
// its control points are freed.
void disposeOutlineCurve(CurveObject* curve)
{
    if (!curve)
        return;
    curve->setNullCurve();
    CurveObject::destroyCurve(&curve);
}

void readCurveOntoOutline(PieceFixture& fixture, const XJsonObject& json)
{
    disposeOutlineCurve(CurveObject::fromJson(json, fixture.outline));
}

void readFreeCurve(PieceFixture&, const XJsonObject& json)
{
    const std::unique_ptr<CurveObject> curve(CurveObject::fromJson(json, nullptr));
}

void readNewLine(PieceFixture& fixture, const XJsonObject& json)
{
    LineObject* line = LineObject::newLine();
    try {
        line->fromJson(json, *fixture.piece);
    } catch (...) {
        LineObject::destoryLine(&line);
        throw;
    }
    // Detached the way its owner detaches it, then destroyed.
    line->removedAndDestroyCurveLine();
    line->setV1AndV2(nullptr, nullptr);
    LineObject::destoryLine(&line);
}

void readOverCurvedLine(PieceFixture& fixture, const XJsonObject& json)
{
    fixture.curvedLine->fromJson(json, *fixture.piece);
}

void readNewImage(PieceFixture& fixture, const XJsonObject& json)
{
    CDbImage image;
    image.fromJson(json, fixture.piece.get());
}

void readOverPlacedImage(PieceFixture& fixture, const XJsonObject& json)
{
    CDbImage* image = CDbImage::newImage();
    fixture.piece->addImageEnd(image);
    CDbPointVYN* fourth = CDbPointVYN::create();
    fourth->setXY(2, 8);
    fixture.piece->groupAddVector(fourth);
    CDbPointVYN* const corners[] = {fixture.q1, fixture.q2, fixture.q3, fourth};
    for (int i = 0; i < 4; ++i)
        image->vectorSet(static_cast<CDbImage::Corner>(i), corners[i]);
    image->fromJson(json, fixture.piece.get());
}

const std::vector<std::function<void(PieceFixture&, const XJsonObject&)>>& readers()
{
    static const std::vector<std::function<void(PieceFixture&, const XJsonObject&)>> all = {
        readCurveOntoOutline, readFreeCurve, readNewLine, readOverCurvedLine, readNewImage, readOverPlacedImage,
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    VynFuzz::ensureGuiApplication();
    const VynFuzz::Input input(data, size);
    const QJsonDocument document = QJsonDocument::fromJson(input.bytes);
    if (!document.isObject())
        return 0;
    const auto& all = readers();
    const auto& read = all[input.choice % all.size()];
    PieceFixture fixture;
    VynFuzz::refusalsAllowed([&] { read(fixture, document.object()); });
    return 0;
}
