// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/domain/models/card_media.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Makes the smallest thing the check accepts: start marker, zeros, end marker. A size of 4 gives
// FF D8 FF D9 with no picture data at all. The size must be at least 4, or the markers overlap or
// fall outside the array.
QByteArray jpeg(qsizetype size)
{
    QByteArray bytes(size, '\0');
    bytes[0] = char(0xFF);
    bytes[1] = char(0xD8);
    bytes[size - 2] = char(0xFF);
    bytes[size - 1] = char(0xD9);
    return bytes;
}

// RIFF numbers are little-endian whatever the host uses. The bytes are overwritten in place
// without a bounds check, so the array must already reach at + 2.
void put16(QByteArray &b, qsizetype at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray &b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// Describes a WAV file whose defaults are valid: mono, 8 kHz, 16 bits, one frame. A case changes
// as few fields as it can, so that a refusal points to one rule.
struct Wav
{
    quint16 format = 1;
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 16;
    // Added to the correct block align to make the header lie: two channels need 4, and a delta of
    // -2 writes 2.
    int blockAlignDelta = 0;
    // Sets both the size in the chunk header and the number of bytes really appended, so the two
    // agree.
    quint32 dataBytes = 2;
    QByteArray extraChunk; // placed between "fmt " and "data"
    QByteArray trailing;   // bytes after the data chunk, counted in the RIFF size
    // When false, the RIFF size stays zero and no longer matches the file.
    bool fixRiffSize = true;

    QByteArray build() const
    {
        // 12 bytes of RIFF header plus the format chunk, which is 8 bytes of header and 16 of
        // content. The data chunk therefore starts at 36 when there is no extra chunk.
        QByteArray b(12 + 24, '\0');
        b.replace(0, 4, "RIFF");
        b.replace(8, 4, "WAVE");
        b.replace(12, 4, "fmt ");
        put32(b, 16, 16);
        put16(b, 20, format);
        put16(b, 22, channels);
        put32(b, 24, rate);
        // Byte rate and block align assume two bytes per sample, whatever the bits field says.
        put32(b, 28, rate * channels * 2);
        put16(b, 32, quint16(channels * 2 + blockAlignDelta));
        put16(b, 34, bits);
        b.append(extraChunk);
        QByteArray data(8, '\0');
        data.replace(0, 4, "data");
        put32(data, 4, dataBytes);
        b.append(data);
        b.append(QByteArray(dataBytes, '\1'));
        b.append(trailing);
        // Has to come last, because the size counts everything after the first 8 bytes, including
        // extra and trailing bytes. The default file has 46 bytes, so 38 is written.
        if (fixRiffSize) {
            put32(b, 4, quint32(b.size() - 8));
        }
        return b;
    }
};

} // namespace

TEST(CardMedia, JpegLimitsAndMarkers)
{
    EXPECT_TRUE(CardMedia::isValidJpeg(jpeg(4)));
    // 262144 bytes is the largest picture accepted; one byte more is refused.
    EXPECT_TRUE(CardMedia::isValidJpeg(jpeg(262144)));
    EXPECT_FALSE(CardMedia::isValidJpeg(jpeg(262145)));
    EXPECT_FALSE(CardMedia::isValidJpeg(QByteArray("\xFF\xD8\xD9", 3)));
    QByteArray wrongEnd = jpeg(10);
    wrongEnd[9] = 0;
    EXPECT_FALSE(CardMedia::isValidJpeg(wrongEnd));
}

