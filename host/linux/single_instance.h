// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

namespace parlima {

/**
 * @brief One running Parlima per desktop session, through the session bus name
 * "org.parlima.Parlima" and the freedesktop Application interface on "/org/parlima/Parlima".
 *
 * The first start owns the name; a later start in the same session finds it taken, asks the owner
 * to activate (bring its window to the front) and ends, so it never reaches the profile store that
 * the running copy holds locked. Another user has another session bus and so another name. Without
 * a session bus every start runs on its own, and the store's lock keeps a second copy away.
 */
class SingleInstance : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    static constexpr char16_t serviceName[] = u"org.parlima.Parlima";
    static constexpr char16_t objectPath[] = u"/org/parlima/Parlima";

    enum class Claim {
        owned,      /**< this process is the session's Parlima; `activationRequested` may follow */
        handedOver, /**< the running Parlima was asked to come to the front; this start ends */
        unclaimed,  /**< no session bus, or the name could be neither owned nor reached */
    };

    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    /** Gives the name back, so a start after this one owns it. */
    ~SingleInstance() override;

    /** Takes the name, or hands the start over to its owner. Call once, before opening anything. */
    [[nodiscard]] Claim claim();
    /**
     * The window is closing: activations are refused from now on, and a new start waits until this
     * process gives the name back (on destruction) instead of reaching the store while it is held.
     */
    void beginClosing();

Q_SIGNALS:
    /** Another start in this session wants the window in front. */
    void activationRequested();

public Q_SLOTS:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

private:
    enum class Activation { done, ownerClosing, failed };

    [[nodiscard]] bool tryOwn();
    [[nodiscard]] Activation askOwnerToActivate();
    void waitUntilTheNameIsFree();
    void release();

    QDBusConnection m_bus;
    bool m_registered = false;
    bool m_owned = false;
    bool m_closing = false;
};

} // namespace parlima
