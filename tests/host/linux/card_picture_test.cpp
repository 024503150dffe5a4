// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/card_picture.h"
#include "host/linux/jpeg_image_check.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Encodes in memory, so no test file touches the disk. A quality of -1 leaves the choice to Qt. A
// format Qt cannot write is reported by name but does not stop the test, and the bytes may then be
// empty.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes;
}

/** Left half transparent, right half opaque red. */
QImage halfTransparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so this fill is what makes the left half
    // transparent; the loop paints from column width / 2 on.
    image.fill(Qt::transparent);
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x) {
            image.setPixelColor(x, y, QColor(220, 20, 20));
        }
    }
    return image;
}

QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Random pixels hardly compress, which makes large files with much image data. The fixed seed
// gives the same picture on every run.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Format_RGB32 expects 0xFF in the top byte, so the random value keeps its three
            // colors and gets that byte set.
            image.setPixel(x, y, random.generate() | 0xFF000000U);
        }
    }
    return image;
}

// JPEG is lossy, so a color may shift a little: a channel of 220 matches anything from 205 to 235.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16 &&
           std::abs(a.blue() - b.blue()) < 16;
}

} // namespace

TEST(CardPictureConversion, PicturesOfEveryKindBecomeCardJpegs)
{
    QImage tagged = filled(40, 30, QColor(30, 160, 60));
    // Qt writes image text into a JPEG as a comment, which gives the conversion something besides
    // pixels to drop.
    tagged.setText(u"Description"_s, u"Calle Falsa 123"_s);
    // The longer side is brought down to 512 and the shape is kept: 2000 x 1000 becomes 512 x 256.
    // The 300 x 200 and 40 x 30 pictures are under the limit and are not enlarged. Transparent
    // parts are expected white, because JPEG has no alpha. The sampled points lie well away from
    // the border between the two halves, where compression mixes the colors.
    const struct
    {
        const char *name;
        QByteArray file;
        QSize size;
        QPoint left; // a pixel and its color after conversion
        QColor leftColor;
        QPoint right;
        QColor rightColor;
    } cases[] = {
        {"PNG with transparency, over the side limit",
         encoded(halfTransparent(600, 600), "PNG"),
         {512, 512},
         {50, 256},
         Qt::white,
         {450, 256},
         QColor(220, 20, 20)},
        {"WebP with transparency",
         encoded(halfTransparent(300, 200), "WEBP", 100),
         {300, 200},
         {20, 100},
         Qt::white,
         {280, 100},
         QColor(220, 20, 20)},
        {"large JPEG",
         encoded(filled(2000, 1000, QColor(20, 40, 200)), "JPEG", 90),
         {512, 256},
         {10, 10},
         QColor(20, 40, 200),
         {500, 250},
         QColor(20, 40, 200)},
        {"small JPEG with a comment",
         encoded(tagged, "JPEG", 95),
         {40, 30},
         {1, 1},
         QColor(30, 160, 60),
         {38, 28},
         QColor(30, 160, 60)},
    };
    for (const auto &c : cases) {
        const CardPicture picture = CardPicture::fromFile(c.file);
        // Without a picture the checks below would decode nothing, so the first refusal ends the
        // test.
        ASSERT_EQ(picture.problem, CardPicture::Problem::none) << c.name;
        EXPECT_TRUE(isAcceptedJpegImage(picture.jpeg)) << c.name;
        const QImage card = QImage::fromData(picture.jpeg, "JPEG");
        EXPECT_EQ(card.size(), c.size) << c.name;
        EXPECT_TRUE(near(card.pixelColor(c.left), c.leftColor))
            << c.name << " " << card.pixelColor(c.left).name().toStdString();
        EXPECT_TRUE(near(card.pixelColor(c.right), c.rightColor)) << c.name;
        // Nothing but the pixels is kept.
        EXPECT_FALSE(picture.jpeg.contains("Calle Falsa")) << c.name;
        EXPECT_TRUE(card.text().isEmpty()) << c.name;
    }
}

