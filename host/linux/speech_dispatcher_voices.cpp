// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_dispatcher_voices.h"

#include "host/linux/speech_dispatcher_library.h"

#include <QMetaObject>
#include <QStringList>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Lists and speaks through libspeechd without holding up the owner's thread. The owner posts jobs
// to a queue that one detached worker thread runs in order; results come back as queued calls on
// the owner's thread, and so do notifications, which arrive through a process-wide map of
// receivers. A nonzero ticket marks the current utterance, and the answer to a say job is dropped
// when its ticket is no longer the current one. Thread and owner share the Worker, whose pointer
// back to the owner is cleared under a lock before the owner is destroyed.
QString fromC(const char *text)
{
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

// The code must be "es" alone or be followed by a separator, so "est" does not pass.
bool isSpanish(const QString &language)
{
    const QString lower = language.toLower();
    return lower == u"es"_s || lower.startsWith(u"es-"_s) || lower.startsWith(u"es_"_s);
}

/** 0 for Latin-American Spanish, 1 for Spain's or plain "es", 2 for the rest. */
int closeness(const QString &language)
{
    // With one separator and one case, "es_MX" becomes "es-mx", its second part "mx" is in the
    // list, and the result is 0. "es-ES" gives 1 and "es-GQ" gives 2.
    const QString lower = language.toLower().replace(u'_', u'-');
    if (lower == u"es"_s || lower == u"es-es"_s) {
        return 1;
    }
    static const QStringList americas{u"419"_s, u"ar"_s, u"bo"_s, u"cl"_s, u"co"_s, u"cr"_s, u"cu"_s,
                                      u"do"_s,  u"ec"_s, u"gt"_s, u"hn"_s, u"mx"_s, u"ni"_s, u"pa"_s,
                                      u"pe"_s,  u"pr"_s, u"py"_s, u"sv"_s, u"us"_s, u"uy"_s, u"ve"_s};
    const QStringList parts = lower.split(u'-');
    return parts.size() >= 2 && americas.contains(parts[1]) ? 0 : 2;
}

/**
 * The receivers of libspeechd's notifications, which carry no user data: each one is told every
 * notification and keeps those of its own message.
 */
std::mutex &receiverLock()
{
    static std::mutex lock;
    return lock;
}
// Keyed by the owner's address, so a destructor removes just its own entry. Read or changed only
// with receiverLock held.
std::map<const void *, std::function<void(quint64, int)>> &notificationReceivers()
{
    static std::map<const void *, std::function<void(quint64, int)>> current;
    return current;
}

void notification(size_t message, size_t, SPDNotificationType type)
{
    // Held while the receivers run, so a destructor that wants to erase its entry waits until its
    // receiver has returned. A receiver must therefore be short and must not take this lock
    // itself; those registered here only queue a call.
    std::lock_guard lock(receiverLock());
    for (const auto &[owner, receive] : notificationReceivers()) {
        receive(quint64(message), int(type));
    }
}

} // namespace

std::vector<ServiceVoice> spanishServiceVoices(const QString &module, const std::vector<ServiceVoice> &listed,
                                               const std::vector<QString> &variants)
{
    std::vector<ServiceVoice> spanish;
    std::vector<ServiceVoice> plain;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const ServiceVoice &voice = listed[i];
        if (!isSpanish(voice.language) || voice.name.isEmpty()) {
            continue;
        }
        // variants runs parallel to listed. Where it is shorter, the remaining voices count as
        // having no variant, that is, as plain.
        const QString variant = i < variants.size() ? variants[i] : QString();
        ServiceVoice kept{module, voice.name, voice.language};
        spanish.push_back(kept);
        if (variant.isEmpty() || variant == u"none"_s) {
            plain.push_back(kept);
        }
    }
    std::vector<ServiceVoice> chosen = plain.empty() ? spanish : plain;
    // Given "es" and "es-419" without a variant and "es" with variant "f1", plain holds the first
    // two, and the sort puts "es-419" (0) before "es" (1). A stable sort is needed to keep the
    // module's order among equals.
    std::stable_sort(chosen.begin(), chosen.end(), [](const ServiceVoice &a, const ServiceVoice &b) {
        return closeness(a.language) < closeness(b.language);
    });
    return chosen;
}

