// The images of tool and key buttons: an image file may have siblings for the checked
// look ("_down.") and the hovered look ("_hover."), named after its base name.
#pragma once

#include <QIcon>
#include <QString>

namespace VynSystem {

// folder + "/" + base name (up to the first dot) + `infix` + suffix (after the first
// dot); the folder is "." for a bare file name.
QString imageVariantPath(const QString& imagePath, const QString& infix);

// The icon of `imagePath` with its "_down." (normal, on) and "_hover." (active, off)
// variants where they exist; null when the image does not load.
QIcon iconWithVariants(const QString& imagePath);

// Adds the variant file to `icon` at `size` when it exists.
void addIconVariant(QIcon& icon, const QString& variantPath, const QSize& size, QIcon::Mode mode,
                    QIcon::State state);

} // namespace VynSystem