TEST(CardPictureConversion, APictureFullOfDetailStillFitsTheByteLimit)
{
    // The source is about 1.4 million bytes of noise, and even reduced to card size it is a hard
    // case for the byte limit.
    const CardPicture picture = CardPicture::fromFile(encoded(noise(700, 700), "PNG"));
    ASSERT_EQ(picture.problem, CardPicture::Problem::none);
    EXPECT_LE(picture.jpeg.size(), maxJpegImageBytes);
    EXPECT_TRUE(isAcceptedJpegImage(picture.jpeg));
}

// A refusal carries a problem, the reason text made from it and no picture bytes. Several problems
// could fit one file, so the inputs are built to have a single cause.
TEST(CardPictureConversion, RefusalsNameTheirReason)
{
    const QByteArray png = encoded(filled(64, 64, Qt::blue), "PNG");
    // Noise makes the compressed data far longer than the headers, so a cut at half the file falls
    // inside the pixels.
    const QByteArray photo = encoded(noise(200, 200), "JPEG", 90);
    // Larger than a card picture on both sides, so the truncated case also covers a source that
    // would have to be scaled down.
    const QByteArray large = encoded(noise(1600, 1200), "JPEG", 90);
    // The file over the limit begins with a valid PNG, so its size alone refuses it. The first 40
    // bytes of a PNG hold the 8-byte signature and the 25-byte header chunk: type and dimensions
    // can be read, but the pixels are missing. An empty file shares the size problem and its
    // reason.
    const struct
    {
        const char *name;
        QByteArray file;
        CardPicture::Problem problem;
        QString reason;
    } cases[] = {
        {"empty", QByteArray(), CardPicture::Problem::byteSize, u"too_large"_s},
        {"over the file limit", png + QByteArray(CardPicture::maxFileBytes, '\0'),
         CardPicture::Problem::byteSize, u"too_large"_s},
        {"text", "no es una imagen", CardPicture::Problem::type, u"wrong_type"_s},
        {"BMP", encoded(filled(8, 8, Qt::red), "BMP"), CardPicture::Problem::type, u"wrong_type"_s},
        {"too wide", encoded(filled(CardPicture::maxSourceSide + 1, 2, Qt::red), "PNG"),
         CardPicture::Problem::pixelSize, u"pixel_size"_s},
        {"header only", png.first(40), CardPicture::Problem::damaged, u"unreadable"_s},
        // Qt's reader would fill the missing part with grey and say nothing.
        {"truncated JPEG", photo.first(photo.size() / 2), CardPicture::Problem::damaged, u"unreadable"_s},
        {"truncated large JPEG", large.first(large.size() * 3 / 4), CardPicture::Problem::damaged,
         u"unreadable"_s},
    };
    for (const auto &c : cases) {
        const CardPicture picture = CardPicture::fromFile(c.file);
        EXPECT_EQ(picture.problem, c.problem) << c.name;
        EXPECT_TRUE(picture.jpeg.isEmpty()) << c.name;
        EXPECT_EQ(reasonOf(picture.problem), c.reason) << c.name;
    }
}

// A card picture taken out of Parlima (a board export) and brought back in is the same picture, byte for
// byte; a JPEG with anything besides its pixels is written anew.
TEST(CardPictureConversion, ACardPictureComesBackByteForByte)
{
    // The first pass scales 640 x 480 down to 512 x 384 and encodes it; a second encoding would
    // change the bytes again and lose a little quality on every export and import.
    const CardPicture first = CardPicture::fromFile(encoded(halfTransparent(640, 480), "PNG"));
    ASSERT_EQ(first.problem, CardPicture::Problem::none);
    const CardPicture again = CardPicture::fromFile(first.jpeg);
    ASSERT_EQ(again.problem, CardPicture::Problem::none);
    EXPECT_EQ(again.jpeg, first.jpeg);

    QImage tagged = filled(40, 30, QColor(30, 160, 60));
    tagged.setText(u"Description"_s, u"Calle Falsa 123"_s);
    const QByteArray commented = encoded(tagged, "JPEG", 95);
    // The commented file already passes the card check, so passing it is not enough to be kept as
    // it is: the comment must still force a new encoding.
    ASSERT_TRUE(isAcceptedJpegImage(commented));
    const CardPicture cleaned = CardPicture::fromFile(commented);
    ASSERT_EQ(cleaned.problem, CardPicture::Problem::none);
    EXPECT_NE(cleaned.jpeg, commented);
    EXPECT_FALSE(cleaned.jpeg.contains("Calle Falsa"));
}
