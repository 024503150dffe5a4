// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/data/services/asset_bundle.h"
#include "app/data/services/offline_pictogram_catalog_service.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <memory>

namespace parlima::testing {

inline const QString catalogKey = QStringLiteral("assets/arasaac/catalog/es.compact.tsv");

/** One catalog line: a number, no boost, no downloads, its keywords and its tags. */
inline QString catalogLine(int number, const QString &keywords, const QString &tags = {})
{
    return QString::number(number) + QStringLiteral("\t0\t0\t") + keywords + QStringLiteral("\t") + tags +
           QStringLiteral("\t\n");
}

/**
 * A small catalog for paging: 57 pictograms whose words start with "perro" (tagged as food, so all
 * are "Comida"), then "agua" (a drink), "casa" (a place) and "apagar" (a verb): 60 in all.
 */
inline QString pagingCatalog()
{
    QString text;
    for (int i = 1; i <= 57; ++i) {
        text += catalogLine(1000 + i, QStringLiteral("perro ") + QString::number(i), QStringLiteral("food"));
    }
    text += catalogLine(2247, QStringLiteral("agua"), QStringLiteral("drink"));
    text += catalogLine(7, QStringLiteral("casa"), QStringLiteral("building"));
    text += catalogLine(21365, QStringLiteral("apagar"), QStringLiteral("verb"));
    return text;
}

/** Writes @p text as the catalog asset under @p folder; false when it could not. */
inline bool writeCatalog(const QString &folder, const QString &text)
{
    QDir().mkpath(folder + QStringLiteral("/assets/arasaac/catalog"));
    QFile file(folder + QStringLiteral("/") + catalogKey);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

/**
 * Writes a small picture for every pictogram of @p catalogText under @p folder, where the image
 * provider looks for it; false when one could not be written.
 */
inline bool writePictures(const QString &folder, const QString &catalogText)
{
    const QString pictures = folder + QStringLiteral("/assets/arasaac/pictograms/300/");
    QDir().mkpath(pictures);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(0x30, 0x80, 0xC0));
    for (const QString &line : catalogText.split(u'\n', Qt::SkipEmptyParts)) {
        const QString number = line.section(u'\t', 0, 0);
        if (!picture.save(pictures + number + QStringLiteral(".webp"), "WEBP")) {
            return false;
        }
    }
    return true;
}

/** The real catalog service and repository over the data folder @p folder. */
inline std::shared_ptr<LocalPictogramCatalogRepository> catalogIn(const QString &folder)
{
    auto assets = std::make_shared<FileAssetBundle>(folder);
    return std::make_shared<LocalPictogramCatalogRepository>(
        std::make_shared<OfflinePictogramCatalogService>(assets, catalogKey));
}

} // namespace parlima::testing
