// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace parlima {

/** @brief One voice the host can speak with, as listed by the host. */
class SpeechVoice
{
public:
    SpeechVoice(QString id, QString locale, bool requiresNetwork, std::optional<QString> engine)
        : m_id(std::move(id))
        , m_locale(std::move(locale))
        , m_requiresNetwork(requiresNetwork)
        , m_engine(std::move(engine))
    {
    }

    /** The host's voice id. */
    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &locale() const { return m_locale; }
    [[nodiscard]] bool requiresNetwork() const { return m_requiresNetwork; }
    /** The speech engine's name, when the host gave one. */
    [[nodiscard]] const std::optional<QString> &engine() const { return m_engine; }

    bool operator==(const SpeechVoice &) const = default;

private:
    QString m_id;
    QString m_locale;
    bool m_requiresNetwork;
    std::optional<QString> m_engine;
};

} // namespace parlima
