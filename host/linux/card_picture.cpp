// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_picture.h"

#include "channels/local_documents_channel.h"
#include "host/linux/jpeg_image_check.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** Bytes the decoder may allocate for one frame, in MiB: the largest frame at 4 bytes a pixel. */
constexpr int allocationLimitMiB = 160;
/** JPEG qualities tried in turn until the picture fits its byte limit. */
constexpr std::array<int, 5> qualities = {90, 80, 65, 50, 35};

bool isCardPictureFormat(const QByteArray &format)
{
    return format == "png" || format == "jpeg" || format == "webp";
}

/** @p image drawn over white at @p size: opaque pixels, no text, no color profile. */
QImage flattened(const QImage &image, QSize size)
{
    QImage card(size, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRect(QPoint(0, 0), size),
        image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.end();
    return card;
}

/**
 * Whether a JPEG holds nothing but its pixels: before its image data only the JFIF header (without a
 * thumbnail), tables and a sequential frame; no other application segment (a camera's EXIF with its
 * place and orientation, a colour profile, …) and no comment.
 */
bool holdsOnlyPixels(const QByteArray &jpeg)
{
    const auto byte = [&jpeg](qsizetype at) { return quint8(jpeg.at(at)); };
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF) {
            return false;
        }
        const quint8 marker = byte(at + 1);
        if (marker == 0xDA) {
            return true;
        }
        const qsizetype length = (qsizetype(byte(at + 2)) << 8) | byte(at + 3);
        if (length < 2 || at + 2 + length > jpeg.size()) {
            return false;
        }
        const bool tables = marker == 0xDB || marker == 0xC4 || marker == 0xDD;
        const bool sequentialFrame = marker == 0xC0 || marker == 0xC1;
        const bool plainJfif = marker == 0xE0 && length >= 16 &&
                               jpeg.mid(at + 4, 5) == QByteArray("JFIF\0", 5) && byte(at + 16) == 0 &&
                               byte(at + 17) == 0;
        if (!tables && !sequentialFrame && !plainJfif) {
            return false;
        }
        at += 2 + length;
    }
    return false;
}

QByteArray encodedJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

CardPicture CardPicture::fromFile(const QByteArray &file)
{
    if (file.isEmpty() || file.size() > maxFileBytes) {
        return {Problem::byteSize, {}};
    }
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the contents alone; only the three picture formats are decoded.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!isCardPictureFormat(format)) {
        return {Problem::type, {}};
    }
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(allocationLimitMiB);
    reader.setAutoTransform(true);
    const QSize source = reader.size();
    if (!source.isValid() || source.isEmpty()) {
        return {Problem::damaged, {}};
    }
    if (source.width() > maxSourceSide || source.height() > maxSourceSide ||
        qint64(source.width()) * source.height() > maxSourcePixels) {
        return {Problem::pixelSize, {}};
    }
    if (format == "jpeg") {
        // A card picture already (as Parlima writes them, on export too) stays byte for byte, so that
        // a picture taken out and back in loses nothing.
        if (jpegImageProblem(file) == JpegImageProblem::none && holdsOnlyPixels(file)) {
            return {Problem::none, file};
        }
        // Qt's reader fills a truncated or corrupt JPEG with grey and says nothing.
        if (!jpegDecodesWhole(file)) {
            return {Problem::damaged, {}};
        }
    }
    const QSize bound(maxJpegImageSide, maxJpegImageSide);
    QSize fitted = source.boundedTo(bound) == source ? source : source.scaled(bound, Qt::KeepAspectRatio);
    fitted = fitted.expandedTo(QSize(1, 1));
    // A JPEG decodes straight at the smaller size; the others are shrunk after decoding.
    if (fitted != source && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(fitted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {Problem::damaged, {}};
    }
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
        image.convertToColorSpace(QColorSpace::SRgb);
    }
    // Turned upright, the picture may lie on its side: fit what was read.
    const QSize upright = image.size().boundedTo(bound) == image.size()
                              ? image.size()
                              : image.size().scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QImage card = flattened(image, upright);
    for (const int quality : qualities) {
        QByteArray jpeg = encodedJpeg(card, quality);
        if (jpeg.isEmpty()) {
            break;
        }
        if (jpegImageProblem(jpeg) == JpegImageProblem::none) {
            return {Problem::none, std::move(jpeg)};
        }
    }
    return {Problem::damaged, {}};
}

QString reasonOf(CardPicture::Problem problem)
{
    switch (problem) {
    case CardPicture::Problem::none:
        return {};
    case CardPicture::Problem::byteSize:
        return channels::documents::refusalReason::tooLarge.toString();
    case CardPicture::Problem::type:
        return channels::documents::refusalReason::wrongType.toString();
    case CardPicture::Problem::pixelSize:
        return channels::documents::refusalReason::pixelSize.toString();
    case CardPicture::Problem::damaged:
        return channels::documents::refusalReason::unreadable.toString();
    }
    return {};
}

} // namespace parlima
