// Extension data: a QVariant that another module attaches to a model object. Its
// behaviour comes from a table of callbacks that the owning module registers per
// value type; without one, every operation gives a neutral answer.
#pragma once

#include "core/XJson.h"
#include "model/VynConjoinGlobal.h"

#include <QVariant>

#include <boost/shared_ptr.hpp>

class QGraphicsItem;
class QPainter;

namespace VynSystem {

class CDbVYNDocument;
class GeoPoint2D;
class GeoRectangle;
class ShapeInfo;
class ViewFilter;

class VYNCONJOIN_EXPORT AbstractExtData {
public:
    // Any member may be null; the datum's own value is passed as shown.
    struct Handler {
        void (*draw)(QPainter* painter, const ViewFilter* filter, const QVariant& value, const QVariant& context,
                     GeoPoint2D& point, bool flag);
        GeoRectangle (*boundingRect)(const QVariant& context, const QVariant& value);
        QGraphicsItem* (*graphicsItem)(const QVariant& value);
        bool (*visible)(const QVariant& value, const ViewFilter& filter);
        void (*setDocument)(QVariant& value, const CDbVYNDocument* document);
        const CDbVYNDocument* (*document)(const QVariant& value);
        bool (*equal)(const QVariant& value, const QVariant& other);
        bool (*selected)(const QVariant& value);
        void (*setSelected)(QVariant& value, bool selected);
        bool (*pickPoint)(const QVariant& value, const GeoPoint2D& point, double tolerance);
        bool (*pickRect)(const QVariant& value, const GeoRectangle& rectangle, double tolerance);
        boost::shared_ptr<ShapeInfo> (*gatherInfo)(const QVariant& value);
        void (*translation)(QVariant& value, const GeoPoint2D& offset);
        void (*rotation)(QVariant& value, double angle, const GeoPoint2D& centre);
        void (*symmetryX)(QVariant& value);
    };

    AbstractExtData() = default;
    AbstractExtData(const QVariant& value);
    AbstractExtData(const AbstractExtData& other) = default;
    AbstractExtData& operator=(const AbstractExtData& other) = default;
    // Not virtual: the class is used by value.
    ~AbstractExtData() = default;

    virtual XJsonObject toJson() const;
    virtual void fromJson(const XJsonObject& json);
    virtual void draw(QPainter* painter, const ViewFilter* filter, const QVariant& context, GeoPoint2D& point,
                      bool flag) const;
    virtual GeoRectangle boundingRect(const QVariant& context) const;

    QVariant value() const { return m_value; }
    void setValue(const QVariant& value) { m_value = value; }
    int valueType() const { return m_value.userType(); }
    bool isValid() const { return m_value.isValid(); }

    bool operator==(const AbstractExtData& other) const;
    bool operator!=(const AbstractExtData& other) const { return !(*this == other); }

    // The handler records are owned by the registering module and must outlive
    // every datum; a later registration for the same type replaces the earlier.
    static void registerVariantHandler(int type, Handler* handler);

    QGraphicsItem* graphicsItem() const;
    bool visible(const ViewFilter& filter) const;
    void setDocument(const CDbVYNDocument* document);
    const CDbVYNDocument* document() const;
    bool selected() const;
    void setSelected(bool selected);
    bool pick(const GeoPoint2D& point, double tolerance) const;
    bool pick(const GeoRectangle& rectangle, double tolerance) const;
    boost::shared_ptr<ShapeInfo> gatherInfo();
    void translation(const GeoPoint2D& offset);
    void rotation(double angle, const GeoPoint2D& centre);
    void symmetryX();

private:
    const Handler* handler() const;

    QVariant m_value;
};

} // namespace VynSystem
