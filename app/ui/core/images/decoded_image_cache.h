// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <list>
#include <optional>

namespace parlima {

/**
 * @brief Decoded pictures kept in memory, bounded both by entry count and by bytes; the least
 * recently used entry goes first. Safe to use from the image loader threads.
 */
class DecodedImageCache
{
public:
    static constexpr int defaultMaxEntries = 180;
    static constexpr qsizetype defaultMaxBytes = 33554432;

    explicit DecodedImageCache(int maxEntries = defaultMaxEntries, qsizetype maxBytes = defaultMaxBytes);

    [[nodiscard]] std::optional<QImage> find(const QString &key);
    /** Keeps @p image unless it alone is larger than the byte limit. */
    void insert(const QString &key, const QImage &image);
    void clear();

    [[nodiscard]] int count() const;
    [[nodiscard]] qsizetype bytes() const;

private:
    struct Entry
    {
        QString key;
        QImage image;
        qsizetype bytes;
    };

    void evictOverLimits();

    const int m_maxEntries;
    const qsizetype m_maxBytes;
    mutable QMutex m_mutex;
    std::list<Entry> m_order; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
    qsizetype m_bytes = 0;
};

} // namespace parlima
