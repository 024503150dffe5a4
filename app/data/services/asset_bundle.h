// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <stdexcept>

namespace parlima {

/** @brief The asset bundle has no readable asset under the requested key. */
class AssetNotFound : public std::runtime_error
{
public:
    explicit AssetNotFound(const QString &key)
        : std::runtime_error("asset not found: " + key.toStdString())
    {
    }
};

/** @brief Reads the files shipped with the application, by key ("assets/language/es.arasaac.tsv"). */
class AssetBundle
{
public:
    virtual ~AssetBundle() = default;

    /** The bytes of the asset; throws AssetNotFound when it is missing or unreadable. */
    [[nodiscard]] virtual QCoro::Task<QByteArray> loadBytes(QString key, bool cache = true) = 0;
    /** The asset as UTF-8 text; throws AssetNotFound when it is missing or unreadable. */
    [[nodiscard]] QCoro::Task<QString> loadString(QString key, bool cache = true);
};

/**
 * @brief Assets as files under a data folder (the folder beside the executable, or a test's own).
 * Files are read on a worker thread; keys that leave the folder are refused as not found.
 */
class FileAssetBundle : public AssetBundle
{
public:
    explicit FileAssetBundle(QString dataFolder);

    [[nodiscard]] QCoro::Task<QByteArray> loadBytes(QString key, bool cache = true) override;
    [[nodiscard]] const QString &dataFolder() const { return m_dataFolder; }

private:
    QString m_dataFolder;
    QHash<QString, QByteArray> m_cache;
};

} // namespace parlima
