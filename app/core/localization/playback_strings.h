// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief What the screen's banner says when realising or speaking the message fails, in Spanish
 * (Rioplatense voseo) and English.
 */
class PlaybackStrings
{
    Q_GADGET
    Q_PROPERTY(QString realizationFailed READ realizationFailed CONSTANT FINAL)
    Q_PROPERTY(QString playbackFailed READ playbackFailed CONSTANT FINAL)
    Q_PROPERTY(QString stopFailed READ stopFailed CONSTANT FINAL)

public:
    explicit PlaybackStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    [[nodiscard]] QString realizationFailed() const { return text(Key::realizationFailed); }
    [[nodiscard]] QString playbackFailed() const { return text(Key::playbackFailed); }
    [[nodiscard]] QString stopFailed() const { return text(Key::stopFailed); }

    bool operator==(const PlaybackStrings &other) const { return m_language == other.m_language; }

private:
    enum class Key { realizationFailed, playbackFailed, stopFailed, count };

    [[nodiscard]] QString text(Key key) const;

    TextLanguage m_language;
};

} // namespace parlima

Q_DECLARE_METATYPE(parlima::PlaybackStrings)
