// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

namespace parlima {

/**
 * @brief The optional picture (JPEG) and sound (PCM WAV, at most 10 s) of a personal board card.
 *
 * Construction checks both and throws FormatError: "Imagen JPEG inválida." for a bad picture (checked
 * first), "Usá audio WAV PCM de hasta 10 segundos." for bad audio.
 */
class CardMedia
{
public:
    static constexpr qsizetype maxImageBytes = 262144;
    static constexpr qsizetype maxAudioBytes = 1048576;

    explicit CardMedia(std::optional<QByteArray> image = std::nullopt,
                       std::optional<QByteArray> audio = std::nullopt);

    [[nodiscard]] const std::optional<QByteArray> &image() const { return m_image; }
    [[nodiscard]] const std::optional<QByteArray> &audio() const { return m_audio; }

    [[nodiscard]] static bool isValidJpeg(const QByteArray &bytes);
    [[nodiscard]] static bool isValidWav(const QByteArray &bytes);

    bool operator==(const CardMedia &other) const = default;

private:
    std::optional<QByteArray> m_image;
    std::optional<QByteArray> m_audio;
};

} // namespace parlima
