// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the activity record: the privacy caution and the code legend written into an
 * exported log, and why a record is refused or could not be saved, in Spanish (Rioplatense voseo) and
 * English.
 */
class ActivityStrings
{
    Q_GADGET
    Q_PROPERTY(QString lamCaution READ lamCaution CONSTANT FINAL)
    Q_PROPERTY(QString lamCodes READ lamCodes CONSTANT FINAL)
    Q_PROPERTY(QString logCaution READ logCaution CONSTANT FINAL)
    Q_PROPERTY(QString invalidRecord READ invalidRecord CONSTANT FINAL)
    Q_PROPERTY(QString saveFailed READ saveFailed CONSTANT FINAL)

public:
    explicit ActivityStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    [[nodiscard]] QString lamCaution() const { return text(Key::lamCaution); }
    [[nodiscard]] QString lamCodes() const { return text(Key::lamCodes); }
    [[nodiscard]] QString logCaution() const { return text(Key::logCaution); }
    [[nodiscard]] QString invalidRecord() const { return text(Key::invalidRecord); }
    [[nodiscard]] QString saveFailed() const { return text(Key::saveFailed); }

    bool operator==(const ActivityStrings &other) const { return m_language == other.m_language; }

private:
    enum class Key {
        lamCaution,
        lamCodes,
        logCaution,
        invalidRecord,
        saveFailed,
        count,
    };

    [[nodiscard]] QString text(Key key) const;
    template <typename... Values>
    [[nodiscard]] QString filled(Key key, const Values &...values) const
    {
        return text(key).arg(values...);
    }

    TextLanguage m_language;
};

} // namespace parlima

Q_DECLARE_METATYPE(parlima::ActivityStrings)
