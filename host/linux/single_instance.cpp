// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include "host/host_log_categories.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

const QString applicationInterface = u"org.freedesktop.Application"_s;
const QString closingError = u"org.parlima.Parlima.Error.Closing"_s;
// A running copy answers at once from its event loop; one that does not within this time is hung.
constexpr int activateTimeoutMs = 10000;
// A closing copy saves and gives its files back within this time.
constexpr std::chrono::seconds closingWait{10};

/** The start-up tokens a launcher gave this start, so the owner may take the focus with them. */
QVariantMap platformDataOfThisStart()
{
    QVariantMap data;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString startupId = environment.value(u"DESKTOP_STARTUP_ID"_s);
    if (!startupId.isEmpty()) {
        data.insert(u"desktop-startup-id"_s, startupId);
    }
    const QString activationToken = environment.value(u"XDG_ACTIVATION_TOKEN"_s);
    if (!activationToken.isEmpty()) {
        data.insert(u"activation-token"_s, activationToken);
    }
    return data;
}

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_bus.isConnected() || m_bus.interface() == nullptr) {
        qCDebug(lcHost) << "no session bus: running without the one-instance check";
        return Claim::unclaimed;
    }
    // The object answers before the name is visible, so an activation never finds it missing.
    m_registered =
        m_bus.registerObject(QString::fromUtf16(objectPath), this, QDBusConnection::ExportScriptableSlots);
    if (!m_registered) {
        qCDebug(lcHost) << "could not export the activation object";
        return Claim::unclaimed;
    }
    // The owner may be ending just now: after a failed hand-over the name is tried once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (tryOwn()) {
            qCDebug(lcHost) << "owns the session name";
            return Claim::owned;
        }
        switch (askOwnerToActivate()) {
        case Activation::done:
            qCDebug(lcHost) << "another Parlima runs in this session: asked it to come to the front";
            release();
            return Claim::handedOver;
        case Activation::ownerClosing:
            qCDebug(lcHost) << "the Parlima of this session is closing: waiting for it to end";
            waitUntilTheNameIsFree();
            break;
        case Activation::failed:
            break;
        }
    }
    qCWarning(lcHost) << "the Parlima that owns the session name does not answer";
    release();
    return Claim::unclaimed;
}

void SingleInstance::beginClosing()
{
    m_closing = true;
}

void SingleInstance::release()
{
    if (m_owned) {
        m_bus.unregisterService(QString::fromUtf16(serviceName));
        m_owned = false;
    }
    if (m_registered) {
        m_bus.unregisterObject(QString::fromUtf16(objectPath));
        m_registered = false;
    }
}

bool SingleInstance::tryOwn()
{
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(QString::fromUtf16(serviceName),
                                           QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    m_owned = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    return m_owned;
}

SingleInstance::Activation SingleInstance::askOwnerToActivate()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromUtf16(serviceName), QString::fromUtf16(objectPath), applicationInterface, u"Activate"_s);
    call << platformDataOfThisStart();
    // Events keep flowing while it waits; nothing else is open yet.
    const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui, activateTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return Activation::done;
    }
    qCDebug(lcHost) << "activation call failed:" << reply.errorName();
    return reply.errorName() == closingError ? Activation::ownerClosing : Activation::failed;
}

void SingleInstance::waitUntilTheNameIsFree()
{
    QEventLoop loop;
    QDBusServiceWatcher watcher(QString::fromUtf16(serviceName), m_bus,
                                QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &loop, &QEventLoop::quit);
    QTimer::singleShot(closingWait, &loop, &QEventLoop::quit);
    // The watcher is in place before the check, so a release in between is not missed.
    if (m_bus.interface()->isServiceRegistered(QString::fromUtf16(serviceName))) {
        loop.exec();
    }
}

void SingleInstance::Activate(const QVariantMap &platformData)
{
    Q_UNUSED(platformData);
    if (!m_owned) {
        return;
    }
    if (m_closing) {
        sendErrorReply(closingError, u"Parlima is closing"_s);
        return;
    }
    qCDebug(lcHost) << "activated by another start in this session";
    Q_EMIT activationRequested();
}

void SingleInstance::Open(const QStringList &uris, const QVariantMap &platformData)
{
    // Parlima opens no files from the command line; a request to open is a request to activate.
    Q_UNUSED(uris);
    Activate(platformData);
}

void SingleInstance::ActivateAction(const QString &actionName, const QVariantList &parameter,
                                    const QVariantMap &platformData)
{
    Q_UNUSED(actionName);
    Q_UNUSED(parameter);
    Activate(platformData);
}

} // namespace parlima