/**
 * The connection and the thread that makes every call on it. The thread holds its own reference, so
 * a call that never returns (a service that stopped answering) outlives the object that asked.
 */
struct SpeechDispatcherVoices::Worker
{
    using Job = std::function<void(Worker &)>;

    // Guards jobs and stopping, and goes with wake. It is not held while a job runs.
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;

    // Touched by the worker thread only.
    const SpeechDispatcherLibrary *library = nullptr;
    SPDConnection *connection = nullptr;
    std::map<QString, std::vector<ServiceVoice>> voicesByModule;

    /** The connection's socket, for the owner's liveness check; −1 without a connection. */
    std::atomic<int> socket{-1};
    /**
     * The utterance the owner still waits for (0: none). A say that is no longer wanted (stopped, or
     * replaced by the built-in voice because the service was slow) is not sent, so it is never heard
     * on top of another voice.
     */
    std::atomic<quint64> wanted{0};

    /** The object results go to; cleared when it is destroyed. */
    std::mutex ownerLock;
    SpeechDispatcherVoices *owner = nullptr;

    /** Runs @p step on the owner's thread, unless the owner is gone by then. */
    void deliver(std::function<void(SpeechDispatcherVoices &)> step)
    {
        // The lock keeps the owner from being destroyed between the test and the queuing. Once
        // queued, the call has the owner as its context object, and Qt discards it if that object
        // is destroyed first.
        std::lock_guard guard(ownerLock);
        if (owner != nullptr) {
            SpeechDispatcherVoices *target = owner;
            QMetaObject::invokeMethod(
                target, [target, step = std::move(step)] { step(*target); }, Qt::QueuedConnection);
        }
    }

