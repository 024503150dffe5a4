// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over between two starts of Parlima, on a session bus of the test's own: the running copy
// answers an activation, refuses it while it closes, and a start that arrives then waits for the
// name instead of opening the profile store the closing copy still holds.
#include "host/linux/single_instance.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

/** A dbus-daemon with the session configuration, for this test alone. */
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        m_daemon.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        if (m_daemon.waitForStarted() && m_daemon.waitForReadyRead(10000)) {
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        }
    }
    ~PrivateSessionBus()
    {
        for (const QString &name : m_connections) {
            QDBusConnection::disconnectFromBus(name);
        }
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    [[nodiscard]] bool isRunning() const { return !m_address.isEmpty(); }

    /** A connection of its own, as another process would have. */
    QDBusConnection connect(const QString &name)
    {
        m_connections.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

std::function<void(const QString &)> onHostMessage;

void forwardHostMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (onHostMessage && QByteArray(context.category) == "parlima.host") {
        onHostMessage(message);
    }
}

} // namespace

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start"; }

    PrivateSessionBus bus;
};

TEST_F(SingleInstanceTest, TheFirstStartOwnsAndALaterOneHandsOver)
{
    SingleInstance first(bus.connect(u"first"_s));
    ASSERT_EQ(first.claim(), SingleInstance::Claim::owned);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    SingleInstance second(bus.connect(u"second"_s));
    EXPECT_EQ(second.claim(), SingleInstance::Claim::handedOver);
    EXPECT_EQ(activations.size(), 1);
    // The start that handed over holds nothing on the bus.
    SingleInstance third(bus.connect(u"third"_s));
    EXPECT_EQ(third.claim(), SingleInstance::Claim::handedOver);
    EXPECT_EQ(activations.size(), 2);
}

TEST_F(SingleInstanceTest, AStartWhileTheOwnerClosesWaitsAndThenOwns)
{
    auto closing = std::make_unique<SingleInstance>(bus.connect(u"closing"_s));
    ASSERT_EQ(closing->claim(), SingleInstance::Claim::owned);
    QSignalSpy activations(closing.get(), &SingleInstance::activationRequested);
    closing->beginClosing();

    // The closing copy lets go of the name only once the new start waits for it.
    QLoggingCategory::setFilterRules(u"parlima.host.debug=true"_s);
    const QtMessageHandler previous = qInstallMessageHandler(forwardHostMessages);
    bool waited = false;
    onHostMessage = [&](const QString &message) {
        if (message.contains(u"closing: waiting"_s)) {
            waited = true;
            QTimer::singleShot(0, [&closing] { closing.reset(); });
        }
    };
    SingleInstance next(bus.connect(u"next"_s));
    const SingleInstance::Claim claim = next.claim();
    onHostMessage = nullptr;
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    EXPECT_TRUE(waited);
    EXPECT_EQ(claim, SingleInstance::Claim::owned);
    EXPECT_EQ(activations.size(), 0);
    EXPECT_EQ(closing, nullptr);
}

TEST(SingleInstance, WithoutASessionBusEveryStartRunsOnItsOwn)
{
    SingleInstance instance(QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, u"none"_s));
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::unclaimed);
    QDBusConnection::disconnectFromBus(u"none"_s);
}
