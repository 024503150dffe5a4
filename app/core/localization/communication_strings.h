// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief What the communication view model says in the screen's banner (realising or speaking the
 * message failed, the preferences could not be read or saved) and in its refusals about the profile's
 * state, in Spanish (Rioplatense voseo) and English.
 */
class CommunicationStrings
{
    Q_GADGET
    Q_PROPERTY(QString realizationFailed READ realizationFailed CONSTANT FINAL)
    Q_PROPERTY(QString playbackFailed READ playbackFailed CONSTANT FINAL)
    Q_PROPERTY(QString stopFailed READ stopFailed CONSTANT FINAL)
    Q_PROPERTY(QString preferencesUnreadable READ preferencesUnreadable CONSTANT FINAL)
    Q_PROPERTY(QString preferencesNotSaved READ preferencesNotSaved CONSTANT FINAL)
    Q_PROPERTY(QString profileBusy READ profileBusy CONSTANT FINAL)
    Q_PROPERTY(QString profileUnavailable READ profileUnavailable CONSTANT FINAL)

public:
    explicit CommunicationStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    [[nodiscard]] QString realizationFailed() const { return text(Key::realizationFailed); }
    [[nodiscard]] QString playbackFailed() const { return text(Key::playbackFailed); }
    [[nodiscard]] QString stopFailed() const { return text(Key::stopFailed); }
    [[nodiscard]] QString preferencesUnreadable() const { return text(Key::preferencesUnreadable); }
    [[nodiscard]] QString preferencesNotSaved() const { return text(Key::preferencesNotSaved); }
    [[nodiscard]] QString profileBusy() const { return text(Key::profileBusy); }
    [[nodiscard]] QString profileUnavailable() const { return text(Key::profileUnavailable); }

    bool operator==(const CommunicationStrings &other) const { return m_language == other.m_language; }

private:
    enum class Key {
        realizationFailed,
        playbackFailed,
        stopFailed,
        preferencesUnreadable,
        preferencesNotSaved,
        profileBusy,
        profileUnavailable,
        count
    };

    [[nodiscard]] QString text(Key key) const;

    TextLanguage m_language;
};

} // namespace parlima

Q_DECLARE_METATYPE(parlima::CommunicationStrings)
