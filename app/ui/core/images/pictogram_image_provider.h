// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decoded_image_cache.h"

#include <QQuickImageProvider>

#include <memory>

namespace parlima {

/**
 * @brief Serves pictures of the asset bundle to QML as "image://pictograms/<asset path>", through
 * the shared decoded-image cache. Only relative paths inside the assets folder are served.
 */
class PictogramImageProvider : public QQuickImageProvider
{
public:
    static constexpr auto providerId = "pictograms";

    PictogramImageProvider(QString dataFolder, std::shared_ptr<DecodedImageCache> cache);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /** The file under the data folder that @p assetPath names, or an empty string when it is not an asset
     * path. */
    [[nodiscard]] QString resolve(const QString &assetPath) const;

private:
    QString m_dataFolder;
    std::shared_ptr<DecodedImageCache> m_cache;
};

} // namespace parlima
