// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/desktop_file_dialogs.h"
#include "host/linux/portal_file_dialogs.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::waitUntil;

namespace {

/** A portal whose user closes every chooser without choosing. */
class CancellingPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    // Empty until a test puts the portal on the bus. It must be set before a call arrives, because
    // cancel() sends its signal through it.
    std::optional<QDBusConnection> bus;
    int requests = 0;

public Q_SLOTS:
    // Qt fills in the trailing QDBusMessage itself; it is not part of the D-Bus signature. It is
    // needed here for the caller's bus name.
    QDBusObjectPath OpenFile(const QString &, const QString &, const QVariantMap &options,
                             const QDBusMessage &message)
    {
        return cancel(options, message);
    }
    QDBusObjectPath SaveFile(const QString &, const QString &, const QVariantMap &options,
                             const QDBusMessage &message)
    {
        return cancel(options, message);
    }

private:
    // Builds the request path the way the portal protocol does, so the caller can listen on it
    // before the reply arrives. Sender ":1.42" with token "t1" loses its colon, becomes "1_42",
    // and gives a path ending in "request/1_42/t1".
    QDBusObjectPath cancel(const QVariantMap &options, const QDBusMessage &message)
    {
        ++requests;
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' +
                             options.value(u"handle_token"_s).toString();
        QDBusMessage signal =
            QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        // Response code 1 means the user cancelled; it must be unsigned to match the signal's
        // D-Bus type.
        signal << 1u << QVariantMap();
        // Deferred to the event loop so that this call returns its request path before the
        // response is sent.
        QTimer::singleShot(0, this, [this, signal] { bus->send(signal); });
        return QDBusObjectPath(path);
    }
};

// Hidden dialogs are passed over, so a null result also serves the tests as proof that no dialog
// is left open.
QFileDialog *shownFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

/** What a user does in the dialog: replaces the file name with @p typed and presses @p key. */
void typeIntoFileDialog(const QString &typed, Qt::Key key)
{
    QFileDialog *dialog = nullptr;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(waitUntil([&] { return (dialog = shownFileDialog()) != nullptr; }));
    // This is the object name inside Qt's own widget dialog, so the helper depends on that dialog
    // being the one shown.
    auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    ASSERT_NE(name, nullptr);
    // Select all and delete first, or the typed text would be added to a suggested name.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, key);
}

} // namespace

// Runs the dialogs with no portal on the session bus unless a test registers the cancelling one.
// Qt's dialog is then driven by key presses, and answers are awaited because they arrive through a
// callback.
class DesktopFileDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "no D-Bus session (run the tests with tests/run-tests.sh)";
        }
        // A real portal would answer in place of Qt's dialog, and would already own the name the
        // last test registers.
        if (QDBusConnection::sessionBus().interface()->isServiceRegistered(
                QString::fromUtf16(PortalFileDialogs::serviceName))) {
            GTEST_SKIP() << "a real portal serves this session";
        }
        ASSERT_TRUE(folder.isValid());
    }

    // Releases the name so that a later test in this process does not take the fake portal for a
    // real one and skip. Nothing is done when no portal was connected.
    void TearDown() override
    {
        if (portal.bus) {
            portal.bus->unregisterService(QString::fromUtf16(PortalFileDialogs::serviceName));
            QDBusConnection::disconnectFromBus(u"cancelling-portal"_s);
        }
    }

    // Shows the request, types into the dialog and waits for the callback. The result is empty if
    // no answer came in time, so callers check it before reading.
    std::optional<FileDialogChoice> choose(DesktopFileDialogs &dialogs, const FileDialogRequest &request,
                                           const QString &typed, Qt::Key key)
    {
        std::optional<FileDialogChoice> choice;
        dialogs.show(request, [&choice](FileDialogChoice c) { choice = std::move(c); });
        typeIntoFileDialog(typed, key);
        EXPECT_TRUE(waitUntil([&] { return choice.has_value(); }));
        return choice;
    }

    static FileDialogRequest backupRequest()
    {
        FileDialogRequest request;
        request.mode = FileDialogRequest::Mode::save;
        request.title = u"Guardar copia"_s;
        request.filterName = u"Copia Parlima"_s;
        request.patterns = {u"*.json"_s};
        request.suggestedName = u"Parlima-perfil.json"_s;
        request.defaultSuffix = u"json"_s;
        return request;
    }

    // Leaves the mode, suggested name and suffix at the request's defaults.
    static FileDialogRequest pictureRequest()
    {
        FileDialogRequest request;
        request.title = u"Elegir imagen"_s;
        request.filterName = u"Imagen JPEG"_s;
        request.patterns = {u"*.jpg"_s, u"*.jpeg"_s};
        return request;
    }

    QTemporaryDir folder;
    CancellingPortal portal;
};

