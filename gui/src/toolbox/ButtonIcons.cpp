#include "gui/src/toolbox/ButtonIcons.h"

#include <QFileInfo>
#include <QPixmap>

namespace VynSystem {

QString imageVariantPath(const QString& imagePath, const QString& infix)
{
    const QFileInfo info(imagePath);
    return info.path() + QLatin1Char('/') + info.baseName() + infix + info.completeSuffix();
}

void addIconVariant(QIcon& icon, const QString& variantPath, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (QFileInfo::exists(variantPath))
        icon.addFile(variantPath, size, mode, state);
}

QIcon iconWithVariants(const QString& imagePath)
{
    if (imagePath.isEmpty())
        return QIcon();
    const QPixmap pixmap(imagePath);
    QIcon icon;
    if (!pixmap.isNull())
        icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    addIconVariant(icon, imageVariantPath(imagePath, QStringLiteral("_down.")), pixmap.size(), QIcon::Normal,
                   QIcon::On);
    addIconVariant(icon, imageVariantPath(imagePath, QStringLiteral("_hover.")), pixmap.size(), QIcon::Active,
                   QIcon::Off);
    return icon;
}

} // namespace VynSystem
