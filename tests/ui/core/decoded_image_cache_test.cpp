// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/images/decoded_image_cache.h"
#include "app/ui/core/images/pictogram_image_provider.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Checks an image cache limited by both entry count and bytes, and an image provider that turns
// asset paths into file paths under a data folder. The helper makes images of a known size: one
// row of 4-byte pixels, so width 5 costs 20 bytes. The cache test is one running sequence in which
// each expected total builds on the inserts and lookups before it.
QImage imageOfBytes(int width)
{
    return QImage(width, 1, QImage::Format_ARGB32); // 4 bytes per pixel
}

} // namespace

TEST(DecodedImageCache, EvictsTheLeastRecentlyUsedByCountAndByBytes)
{
    // Room for at most 3 entries and 100 bytes, whichever limit is reached first.
    DecodedImageCache cache(3, 100);
    cache.insert(u"a"_s, imageOfBytes(5));
    cache.insert(u"b"_s, imageOfBytes(5));
    cache.insert(u"c"_s, imageOfBytes(5));
    EXPECT_TRUE(cache.find(u"a"_s).has_value()); // a becomes the most recent
    cache.insert(u"d"_s, imageOfBytes(5));
    // The lookup of a left b as the oldest, so the fourth insert drops b and three images of 20
    // bytes remain.
    EXPECT_FALSE(cache.find(u"b"_s).has_value());
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 60);

    cache.insert(u"big"_s, imageOfBytes(20)); // 80 bytes: the two least recent (c, a) make room
    EXPECT_EQ(cache.count(), 2);
    // 60 + 80 is 140; dropping c and a brings it to exactly 100, which still fits.
    EXPECT_EQ(cache.bytes(), 100);
    EXPECT_TRUE(cache.find(u"d"_s).has_value());
    cache.insert(u"huge"_s, imageOfBytes(26)); // larger than the whole budget: not kept
    EXPECT_FALSE(cache.find(u"huge"_s).has_value());
    EXPECT_TRUE(cache.find(u"big"_s).has_value());
    cache.insert(u"big"_s, imageOfBytes(1)); // replacing an entry updates the byte count
    // 20 for d plus 4 for the new big; d also survived the refused 104-byte insert.
    EXPECT_EQ(cache.bytes(), 24);
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.bytes(), 0);

    EXPECT_EQ(DecodedImageCache::defaultMaxEntries, 180);
    EXPECT_EQ(DecodedImageCache::defaultMaxBytes, 33554432);
}

TEST(PictogramImageProvider, ServesOnlyAssetPaths)
{
    PictogramImageProvider provider(u"/opt/parlima/data"_s, std::make_shared<DecodedImageCache>());
    EXPECT_EQ(provider.resolve(u"assets/arasaac/pictograms/300/2239.webp"_s),
              u"/opt/parlima/data/assets/arasaac/pictograms/300/2239.webp"_s);
    for (const QString &bad :
         {u"../etc/passwd"_s, u"assets/../../etc/passwd"_s, u"/etc/passwd"_s, u"assets//x.webp"_s,
          u"assets/./x.webp"_s, u"other/x.webp"_s, u"assets\\x"_s}) {
        EXPECT_TRUE(provider.resolve(bad).isEmpty()) << bad.toStdString();
    }
    QSize size;
    EXPECT_TRUE(provider.requestImage(u"assets/missing.webp"_s, &size, QSize()).isNull());
}