TEST_F(DesktopFileDialogsTest, SavingABackupWithoutAPortalUsesQtsDialog)
{
    QWindow owner;
    owner.show();
    DesktopFileDialogs dialogs(&owner);
    std::optional<FileDialogChoice> choice;
    dialogs.show(backupRequest(), [&choice](FileDialogChoice c) { choice = std::move(c); });
    QFileDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = shownFileDialog()) != nullptr; }));
    EXPECT_EQ(dialog->windowTitle(), u"Guardar copia"_s);
    // Modal, and kept above the window that asked.
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), &owner);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The single pattern "*.json" is offered in both cases, so files with an upper-case suffix are
    // listed too.
    EXPECT_EQ(dialog->selectedNameFilter(), u"Copia Parlima (*.json *.JSON)"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->text(), u"Parlima-perfil.json"_s);
    // show() returns while the dialog is still open; the answer comes later.
    EXPECT_FALSE(choice.has_value());

    // The typed name without a suffix gets the backup's own.
    const QString typed = QDir(folder.path()).filePath(u"copia"_s);
    typeIntoFileDialog(typed, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return choice.has_value(); }));
    EXPECT_EQ(choice->outcome, FileDialogChoice::Outcome::chosen);
    // A typed "copia" comes back as "copia.json" in the same folder.
    EXPECT_EQ(choice->path, typed + u".json"_s);
    EXPECT_EQ(shownFileDialog(), nullptr);
}

TEST_F(DesktopFileDialogsTest, ChoosingAPictureWithoutAPortalAndCancelling)
{
    // The upper-case suffix differs from the requested "*.jpg", and the returned path must keep it
    // as typed. The file is created first because a dialog for opening accepts only existing
    // files.
    const QString picture = QDir(folder.path()).filePath(u"perro.JPG"_s);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    DesktopFileDialogs dialogs(nullptr);
    const auto chosen = choose(dialogs, pictureRequest(), picture, Qt::Key_Return);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->outcome, FileDialogChoice::Outcome::chosen);
    EXPECT_EQ(chosen->path, picture);

    // The same object serves a second request. A valid path is typed again, so only the Escape key
    // makes the outcome differ.
    const auto cancelled = choose(dialogs, pictureRequest(), picture, Qt::Key_Escape);
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(cancelled->outcome, FileDialogChoice::Outcome::cancelled);
}

TEST_F(DesktopFileDialogsTest, ClosingWhileTheDialogIsOpenNeverAnswers)
{
    // Declared outside the inner scope because the callback refers to it and the flag is read
    // after the dialogs are destroyed.
    bool answered = false;
    {
        DesktopFileDialogs dialogs(nullptr);
        dialogs.show(pictureRequest(), [&answered](FileDialogChoice) { answered = true; });
        ASSERT_TRUE(waitUntil([] { return shownFileDialog() != nullptr; }));
    }
    // Gives an answer still waiting in the event queue the chance to arrive before the flag is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownFileDialog(), nullptr);
    EXPECT_FALSE(answered);
}

TEST_F(DesktopFileDialogsTest, ThePortalStaysFirstWhereItAnswers)
{
    // A separate named connection makes the fake portal a bus client of its own, distinct from the
    // shared session connection.
    portal.bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"cancelling-portal"_s);
    // The object is exported before the name is claimed, so whoever sees the service can already
    // call it.
    ASSERT_TRUE(portal.bus->registerObject(QString::fromUtf16(PortalFileDialogs::objectPath), &portal,
                                           QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(portal.bus->registerService(QString::fromUtf16(PortalFileDialogs::serviceName)));

    DesktopFileDialogs dialogs(nullptr);
    std::optional<FileDialogChoice> choice;
    dialogs.show(backupRequest(), [&choice](FileDialogChoice c) { choice = std::move(c); });
    ASSERT_TRUE(waitUntil([&] { return choice.has_value(); }));
    EXPECT_EQ(choice->outcome, FileDialogChoice::Outcome::cancelled);
    // One portal request and no visible dialog show that the cancellation was taken as the answer,
    // not as a reason to fall back to Qt's dialog.
    EXPECT_EQ(portal.requests, 1);
    EXPECT_EQ(shownFileDialog(), nullptr);
}

#include "desktop_file_dialogs_test.moc"
