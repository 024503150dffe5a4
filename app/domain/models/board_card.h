// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card_media.h"

#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief What a card keeps from a board exchange file that Parlima does not act on itself: the card's
 * id in that file, the address of a picture that was only named there (never fetched), and the fields
 * of the button, its picture and its sound that Parlima does not understand, as one JSON object text,
 * so that they are written back on export.
 */
struct CardExchange
{
    std::optional<QString> externalId{};
    std::optional<QString> imageUrl{};
    /** A compact JSON object text ("button", "image", "sound" objects), empty when nothing was kept. */
    QString extra{};

    bool operator==(const CardExchange &other) const = default;
};

/**
 * @brief A free card of a personal board: a random id, a label, an optional catalog pictogram, a
 * color (an index into the card palette, or any RGB value beside it) and optional own picture and
 * sound. A card may speak another text than its label, open another board of the profile, stand for
 * one of the board's own actions (":clear", ":home", ":speak", ":backspace") and be hidden.
 */
class BoardCard
{
public:
    static constexpr qsizetype maxSpokenLength = 400;
    static constexpr qsizetype maxActionLength = 40;

    /** Every field of a card, for designated-initialiser construction. */
    struct Fields
    {
        QString id{};
        QString label{};
        std::optional<QString> symbol{};
        int color = 0;
        std::optional<CardMedia> media{};
        /** The text the card speaks and puts into the message when it is not its label. */
        std::optional<QString> spoken{};
        /** A background color as 0xAARRGGBB; shown instead of the palette color. */
        std::optional<quint32> rgb{};
        /** The id of the personal board this card opens. */
        std::optional<QString> linkBoardId{};
        /** One of the board's own actions (":clear", ":home", ":speak", ":backspace", …). */
        std::optional<QString> action{};
        bool hidden = false;
        CardExchange exchange{};
        /** The card's own sound is left aside: the voice says its text when it is chosen and spoken. */
        bool voiceInsteadOfAudio = false;

        bool operator==(const Fields &other) const = default;
    };

    explicit BoardCard(Fields fields)
        : m(std::move(fields))
    {
    }

    [[nodiscard]] const QString &id() const { return m.id; }
    [[nodiscard]] const QString &label() const { return m.label; }
    [[nodiscard]] const std::optional<QString> &symbol() const { return m.symbol; }
    [[nodiscard]] int color() const { return m.color; }
    [[nodiscard]] const std::optional<CardMedia> &media() const { return m.media; }
    [[nodiscard]] const std::optional<QString> &spoken() const { return m.spoken; }
    [[nodiscard]] const std::optional<quint32> &rgb() const { return m.rgb; }
    [[nodiscard]] const std::optional<QString> &linkBoardId() const { return m.linkBoardId; }
    [[nodiscard]] const std::optional<QString> &action() const { return m.action; }
    [[nodiscard]] bool hidden() const { return m.hidden; }
    [[nodiscard]] const CardExchange &exchange() const { return m.exchange; }
    [[nodiscard]] bool voiceInsteadOfAudio() const { return m.voiceInsteadOfAudio; }
    /** The sound heard for the card when it is chosen and in a spoken message: its own, unless the voice is
     * chosen. */
    [[nodiscard]] std::optional<QByteArray> heardAudio() const
    {
        return m.media && !m.voiceInsteadOfAudio ? m.media->audio() : std::nullopt;
    }
    [[nodiscard]] const Fields &fields() const { return m; }

    /** The text the card puts into the message: its spoken text when it has one, else its label. */
    [[nodiscard]] const QString &messageText() const { return m.spoken ? *m.spoken : m.label; }

    /** Bytes of the own picture plus bytes of the own sound. */
    [[nodiscard]] qint64 mediaBytes() const
    {
        if (!m.media) {
            return 0;
        }
        return (m.media->image() ? m.media->image()->size() : 0) +
               (m.media->audio() ? m.media->audio()->size() : 0);
    }

    /** The same card under another id. */
    [[nodiscard]] BoardCard withId(QString id) const
    {
        Fields next = m;
        next.id = std::move(id);
        return BoardCard(std::move(next));
    }

    bool operator==(const BoardCard &other) const { return m == other.m; }

private:
    Fields m;
};

} // namespace parlima
