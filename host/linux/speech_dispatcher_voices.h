// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace parlima {

/** @brief One Spanish voice of the desktop speech service, as one of its modules offers it. */
struct ServiceVoice
{
    QString module;   /**< the output module, such as "espeak-ng" or "rhvoice" */
    QString name;     /**< the module's name for the voice */
    QString language; /**< as the module says it: "es", "es-419", "es-MX"… */
    bool operator==(const ServiceVoice &) const = default;
};

/** Why a service utterance could not be spoken. */
enum class ServiceFailure {
    unavailable,  /**< the service cannot be reached (not installed, not started) */
    voiceMissing, /**< the module or the voice is not there */
    moduleFailed, /**< the module refused the voice or the text */
    silent,       /**< the utterance did not begin in time */
    lost,         /**< the service went away while speaking */
};

/** What the service is asked to say, and how (rate, pitch and volume in the service's −100 to 100). */
struct ServiceUtterance
{
    ServiceVoice voice;
    QString text;
    int rate = 0;
    int pitch = 0;
    int volume = 100;
};

/**
 * Keeps a module's Spanish voices, the ones a Parlima user would choose among: voices without a
 * variant (a module such as espeak-ng lists each voice again with every variant it has, which the
 * built-in voices already offer), or all of them when the module has no plain one. Latin-American
 * Spanish ("es-419" and American regions) comes first, then Spain's "es", then the rest, each in the
 * module's order, so an es-AR request finds its nearest voice first.
 */
[[nodiscard]] std::vector<ServiceVoice> spanishServiceVoices(const QString &module,
                                                             const std::vector<ServiceVoice> &listed,
                                                             const std::vector<QString> &variants);

/**
 * @brief The desktop's speech service (Speech Dispatcher) through its client library, loaded on first use.
 *
 * Every call to the library runs on one worker thread, so a service that starts slowly (it is started
 * on demand, as desktops do) or stops answering never holds up the window. Results and the service's
 * begin, end and cancel notifications come back as signals on the thread that owns this object. An
 * utterance ends with exactly one of `ended`, `cancelled` or `failed`, unless `stop()` ends it first
 * (then nothing more is reported for it): it fails when the service cannot be reached, the voice is
 * not there, the module refuses it, it is not accepted within `acceptLimit` or does not begin
 * within `startLimit` of being accepted, or the service's connection closes while it speaks.
 */
class SpeechDispatcherVoices : public QObject
{
    Q_OBJECT
public:
    /**
     * How long the service may take to accept an utterance: on first use the library is loaded, the
     * connection opened and the service itself may be started on demand.
     */
    static constexpr std::chrono::milliseconds acceptLimit{8000};
    /** How long an accepted utterance may take to begin before it counts as failed. */
    static constexpr std::chrono::milliseconds startLimit{3000};
    /** How long listing the voices may take before the service counts as absent. */
    static constexpr std::chrono::milliseconds listLimit{8000};
    /** How often the connection is checked while an utterance runs. */
    static constexpr std::chrono::milliseconds livenessPeriod{200};

    using VoicesReady = std::function<void(std::optional<std::vector<ServiceVoice>>)>;

    explicit SpeechDispatcherVoices(QObject *parent = nullptr);
    ~SpeechDispatcherVoices() override;

    /**
     * Lists the service's Spanish voices, module by module, and calls @p done on this object's
     * thread: nothing when the service cannot be reached within `listLimit`.
     */
    void listVoices(VoicesReady done);
    /** Starts @p utterance, ending the current one without a signal. */
    void speak(ServiceUtterance utterance);
    /** Ends the current utterance without a signal. */
    void stop();

    [[nodiscard]] bool isSpeaking() const { return m_ticket != 0; }

Q_SIGNALS:
    void begun();
    void ended();
    void cancelled();
    void failed(parlima::ServiceFailure reason);

private:
    struct Worker;
    void onSaid(quint64 ticket, std::optional<int> message, ServiceFailure failure);
    void onNotification(quint64 message, int type);
    void checkLiveness();
    void fail(ServiceFailure reason);
    void reset();

    std::shared_ptr<Worker> m_worker;
    quint64 m_nextTicket = 1;
    quint64 m_ticket = 0;
    std::optional<quint64> m_message;
    bool m_begun = false;
    std::vector<std::pair<quint64, int>> m_early;
    QTimer m_startTimer;
    QTimer m_livenessTimer;
};

} // namespace parlima
