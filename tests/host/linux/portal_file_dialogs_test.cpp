// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/portal_file_dialogs.h"
#include "tests/support/wait_until.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::waitUntil;

namespace {

/**
 * The portal's FileChooser as a desktop serves it, on its own bus connection; the "user" answers
 * each request with the response and URIs the test sets. (No chooser can be driven by hand in CI.)
 */
class ScriptedPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    // Response code sent with the signal: 0 means files were chosen, 1 that the user cancelled, 2
    // that the dialog ended in some other way.
    uint response = 0;
    QStringList uris;
    // The name, title and options of the latest request, overwritten by each new one, for the
    // tests to inspect after choose returns.
    QString method;
    QString title;
    QVariantMap options;

public Q_SLOTS:
    // Qt matches the slot's name and parameters to the D-Bus call. The trailing QDBusMessage is
    // not part of the D-Bus signature; Qt fills it in, and answer needs it to learn who called.
    QDBusObjectPath OpenFile(const QString &, const QString &dialogTitle, const QVariantMap &dialogOptions,
                             const QDBusMessage &message)
    {
        return answer(u"OpenFile"_s, dialogTitle, dialogOptions, message);
    }
    QDBusObjectPath SaveFile(const QString &, const QString &dialogTitle, const QVariantMap &dialogOptions,
                             const QDBusMessage &message)
    {
        return answer(u"SaveFile"_s, dialogTitle, dialogOptions, message);
    }

public:
    // Empty until servePortal connects it, which is how TearDown knows whether there is anything
    // to undo.
    std::optional<QDBusConnection> bus;

private:
    // Records the request and returns its handle at once; the outcome follows as a Response signal
    // on that handle's path, as the portal protocol has it.
    QDBusObjectPath answer(const QString &name, const QString &dialogTitle, const QVariantMap &dialogOptions,
                           const QDBusMessage &message)
    {
        method = name;
        title = dialogTitle;
        options = dialogOptions;
        // The path is built from the caller's unique bus name without its colon and with dots
        // turned into underscores, so ":1.42" with the token "t" gives ".../request/1_42/t". A
        // caller can therefore work out the path and subscribe before it makes the call.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' +
                             options.value(u"handle_token"_s).toString();
        QVariantMap results;
        results.insert(u"uris"_s, uris);
        QDBusMessage signal =
            QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        // The signal carries the code first and then the result map. The map and the code are
        // copied into the message now, so later changes to the fields do not alter this answer.
        signal << response << results;
        // The user answers after the request was acknowledged.
        QTimer::singleShot(0, this, [this, signal] { bus->send(signal); });
        return QDBusObjectPath(path);
    }
};

} // namespace

class PortalFileDialogsTest : public ::testing::Test
{
protected:
    // A skip here keeps the test body from running, but TearDown still runs, with portal.bus
    // empty.
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "no D-Bus session (run the tests with tests/run-tests.sh)";
        }
        // The scripted portal needs this well-known name for itself, and requests must not open a
        // real dialog on someone's desktop.
        if (QDBusConnection::sessionBus().interface()->isServiceRegistered(
                QString::fromUtf16(PortalFileDialogs::serviceName))) {
            GTEST_SKIP() << "a real portal serves this session";
        }
    }

    void servePortal()
    {
        portal.bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"scripted-portal"_s);
        // The object is registered before the name is claimed, so whoever sees the name on the bus
        // also finds the object behind it.
        ASSERT_TRUE(portal.bus->registerObject(QString::fromUtf16(PortalFileDialogs::objectPath), &portal,
                                               QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portal.bus->registerService(QString::fromUtf16(PortalFileDialogs::serviceName)));
    }

    void TearDown() override
    {
        if (portal.bus) {
            // The name is given up explicitly because portal.bus still holds a reference that
            // keeps the connection open after disconnectFromBus, and the next test has to claim
            // the same name.
            portal.bus->unregisterService(QString::fromUtf16(PortalFileDialogs::serviceName));
            QDBusConnection::disconnectFromBus(u"scripted-portal"_s);
        }
    }

    // Turns the callback of show into a return value by waiting until it has been called. If it
    // never is, the expectation fails and a default choice is returned, so the caller can go on
    // without reading an empty optional.
    FileDialogChoice choose(const FileDialogRequest &request)
    {
        std::optional<FileDialogChoice> choice;
        dialogs.show(request, [&choice](FileDialogChoice c) { choice = std::move(c); });
        EXPECT_TRUE(waitUntil([&] { return choice.has_value(); }));
        return choice.value_or(FileDialogChoice{});
    }

    static FileDialogRequest imageRequest()
    {
        FileDialogRequest request;
        request.title = u"Elegir imagen"_s;
        request.filterName = u"Imagen JPEG"_s;
        request.patterns = {u"*.jpg"_s, u"*.jpeg"_s};
        return request;
    }

    // Declared before dialogs and therefore destroyed after it.
    ScriptedPortal portal;
    PortalFileDialogs dialogs{nullptr};
};