    void post(Job job)
    {
        {
            std::lock_guard guard(lock);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }

    // std::thread keeps its own copy of the pointer and self refers to that copy, so the Worker
    // lives until this function returns, however long ago the owner went.
    static void run(const std::shared_ptr<Worker> &self)
    {
        for (;;) {
            Job job;
            {
                std::unique_lock guard(self->lock);
                self->wake.wait(guard, [&] { return self->stopping || !self->jobs.empty(); });
                // Tested before the queue is looked at, so jobs still waiting are dropped and the
                // thread goes straight to closing the connection.
                if (self->stopping) {
                    break;
                }
                job = std::move(self->jobs.front());
                self->jobs.pop_front();
            }
            // Runs without the lock, so the owner can go on posting while a call to the service
            // takes its time.
            job(*self);
        }
        self->disconnect();
    }

    void disconnect()
    {
        // Cleared before the connection is closed, so that a later liveness check does not poll a
        // number the system may have given to another file.
        socket = -1;
        voicesByModule.clear();
        if (connection != nullptr) {
            library->close(connection);
            connection = nullptr;
        }
    }

    /** Whether the connection's socket has been closed by the service. */
    static bool closed(int fd)
    {
        if (fd < 0) {
            return true;
        }
        // The zero timeout makes poll return at once, which lets the owner's thread use it too.
        // POLLIN is not asked for, so unread data does not count as an event; an error of poll
        // itself (−1) counts as still open.
        pollfd probe{fd, POLLRDHUP, 0};
        return ::poll(&probe, 1, 0) > 0 && (probe.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    // Keeps a connection that is still alive, and otherwise drops the old one and opens another.
    // It must have returned true before voicesOf runs, which uses library and connection without
    // testing them.
    bool connect()
    {
        if (connection != nullptr && !closed(socket)) {
            return true;
        }
        disconnect();
        library = library != nullptr ? library : SpeechDispatcherLibrary::load();
        if (library == nullptr) {
            return false;
        }
        // A write to a service that just went away must fail, not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        char *error = nullptr;
        connection = library->openConnection(&error);
        // error stays null unless the library sets it; free accepts null, so no test is needed.
        library->freeMemory(error);
        if (connection == nullptr) {
            return false;
        }
        // The callbacks are in place before notifications are switched on, so the first one
        // already finds its function.
        connection->callback_begin = notification;
        connection->callback_end = notification;
        connection->callback_cancel = notification;
        if (library->setNotificationOn(connection, SPDNotification(SPD_BEGIN | SPD_END | SPD_CANCEL)) != 0) {
            disconnect();
            return false;
        }
        // Published last, so the owner's thread sees a descriptor only once the connection is
        // fully set up.
        socket = connection->socket;
        return true;
    }

    // Nothing means that the module could not be asked; an empty list means that it was asked and
    // has no Spanish voice. Only answers are cached, so a module that failed is asked again next
    // time.
    std::optional<std::vector<ServiceVoice>> voicesOf(const QString &module)
    {
        if (auto known = voicesByModule.find(module); known != voicesByModule.end()) {
            return known->second;
        }
        if (library->setOutputModule(connection, module.toUtf8().constData()) != 0) {
            return std::nullopt;
        }
        SPDVoice **listed = library->listSynthesisVoices(connection);
        if (listed == nullptr) {
            return std::nullopt;
        }
        std::vector<ServiceVoice> voices;
        std::vector<QString> variants;
        for (int i = 0; listed[i] != nullptr; ++i) {
            // Thousands of voices of other languages are passed over before any text is made.
            const char *language = listed[i]->language;
            // Each byte is read only if the one before it matched, so a short text is not read
            // past its end: for "" the first byte gives 0x20, which is not 'e'. Setting bit 0x20
            // makes ASCII capitals small, so "ES-mx" passes, while "est" fails at its third byte.
            if (language == nullptr || (language[0] | 0x20) != 'e' || (language[1] | 0x20) != 's' ||
                (language[2] != 0 && language[2] != '-' && language[2] != '_')) {
                continue;
            }
            voices.push_back(ServiceVoice{module, fromC(listed[i]->name), fromC(listed[i]->language)});
            variants.push_back(fromC(listed[i]->variant));
        }
        // fromC has copied the texts that were kept, so nothing points into the array any more.
        library->freeVoices(listed);
        return voicesByModule[module] = spanishServiceVoices(module, voices, variants);
    }

    std::optional<std::vector<ServiceVoice>> allVoices()
    {
        // Dropping the cache makes each listing ask the modules again, and refills the lists in
        // which say looks up its voice.
        voicesByModule.clear();
        if (!connect()) {
            return std::nullopt;
        }
        char **modules = library->listModules(connection);
        if (modules == nullptr) {
            // A connection that cannot even name its modules is given up, so the next job opens a
            // new one.
            disconnect();
            return std::nullopt;
        }
        QStringList names;
        for (int i = 0; modules[i] != nullptr; ++i) {
            names << fromC(modules[i]);
            // The name has been copied. The entries have to be freed before the array that holds
            // them.
            library->freeMemory(modules[i]);
        }
        library->freeMemory(modules);
        std::vector<ServiceVoice> voices;
        for (const QString &module : names) {
            // A module that cannot be asked is left out; the others are still listed.
            if (const auto offered = voicesOf(module)) {
                voices.insert(voices.end(), offered->begin(), offered->end());
            }
        }
        return voices;
    }

    /** Says @p utterance; the message id, or why it could not be said. */
    std::pair<std::optional<int>, ServiceFailure> say(quint64 ticket, const ServiceUtterance &utterance)
    {
        if (!connect()) {
            return {std::nullopt, ServiceFailure::unavailable};
        }
        const std::optional<std::vector<ServiceVoice>> voices = voicesOf(utterance.voice.module);
        if (!voices) {
            return {std::nullopt, ServiceFailure::voiceMissing};
        }
        const auto found = std::find_if(voices->begin(), voices->end(), [&](const ServiceVoice &voice) {
            return voice.name == utterance.voice.name;
        });
        if (found == voices->end()) {
            return {std::nullopt, ServiceFailure::voiceMissing};
        }
        const QByteArray module = utterance.voice.module.toUtf8();
        // Taken from the listed voice and not from the request, because a voice made from an id
        // comes with an empty language.
        const QByteArray language = found->language.toUtf8();
        const QByteArray name = utterance.voice.name.toUtf8();
        const QByteArray text = utterance.text.toUtf8();
        // The module is set again because voicesOf may have answered from its cache while a
        // listing left another module selected. The first refused setting ends the chain.
        if (library->setOutputModule(connection, module.constData()) != 0 ||
            library->setLanguage(connection, language.constData()) != 0 ||
            library->setSynthesisVoice(connection, name.constData()) != 0 ||
            library->setVoiceRate(connection, std::clamp(utterance.rate, -100, 100)) != 0 ||
            library->setVoicePitch(connection, std::clamp(utterance.pitch, -100, 100)) != 0 ||
            library->setVolume(connection, std::clamp(utterance.volume, -100, 100)) != 0) {
            return {std::nullopt, closed(socket) ? ServiceFailure::lost : ServiceFailure::moduleFailed};
        }
        // The owner may have stopped or replaced the utterance while the settings were being sent.
        // The reason given here is not reported, since onSaid drops the answer of an old ticket.
        if (wanted != ticket) {
            return {std::nullopt, ServiceFailure::moduleFailed};
        }
        const int message = library->say(connection, SPD_MESSAGE, text.constData());
        if (message < 0) {
            return {std::nullopt, closed(socket) ? ServiceFailure::lost : ServiceFailure::moduleFailed};
        }
        // With a message id present, onSaid does not look at the failure.
        return {message, ServiceFailure::moduleFailed};
    }

    void cancel()
    {
        if (connection != nullptr && !closed(socket)) {
            library->cancel(connection);
        }
    }
};

SpeechDispatcherVoices::SpeechDispatcherVoices(QObject *parent)
    : QObject(parent)
    , m_worker(std::make_shared<Worker>())
{
    // One timer serves two waits in turn: acceptLimit, started by speak, and then startLimit,
    // started by onSaid. When either runs out, the utterance fails as silent.
    m_startTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, [this] { fail(ServiceFailure::silent); });
    m_livenessTimer.setInterval(livenessPeriod);
    connect(&m_livenessTimer, &QTimer::timeout, this, &SpeechDispatcherVoices::checkLiveness);
    {
        std::lock_guard lock(receiverLock());
        // Runs on the thread that delivers the notification, with receiverLock held; the members
        // are touched only in the queued call, on this object's thread.
        notificationReceivers()[this] = [this](quint64 message, int type) {
            QMetaObject::invokeMethod(
                this, [this, message, type] { onNotification(message, type); }, Qt::QueuedConnection);
        };
    }
    // Set before the thread exists, so this write needs no ownerLock.
    m_worker->owner = this;
    std::thread(Worker::run, m_worker).detach();
}

SpeechDispatcherVoices::~SpeechDispatcherVoices()
{
    {
        // The object is taken off both routes first, so neither the worker nor a notification can
        // queue a call to it afterwards. Taking each lock also waits for a delivery that is under
        // way.
        std::lock_guard lock(m_worker->ownerLock);
        m_worker->owner = nullptr;
    }
    {
        std::lock_guard lock(receiverLock());
        notificationReceivers().erase(this);
    }
    if (m_ticket != 0) {
        m_worker->post([](Worker &worker) { worker.cancel(); });
    }
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep. The thread is not joined, because it may be deep in a slow call; it
        // closes the connection itself when it leaves its loop.
        std::lock_guard lock(m_worker->lock);
        m_worker->stopping = true;
    }
    m_worker->wake.notify_all();
}

void SpeechDispatcherVoices::listVoices(VoicesReady done)
{
    // Whichever comes first answers: the list, or the time limit.
    auto answer = std::make_shared<VoicesReady>(std::move(done));
    auto *limit = new QTimer(this);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [answer, limit] {
        limit->deleteLater();
        if (*answer) {
            // The exchange empties the shared function before calling it, so done runs only once.
            // Both lambdas that do this run on this object's thread and need no lock.
            std::exchange(*answer, nullptr)(std::nullopt);
        }
    });
    limit->start(listLimit);
    // The worker merely carries limit along; the timer is touched on its own thread only.
    m_worker->post([answer, limit](Worker &worker) {
        std::optional<std::vector<ServiceVoice>> voices = worker.allVoices();
        worker.deliver([answer, limit, voices = std::move(voices)](SpeechDispatcherVoices &) {
            // After the time limit the timer is gone and the answer given.
            if (!*answer) {
                return;
            }
            limit->stop();
            limit->deleteLater();
            std::exchange(*answer, nullptr)(voices);
        });
    });
}

