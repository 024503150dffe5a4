// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictogram_image_provider.h"

#include <QDir>
#include <QImageReader>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Loads pictures from the data folder by asset path. A request tries the shared cache first, then
// checks the path, decodes at the wanted size, converts the pixels and stores the result. A
// refused path or failed read gives a null image and is not cached, so the next request tries
// again.
PictogramImageProvider::PictogramImageProvider(QString dataFolder, std::shared_ptr<DecodedImageCache> cache)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_dataFolder(std::move(dataFolder))
    , m_cache(std::move(cache))
{
}

QString PictogramImageProvider::resolve(const QString &assetPath) const
{
    if (!assetPath.startsWith(u"assets/"_s) || assetPath.contains(u'\\') || assetPath.contains(u"//"_s)) {
        return {};
    }
    // Whole parts are compared, so "assets/a..b.png" passes while "assets/../b.png" does not; a
    // trailing slash leaves an empty part and is refused too.
    const QStringList parts = assetPath.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"."_s || part == u".."_s) {
            return {};
        }
    }
    return QDir(m_dataFolder).filePath(assetPath);
}

QImage PictogramImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The requested size belongs to the key because the cache holds scaled pictures:
    // "assets/a.png@64x64" and "assets/a.png@128x128" are separate entries.
    const QString key =
        id + u'@' + QString::number(requestedSize.width()) + u'x' + QString::number(requestedSize.height());
    if (auto cached = m_cache->find(key)) {
        if (size) {
            *size = cached->size();
        }
        return *cached;
    }
    const QString file = resolve(id);
    if (file.isEmpty()) {
        return {};
    }
    QImageReader reader(file);
    // Set before read(), so the picture is scaled as it is decoded: 400x200 requested at 100x100
    // becomes 100x50. When the reader cannot tell the size beforehand, the picture keeps its full
    // size.
    if (requestedSize.isValid() && reader.size().isValid()) {
        reader.setScaledSize(reader.size().scaled(requestedSize, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    // In the form the scene graph uploads as it is: any other form is converted into a second copy,
    // held as long as the picture is on screen, beside the one in the cache.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32) {
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
    m_cache->insert(key, image);
    if (size) {
        *size = image.size();
    }
    return image;
}

} // namespace parlima