TEST_F(PortalFileDialogsTest, AsksTheChooserForOneFileOfTheOfferedType)
{
    servePortal();
    // The URI is percent-encoded UTF-8, so %C3%A1 has to come back as "á", while the upper-case
    // ending stays as it is.
    portal.uris = {u"file:///home/ana/Im%C3%A1genes/perro.JPG"_s};
    const FileDialogChoice choice = choose(imageRequest());
    EXPECT_EQ(choice.outcome, FileDialogChoice::Outcome::chosen);
    EXPECT_EQ(choice.path, u"/home/ana/Imágenes/perro.JPG"_s);

    EXPECT_EQ(portal.method, u"OpenFile"_s);
    EXPECT_EQ(portal.title, u"Elegir imagen"_s);
    EXPECT_EQ(portal.options.value(u"multiple"_s), QVariant(false));
    // Nested structures arrive inside the variant still in D-Bus form; qdbus_cast unpacks them
    // into the filter type.
    const auto filters = qdbus_cast<QList<PortalFileFilter>>(portal.options.value(u"filters"_s));
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters.front().name, u"Imagen JPEG"_s);
    QStringList globs;
    for (const PortalFilePattern &pattern : filters.front().patterns) {
        // Kind 0 marks a glob pattern; the portal uses 1 for a MIME type.
        EXPECT_EQ(pattern.kind, 0u);
        globs.append(pattern.pattern);
    }
    // Portal globs are case-sensitive, so each of the two patterns is also offered in capitals,
    // right after its original; otherwise "perro.JPG" would not be listed.
    EXPECT_EQ(globs, (QStringList{u"*.jpg"_s, u"*.JPG"_s, u"*.jpeg"_s, u"*.JPEG"_s}));
}

TEST_F(PortalFileDialogsTest, SaveProposesTheNameAndAddsTheDefaultSuffix)
{
    servePortal();
    // A fresh folder guarantees that no "copia.json" exists yet when the first choice is made,
    // which is the condition for the suffix to be added.
    QTemporaryDir folder;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::save;
    request.filterName = u"Copia Parlima"_s;
    request.patterns = {u"*.json"_s};
    request.suggestedName = u"Parlima-perfil.json"_s;
    request.defaultSuffix = u"json"_s;
    const QString typed = QDir(folder.path()).filePath(u"copia"_s);
    portal.uris = {QUrl::fromLocalFile(typed).toString()};
    const FileDialogChoice choice = choose(request);
    EXPECT_EQ(portal.method, u"SaveFile"_s);
    EXPECT_EQ(portal.options.value(u"current_name"_s), QVariant(u"Parlima-perfil.json"_s));
    EXPECT_EQ(choice.path, typed + u".json"_s);

    // The chooser confirmed overwriting the typed name, never the suffixed one: an existing
    // "copia.json" is not replaced behind the user's back.
    QFile existing(typed + u".json"_s);
    // Opening for writing creates the empty file. From here on the same typed name must come back
    // without the suffix.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    EXPECT_EQ(PortalFileDialogs::withDefaultSuffix(typed, u"json"_s), typed);
    // A name that already has an ending keeps it, even if it is not the default one.
    EXPECT_EQ(PortalFileDialogs::withDefaultSuffix(typed + u".txt"_s, u"json"_s), typed + u".txt"_s);
}

TEST_F(PortalFileDialogsTest, CancelledOtherEndingsAndNonLocalFiles)
{
    servePortal();
    const struct
    {
        const char *name;
        // A code other than 0 settles the outcome by itself; with 0 the URIs decide, and only
        // exactly one absolute local file counts as chosen.
        uint response;
        QStringList uris;
        FileDialogChoice::Outcome outcome;
    } cases[] = {
        {"the user cancelled", 1, {}, FileDialogChoice::Outcome::cancelled},
        {"the chooser ended otherwise", 2, {}, FileDialogChoice::Outcome::unavailable},
        {"a file that is not local",
         0,
         {u"sftp://server/perro.jpg"_s},
         FileDialogChoice::Outcome::unavailable},
        {"no file", 0, {}, FileDialogChoice::Outcome::unavailable},
        // Would be read relative to wherever Parlima runs.
        {"a relative path", 0, {u"file:perro.jpg"_s}, FileDialogChoice::Outcome::unavailable},
        {"two files", 0, {u"file:///a.jpg"_s, u"file:///b.jpg"_s}, FileDialogChoice::Outcome::unavailable},
    };
    // All cases go through the same dialogs object, so each one also shows that the request before
    // it has left room for another.
    for (const auto &c : cases) {
        portal.response = c.response;
        portal.uris = c.uris;
        EXPECT_EQ(choose(imageRequest()).outcome, c.outcome) << c.name;
    }
}

TEST_F(PortalFileDialogsTest, NoPortalMeansNoDialog)
{
    // SetUp only rules out a portal that is already running. The bus could also start one on
    // demand when the request is sent, so the names it can activate are checked too.
    const QDBusReply<QStringList> activatable =
        QDBusConnection::sessionBus().interface()->activatableServiceNames();
    if (activatable.isValid() &&
        activatable.value().contains(QString::fromUtf16(PortalFileDialogs::serviceName))) {
        GTEST_SKIP() << "this session can start a real portal";
    }
    // servePortal was not called, so nobody owns the name; the callback must still come, with
    // unavailable, or choose would time out.
    EXPECT_EQ(choose(imageRequest()).outcome, FileDialogChoice::Outcome::unavailable);
}

#include "portal_file_dialogs_test.moc"