void SpeechDispatcherVoices::speak(ServiceUtterance utterance)
{
    // Its cancel job is queued ahead of the say job below, so the cancel cannot hit the new
    // utterance.
    stop();
    const quint64 ticket = m_nextTicket++;
    m_ticket = ticket;
    // Must be set before the job is posted, or the worker could compare the ticket with the old
    // value and drop this utterance.
    m_worker->wanted = ticket;
    m_startTimer.start(acceptLimit);
    m_livenessTimer.start();
    m_worker->post([ticket, utterance = std::move(utterance)](Worker &worker) {
        const auto [message, failure] = worker.say(ticket, utterance);
        worker.deliver([ticket, message, failure](SpeechDispatcherVoices &owner) {
            owner.onSaid(ticket, message, failure);
        });
    });
}

void SpeechDispatcherVoices::stop()
{
    if (m_ticket == 0) {
        return;
    }
    reset();
    m_worker->post([](Worker &worker) { worker.cancel(); });
}

void SpeechDispatcherVoices::reset()
{
    // A signal that ends an utterance is emitted after this reset, so a slot may call speak at
    // once without its new state being wiped.
    m_ticket = 0;
    m_worker->wanted = 0;
    m_message.reset();
    m_begun = false;
    m_early.clear();
    m_startTimer.stop();
    m_livenessTimer.stop();
}

