// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_image_check.h"

#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace parlima {

namespace {

// Decides whether a byte array is a JPEG that libjpeg-turbo decodes to the end, with cheap tests
// before costly ones, and throws the decoded pixels away. The card picture check goes through
// length, markers, header and dimensions to a full-size decode, and names the first thing that
// fails. The other check takes any dimensions and decodes at an eighth of the size. Each call
// makes its own decompressor, which the deleter here releases on every return path, so calls share
// no state.
struct DecompressorDeleter
{
    void operator()(void *handle) const { tjDestroy(handle); }
};

bool hasJpegMarkers(const QByteArray &bytes)
{
    // The length test has to come first: it keeps the index n - 2 valid for short input. The casts
    // matter because a plain char may be signed and would then never equal 0xFF.
    const qsizetype n = bytes.size();
    return n >= 4 && n <= maxJpegImageBytes && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 &&
           quint8(bytes[n - 2]) == 0xFF && quint8(bytes[n - 1]) == 0xD9;
}

} // namespace

bool isAcceptedJpegImage(const QByteArray &bytes)
{
    return jpegImageProblem(bytes) == JpegImageProblem::none;
}

JpegImageProblem jpegImageProblem(const QByteArray &bytes)
{
    // Tested before the markers, which have the same upper limit, so that an oversized file is
    // reported as byteSize and not as type. Input of 1 to 3 bytes passes here and ends as type.
    if (bytes.isEmpty() || bytes.size() > maxJpegImageBytes) {
        return JpegImageProblem::byteSize;
    }
    if (!hasJpegMarkers(bytes)) {
        return JpegImageProblem::type;
    }
    const std::unique_ptr<void, DecompressorDeleter> decompressor(tjInitDecompress());
    if (!decompressor) {
        return JpegImageProblem::damaged;
    }
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(decompressor.get(), data, size, &width, &height, &subsampling, &colorspace) !=
        0) {
        return JpegImageProblem::type;
    }
    if (width < 1 || height < 1) {
        return JpegImageProblem::damaged;
    }
    // This bounds the buffer below: at most 512 x 512 x 4 = 1,048,576 bytes, whatever the header
    // claims.
    if (width > maxJpegImageSide || height > maxJpegImageSide) {
        return JpegImageProblem::pixelSize;
    }
    // The whole frame must decode: a warning (truncated or corrupt data) refuses the picture, and a
    // progressive file with an absurd number of scans is refused before it costs time.
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
    return tjDecompress2(decompressor.get(), data, size, pixels.data(), width, width * 4, height, TJPF_BGRA,
                         TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == 0
               ? JpegImageProblem::none
               : JpegImageProblem::damaged;
}

bool jpegDecodesWhole(const QByteArray &bytes)
{
    const std::unique_ptr<void, DecompressorDeleter> decompressor(tjInitDecompress());
    if (!decompressor || bytes.isEmpty()) {
        return false;
    }
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(decompressor.get(), data, size, &width, &height, &subsampling, &colorspace) !=
            0 ||
        width < 1 || height < 1) {
        return false;
    }
    // TJSCALED rounds up, so a side of 1 stays 1 and the buffer is never empty. A 4000 x 3000
    // photograph becomes 500 x 375 and needs 750,000 bytes instead of 48,000,000.
    const tjscalingfactor eighth{1, 8};
    const int scaledWidth = TJSCALED(width, eighth);
    const int scaledHeight = TJSCALED(height, eighth);
    std::vector<unsigned char> pixels(std::size_t(scaledWidth) * std::size_t(scaledHeight) * 4);
    return tjDecompress2(decompressor.get(), data, size, pixels.data(), scaledWidth, scaledWidth * 4,
                         scaledHeight, TJPF_BGRA, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == 0;
}

} // namespace parlima
