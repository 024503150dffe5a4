// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoded_image_cache.h"

#include <QMutexLocker>

namespace parlima {

// Keeps decoded images in a list ordered by recent use, with a hash from each key to its list node
// so that a lookup needs no scan. A hit moves its node to the front, an insert adds one there, and
// eviction takes nodes from the back until both limits hold. List, hash and byte total describe
// the same entries, so they change together under one mutex.
DecodedImageCache::DecodedImageCache(int maxEntries, qsizetype maxBytes)
    : m_maxEntries(maxEntries)
    , m_maxBytes(maxBytes)
{
}

std::optional<QImage> DecodedImageCache::find(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        return std::nullopt;
    }
    // Splicing relinks the node without copying it, so the iterator held in the hash stays valid.
    m_order.splice(m_order.begin(), m_order, *found);
    return m_order.front().image;
}

void DecodedImageCache::insert(const QString &key, const QImage &image)
{
    const qsizetype size = image.sizeInBytes();
    QMutexLocker lock(&m_mutex);
    // The old entry goes before the size check, so a replacement that is too large leaves the key
    // absent instead of serving the former picture.
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_bytes -= (*found)->bytes;
        m_order.erase(*found);
        m_index.erase(found);
    }
    if (size > m_maxBytes || m_maxEntries <= 0) {
        return;
    }
    m_order.push_front(Entry{key, image, size});
    m_index.insert(key, m_order.begin());
    m_bytes += size;
    evictOverLimits();
}

void DecodedImageCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_order.clear();
    m_index.clear();
    m_bytes = 0;
}

int DecodedImageCache::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_index.size());
}

qsizetype DecodedImageCache::bytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}

// The caller must already hold m_mutex, which is not recursive: locking it again here would
// deadlock.
void DecodedImageCache::evictOverLimits()
{
    while (!m_order.empty() && (m_index.size() > m_maxEntries || m_bytes > m_maxBytes)) {
        const Entry &last = m_order.back();
        m_bytes -= last.bytes;
        // The key is a reference into the last node, so the hash entry is removed before the node
        // is destroyed.
        m_index.remove(last.key);
        m_order.pop_back();
    }
}

} // namespace parlima
