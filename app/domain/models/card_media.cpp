// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_media.h"

#include "app/core/errors/app_errors.h"
#include "sound/wave_sound.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Admits a picture or sound only after its format check, then stores deep copies; an absent part
// is skipped, so a value with neither is valid.
CardMedia::CardMedia(std::optional<QByteArray> image, std::optional<QByteArray> audio)
{
    if (image && !isValidJpeg(*image)) {
        throw FormatError(u"Imagen JPEG inválida."_s);
    }
    if (audio && !isValidWav(*audio)) {
        throw FormatError(u"Usá audio WAV PCM de hasta 10 segundos."_s);
    }
    // Detach so that the caller's buffer can never change what this value holds.
    if (image) {
        m_image = QByteArray(image->constData(), image->size());
    }
    if (audio) {
        m_audio = QByteArray(audio->constData(), audio->size());
    }
}

bool CardMedia::isValidJpeg(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    // The length test comes first so that the indexing stays in bounds. Only the JPEG start (FF
    // D8) and end (FF D9) markers are compared; the picture is not decoded.
    return n >= 4 && n <= maxImageBytes && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 &&
           quint8(bytes[n - 2]) == 0xFF && quint8(bytes[n - 1]) == 0xD9;
}

bool CardMedia::isValidWav(const QByteArray &bytes)
{
    return WaveSound::parse(bytes).has_value();
}

} // namespace parlima
