// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief What became of one picture file the host was asked to turn into a card picture: the card's
 * JPEG, or why it was refused.
 */
struct CardPictureOutcome
{
    /** The card picture, in the form cards keep; none when refused. */
    std::optional<QByteArray> jpeg;
    /** The refusal reason the documents channel names ("too_large", "wrong_type", …); empty when kept. */
    QString refusal;

    bool operator==(const CardPictureOutcome &other) const = default;
};

} // namespace parlima
