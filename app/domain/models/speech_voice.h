// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief One voice the host can speak with, as listed by the host.
 *
 * A built-in voice may say how it sounds (its variant: "male", "female" or "child"); a voice of the
 * desktop's speech service names the service's module that speaks it and the module's own name for it.
 */
class SpeechVoice
{
public:
    /** The engine of the desktop speech service's voices. */
    static constexpr QStringView serviceEngine = u"Speech Dispatcher";

    SpeechVoice(QString id, QString locale, bool requiresNetwork, std::optional<QString> engine,
                std::optional<QString> variant = std::nullopt, std::optional<QString> module = std::nullopt,
                std::optional<QString> name = std::nullopt)
        : m_id(std::move(id))
        , m_locale(std::move(locale))
        , m_requiresNetwork(requiresNetwork)
        , m_engine(std::move(engine))
        , m_variant(std::move(variant))
        , m_module(std::move(module))
        , m_name(std::move(name))
    {
    }

    /** The host's voice id. */
    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &locale() const { return m_locale; }
    [[nodiscard]] bool requiresNetwork() const { return m_requiresNetwork; }
    /** The speech engine's name, when the host gave one. */
    [[nodiscard]] const std::optional<QString> &engine() const { return m_engine; }
    /** How a built-in voice sounds ("male", "female", "child"), when the host says so. */
    [[nodiscard]] const std::optional<QString> &variant() const { return m_variant; }
    /** The speech service's module that speaks the voice, for a service voice. */
    [[nodiscard]] const std::optional<QString> &module() const { return m_module; }
    /** The module's own name for the voice, for a service voice. */
    [[nodiscard]] const std::optional<QString> &name() const { return m_name; }
    /** Whether the desktop's speech service speaks it (else the host's built-in voice does). */
    [[nodiscard]] bool isServiceVoice() const { return m_engine == serviceEngine.toString(); }

    bool operator==(const SpeechVoice &) const = default;

private:
    QString m_id;
    QString m_locale;
    bool m_requiresNetwork;
    std::optional<QString> m_engine;
    std::optional<QString> m_variant;
    std::optional<QString> m_module;
    std::optional<QString> m_name;
};

} // namespace parlima