void SpeechDispatcherVoices::onSaid(quint64 ticket, std::optional<int> message, ServiceFailure failure)
{
    if (ticket != m_ticket) {
        return;
    }
    if (!message) {
        fail(failure);
        return;
    }
    m_message = quint64(*message);
    if (!m_begun) {
        m_startTimer.start(startLimit);
    }
    // Notifications that overtook the answer of the say call.
    const std::vector<std::pair<quint64, int>> early = std::exchange(m_early, {});
    for (const auto &[id, type] : early) {
        // A replayed end or cancel clears the ticket, and a slot may even start another utterance;
        // the test keeps the remaining notifications away from it. Example: say answers 7 while
        // (7, begin) waits in m_early, so the replay emits begun and stops the timer just started.
        if (m_ticket == ticket) {
            onNotification(id, type);
        }
    }
}

void SpeechDispatcherVoices::onNotification(quint64 message, int type)
{
    if (m_ticket == 0) {
        return;
    }
    if (!m_message) {
        // The message id is not known until say has answered, so notifications of other messages
        // are kept too; the replay sorts them out by id.
        m_early.emplace_back(message, type);
        return;
    }
    if (message != *m_message) {
        return;
    }
    switch (type) {
    case SPD_EVENT_BEGIN:
        if (!m_begun) {
            m_begun = true;
            m_startTimer.stop();
            Q_EMIT begun();
        }
        break;
    case SPD_EVENT_END:
        reset();
        Q_EMIT ended();
        break;
    case SPD_EVENT_CANCEL:
        reset();
        Q_EMIT cancelled();
        break;
    default:
        break;
    }
}

void SpeechDispatcherVoices::checkLiveness()
{
    // Without a message id the worker may still be connecting, when a socket of −1 is normal;
    // acceptLimit covers that time.
    if (m_ticket != 0 && Worker::closed(m_worker->socket) && m_message) {
        fail(ServiceFailure::lost);
    }
}

void SpeechDispatcherVoices::fail(ServiceFailure reason)
{
    if (m_ticket == 0) {
        return;
    }
    // Read before reset clears it. A message known to be accepted is cancelled, so that it does
    // not sound together with whatever speaks instead.
    const bool saidAlready = m_message.has_value();
    reset();
    if (saidAlready) {
        m_worker->post([](Worker &worker) { worker.cancel(); });
    }
    Q_EMIT failed(reason);
}

} // namespace parlima
