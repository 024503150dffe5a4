// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalog_builder/pictogram_images.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace parlima::catalog;

// Runs the image conversion twice over the same pair of temporary folders and checks its counts
// and the picture it writes. The first run meets a numbered PNG, a PNG whose name is no number and
// a file that is not an image. The second run relies on the output of the first, so the order of
// the two calls matters.
TEST(PictogramImages, ConvertsNumberedPngsToSquareWebpOnce)
{
    QTemporaryDir source;
    QTemporaryDir target;
    QImage wide(80, 40, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(source.filePath(u"12.png"_s)));
    ASSERT_TRUE(wide.save(source.filePath(u"nombre.png"_s))); // not a pictogram number
    QFile broken(source.filePath(u"13.png"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a png");
    broken.close();

    const ImageConversion first = convertPictogramImages(source.path(), target.path(), 80);
    EXPECT_EQ(first.converted, 1);
    EXPECT_EQ(first.failed, 1);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{u"12.webp"_s});

    QImageReader reader(target.filePath(u"12.webp"_s));
    EXPECT_EQ(reader.format(), "webp");
    const QImage converted = reader.read();
    ASSERT_EQ(converted.size(), QSize(300, 300));
    // The 80x40 source scales to 300x150 and is centred, so it covers rows 75 to 224: row 150 is
    // red, row 10 is padding.
    EXPECT_EQ(converted.pixelColor(150, 150).red(), 255);
    EXPECT_EQ(converted.pixelColor(150, 10).alpha(), 0); // padding is transparent

    // The broken file would count as failed again, and the second run expects no failures.
    ASSERT_TRUE(QFile::remove(source.filePath(u"13.png"_s)));
    const ImageConversion second = convertPictogramImages(source.path(), target.path(), 80);
    EXPECT_EQ(second.converted, 0);
    EXPECT_EQ(second.upToDate, 1);
    EXPECT_EQ(second.failed, 0);
}
