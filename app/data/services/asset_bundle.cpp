// SPDX-License-Identifier: GPL-3.0-or-later
#include "asset_bundle.h"

#include "app/core/async/background.h"

#include <QDir>
#include <QFile>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Serves assets by key from a data folder. A key is looked up in the cache, then checked, then
// read on a worker thread, and the bytes are kept if the caller asks for it. Text takes the same
// path and is decoded from the bytes on each call.
QCoro::Task<QString> AssetBundle::loadString(QString key, bool cache)
{
    const QByteArray bytes = co_await loadBytes(key, cache);
    co_return QString::fromUtf8(bytes);
}

FileAssetBundle::FileAssetBundle(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

QCoro::Task<QByteArray> FileAssetBundle::loadBytes(QString key, bool cache)
{
    if (const auto found = m_cache.constFind(key); found != m_cache.constEnd()) {
        co_return *found;
    }
    const QString cleaned = QDir::cleanPath(key);
    // Requiring the cleaned form to equal the key refuses "a/../b" and "a//b" too, so each file is
    // cached under one spelling.
    if (key.isEmpty() || QDir::isAbsolutePath(key) || cleaned.startsWith(u".."_s) || cleaned != key) {
        throw AssetNotFound(key);
    }
    const QString path = QDir(m_dataFolder).filePath(key);
    // Captures a copy of the path, so the worker thread touches no member.
    auto read = [path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll();
    };
    auto reading = runInBackground(std::move(read));
    std::optional<QByteArray> bytes = co_await std::move(reading);
    if (!bytes) {
        throw AssetNotFound(key);
    }
    if (cache) {
        m_cache.insert(key, *bytes);
    }
    co_return std::move(*bytes);
}

} // namespace parlima
