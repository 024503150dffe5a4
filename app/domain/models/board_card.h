// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card_media.h"

#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief A free card of a personal board: a random id, a label, an optional catalogue pictogram, a
 * colour (0 to 4, an index into the card palette) and optional own picture and sound.
 */
class BoardCard
{
public:
    /** @brief Every field of a card, for designated-initialiser construction. */
    struct Fields
    {
        QString id{};
        QString label{};
        std::optional<QString> symbol{};
        int color = 0;
        std::optional<CardMedia> media{};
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
    [[nodiscard]] const Fields &fields() const { return m; }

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

    bool operator==(const BoardCard &other) const
    {
        return m.id == other.m.id && m.label == other.m.label && m.symbol == other.m.symbol &&
               m.color == other.m.color && m.media == other.m.media;
    }

private:
    Fields m;
};

} // namespace parlima
