// SPDX-License-Identifier: GPL-3.0-or-later
// A card picture as the screens show it: whatever the host's picture check accepts, Qt's image
// reader decodes to a picture of the size the check read, scaled down as the card preview scales it.
#include "host/linux/jpeg_image_check.h"
#include "tests/fuzz/fuzz_support.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = fuzzing::bytesOf(data, size);
    if (!isAcceptedJpegImage(bytes)) {
        return 0;
    }
    QBuffer buffer(&bytes);
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    FUZZ_CHECK(full.isValid() && full.width() <= maxJpegImageSide && full.height() <= maxJpegImageSide);
    reader.setScaledSize(full.scaled(QSize(112, 112), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    FUZZ_CHECK(!image.isNull());
    return 0;
}
