// The root of the parametric base blocks (bodice, skirt, pants, sleeve ...), which
// draft piece outlines from measures, and the class-wide registry through which a
// document or a file creates a block by its kind without knowing the block classes.
#pragma once

#include "model/IrregularGradation.h"
#include "model/VynConjoinGlobal.h"

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <boost/function.hpp>

#include <vector>

class QDomDocument;
class QDomElement;
class QWidget;

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class DartContour;
class GradationData;
class GraphicContext;

class VYNCONJOIN_EXPORT AbstractBase : public QObject {
    Q_OBJECT
public:
    // Kinds of base block; each block class registers itself under its kind when its module loads.
    enum eBaseTypeVYN : qint32 {
        BaseSkirt = 1,
        BaseBodice = 2,
        BasePants = 3,
        BaseSleeve = 4,
        BaseSleeveExtended = 5,
    };

    // Which measure set of a block is edited or applied.
    enum eMeasureType : qint32 {
        EaseMeasures = 0,
        SpecMeasures = 1,
        StandardMeasures = 2,
    };

    // One editable measure handed to the measure editor.
    struct EditFieldInfo {
        QString label;
        double value = 0.0;
        double minimum = 0.0;
        double maximum = 0.0;
    };

    // One gradable item handed to the grading editor.
    struct EditGradingInfo {
        QString label;
        RegularGradation grading;
    };

    using Factory = boost::function<AbstractBase*(bool)>;
    using PointMap = boost::function<GeoPoint2D(const CDbPointVYN*)>;

    // What a block class registers for itself: builds a T, passing on whether the new
    // block builds its dependent structures at once.
    template <typename T>
    struct DefaultConstructor {
        AbstractBase* operator()(bool initDependents) const { return new T(initDependents); }
    };

    // Number of points of a curve of a base block.
    static constexpr short Bez_Nb_Points = 10;

    AbstractBase();
    ~AbstractBase() override;

    // Replaces any factory registered earlier for the kind.
    static void registerBase(eBaseTypeVYN type, Factory factory);
    // A block with its dependent structures built; the caller owns it.
    static AbstractBase* create(eBaseTypeVYN type);
    // A bare block (to be filled from JSON, for instance); the caller owns it.
    static AbstractBase* getBase(eBaseTypeVYN type);
    // A block read from its JSON document, or null when the bytes hold no JSON object;
    // the caller owns it. An unregistered kind throws FatalError.
    static AbstractBase* fromJson(const QByteArray& document);

    static QDomElement plotDart(const DartContour* dart, QDomDocument& document, const PointMap& map);

    // The common part that a block stores under "base" in its own object.
    virtual XJsonObject toJson() const;
    virtual void fromJson(const XJsonObject& json) = 0;
    virtual AbstractBase* clone(bool initDependents) = 0;
    virtual eBaseTypeVYN baseType() const = 0;
    virtual GeoRectangle boundingRect(const GradationData* nest) const = 0;
    virtual QList<CDbGroupObject*> constructGabarits(const GradationData* nest) const = 0;
    virtual void draw(const GraphicContext& context, bool selected) const = 0;
    virtual QListEx<QStringList> print() const = 0;
    virtual QListEx<QDomElement> plotSVG(QDomDocument& document, bool selected, const PointMap& map) const = 0;
    virtual bool easeMeasures(QWidget* parent) = 0;
    virtual bool specMeasures(QWidget* parent) = 0;
    virtual bool standardMeasures(QWidget* parent) = 0;
    virtual bool gradeEvolutions(QWidget* parent) = 0;
    virtual bool editEaseMeasures(QString* title, std::vector<EditFieldInfo>* fields) = 0;
    virtual bool editSpecMeasures(QString* title, std::vector<EditFieldInfo>* fields) = 0;
    virtual bool editStandardMeasures(QString* title, std::vector<EditFieldInfo>* fields) = 0;
    virtual bool editGradeEvolutions(QString* title, std::vector<EditGradingInfo>* items) = 0;
    virtual bool canEditSpec() const;
    virtual void setSelection(bool selected);
    virtual bool selection() const;

public slots:
    virtual void applyMeasures(AbstractBase::eMeasureType type, QListEx<double>& values) = 0;
    virtual void applyEvolutions(QListEx<RegularGradation>& gradings) = 0;

public:
    virtual void initDependentStructures() = 0;

signals:
    void changed();

protected:
    // The user applied the specification measures: drafting no longer derives them.
    bool is_sp_modified = false;
    // The user applied the ease measures.
    bool is_em_modified = false;

private:
    bool m_selection = false;
};

} // namespace VynSystem
