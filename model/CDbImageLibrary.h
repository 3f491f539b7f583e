// The pictures of one document, each held once under an opaque text key, all at
// 3780 dots per metre; and the place of the separate image-library file that
// older documents keep beside the document file.
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "model/VynConjoinGlobal.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace VynSystem {

class CDbImageLibraryPrivate;

class VYNCONJOIN_EXPORT CDbImageLibrary : public QObject {
    Q_OBJECT
public:
    // The resolution every picture of the library has, along both axes (96 dpi).
    static constexpr int kDotsPerMeter = 3780;

    CDbImageLibrary();
    // Copies the pictures under their keys; the base name and file path stay empty.
    CDbImageLibrary(const CDbImageLibrary& other);
    ~CDbImageLibrary() override;

    CDbImageLibrary& operator=(const CDbImageLibrary&) = delete;

    // Deletes every picture; the base name and file path stay.
    void clearContents();

    // Inserts the picture of a file. Returns its key, or an empty text when the file
    // cannot be opened; a file that is no picture is refused. The same file inserted
    // again gives the same key.
    QString insertOneImage(const QString& filePath);
    // Takes ownership of picture when it returns true; false when key is already held
    // (the caller keeps picture then).
    bool insertOneImage(const QString& key, QImage* picture);
    const QImage* getOneImage(const QString& key) const;
    QListEx<QString> getImageIds() const;

    // The picture brought to kDotsPerMeter; a picture without resolution is copied.
    static QImage convertImage(QImage* picture);

    const QString& imageLbraryBaseName() const;
    void setImageLibraryBaseName(const QString& baseName);
    const QString& imageLibraryFilePath() const;
    void setImageLibraryFilePath(const QString& path);

    // The image-library file beside a document: its folder, "/", the name, ".vmg".
    static QString getImagePath(const QString& documentPath, const QString& baseName, bool askUser);

    // The persistent form of the library (its pictures with their keys).
    QByteArray toJson() const;
    void fromJson(const QByteArray& data);

private:
    std::unique_ptr<CDbImageLibraryPrivate> d;
};

// The Base64 content of an older document's image-library file; the file is looked
// for beside documentPath, where the document was opened. Empty when the container
// records no image library.
VYNCONJOIN_EXPORT QByteArray loadImageData(const XJsonObject& container, const QString& documentPath);
// Writes the container's "gallery" text into the image-library file beside documentPath.
VYNCONJOIN_EXPORT void saveImageData(const XJsonObject& container, const QString& documentPath);

} // namespace VynSystem