TEST(CardMedia, WavChecks)
{
    struct Case
    {
        const char *name;
        Wav wav;
        bool valid;
    };
    Wav tenSeconds;
    // Ten seconds at 8000 frames of 2 bytes is 160000 bytes. The next case adds a single frame.
    tenSeconds.dataBytes = 160000;
    Wav overTen = tenSeconds;
    overTen.dataBytes = 160002;
    Wav zeroData;
    zeroData.dataBytes = 0;
    Wav stereoBadAlign;
    stereoBadAlign.channels = 2;
    stereoBadAlign.blockAlignDelta = -2;
    // One whole stereo block, so the data length is not what makes this case fail.
    stereoBadAlign.dataBytes = 4;
    Wav stereo;
    stereo.channels = 2;
    stereo.rate = 48000;
    stereo.dataBytes = 8;
    Wav eightBit;
    eightBit.bits = 8;
    Wav notPcm;
    notPcm.format = 3;
    Wav rateLow;
    rateLow.rate = 7999;
    Wav rateHigh;
    rateHigh.rate = 48001;
    Wav partialBlock;
    partialBlock.channels = 2;
    // Stereo blocks take 4 bytes, so 6 bytes end halfway through the second one.
    partialBlock.dataBytes = 6;
    Wav trailingByte;
    // The RIFF size counts this byte, so the sizes agree and the leftover byte is the one fault.
    trailingByte.trailing = QByteArray(1, '\0');
    Wav oddChunk;
    // The chunk declares 3 bytes and is followed by a pad byte that its size does not count, 12 in
    // all. The literal is split because "\x00abc" would be read as one long hex escape, and the
    // length is explicit because of the zero bytes.
    oddChunk.extraChunk = QByteArray("LIST\x03\x00\x00\x00"
                                     "abc\x00",
                                     12);
    Wav oddChunkUnpadded;
    // Without the pad, a reader that skips it lands one byte into the "data" header.
    oddChunkUnpadded.extraChunk = QByteArray("LIST\x03\x00\x00\x00"
                                             "abc",
                                             11);
    Wav badRiffSize;
    badRiffSize.fixRiffSize = false;
    Wav chunkPastEnd;
    // The declared size is the largest 32-bit value, far beyond the end of the file.
    chunkPastEnd.extraChunk = QByteArray("junk\xff\xff\xff\xff", 8);

    const Case cases[] = {
        {"mono 16-bit 8 kHz, 10 s", tenSeconds, true},
        {"one frame past 10 s", overTen, false},
        {"44-byte file with empty data", zeroData, false},
        {"stereo with block align 2", stereoBadAlign, false},
        {"stereo 48 kHz", stereo, true},
        {"8-bit", eightBit, false},
        {"not PCM", notPcm, false},
        {"rate below 8 kHz", rateLow, false},
        {"rate above 48 kHz", rateHigh, false},
        {"data not whole blocks", partialBlock, false},
        {"trailing byte after the last chunk", trailingByte, false},
        {"odd chunk with its pad byte", oddChunk, true},
        {"odd chunk without its pad byte", oddChunkUnpadded, false},
        {"RIFF size not matching", badRiffSize, false},
        {"chunk size past the end", chunkPastEnd, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CardMedia::isValidWav(c.wav.build()), c.valid) << c.name;
    }
    // Confirms that the empty case is just the headers: 12 + 24 + 8.
    EXPECT_EQ(zeroData.build().size(), 44);

    QByteArray dataFirst = Wav().build();
    // Swap: a "data" chunk before "fmt " is refused.
    QByteArray swapped = dataFirst.first(12) + dataFirst.sliced(36) + dataFirst.sliced(12, 24);
    // The same bytes in another order keep the RIFF size correct, so the order alone causes the
    // refusal.
    EXPECT_FALSE(CardMedia::isValidWav(swapped));
    QByteArray twoFormats = Wav().build();
    twoFormats.insert(36, twoFormats.sliced(12, 24));
    // The size is written again after the insertion; otherwise the file would be refused for its
    // length and not for the second format chunk.
    put32(twoFormats, 4, quint32(twoFormats.size() - 8));
    EXPECT_FALSE(CardMedia::isValidWav(twoFormats));
    QByteArray tooLarge = Wav().build();
    tooLarge.append(QByteArray(1048576, '\0'));
    EXPECT_FALSE(CardMedia::isValidWav(tooLarge));
}

TEST(CardMedia, ConstructionChecksThePictureFirstAndCopiesTheBytes)
{
    // Both arguments are bad in the first attempt, so the message tells which one is checked
    // first.
    Wav badWav;
    badWav.bits = 8;
    try {
        CardMedia(QByteArray("nope"), badWav.build());
        // Reached when nothing was thrown. Without it, a constructor that accepts bad input would
        // pass unnoticed.
        ADD_FAILURE();
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), u"Imagen JPEG inválida."_s);
    }
    try {
        CardMedia(jpeg(4), badWav.build());
        ADD_FAILURE();
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), u"Usá audio WAV PCM de hasta 10 segundos."_s);
    }
    QByteArray picture = jpeg(8);
    const CardMedia media(picture, std::nullopt);
    // Changing the caller's array afterwards must not reach the stored picture, which still has
    // the zero from jpeg().
    picture[2] = 'x';
    EXPECT_EQ(media.image()->at(2), '\0');
    EXPECT_FALSE(media.audio().has_value());
    EXPECT_FALSE(CardMedia().image().has_value());
}
