// SPDX-License-Identifier: GPL-3.0-or-later
// The profiles dialog over a real profile session: creating, refusing a blank name, the edit lock,
// exporting a copy and importing it again, and a copy that does not decode.
#include "app/ui/core/access/access_settings_value_type.h"
#include "app/ui/features/settings/view_models/access_settings_view_model.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/startup_fixture.h"

#include <QFile>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::waitUntil;

namespace {

// Drives the profiles dialog in a small QML window and checks both what it shows and what the
// session then holds. A test that changes profiles first turns off the edit lock, then opens the
// dialog, clicks controls by object name and waits for their effect. File choices are not made by
// hand: the test queues a path in the fixture's answers before the click that needs it. Creating
// or importing a profile replaces the session, so those tests wait until the new one is loaded and
// ask for session() afresh.
const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property ProfileSessionViewModel session
    ProfilesDialog { objectName: "profiles-dialog"; session: host.session }
}
)";

// Adds to the started session only what these tests share: opening the dialog and reading a text
// from it. Tests that do not call toggleEditLock() run with editing locked.
class ProfilesDialogTest : public parlima::testing::StartedSessionFixture
{
protected:
    /** The dialog opened over the current session. */
    void open(DialogHarness &harness)
    {
        // The host declares its session as a required property, so it has to be given at load
        // time. It gets a bare pointer to the session current at this moment; after a profile
        // change a new harness is needed to show the new session.
        ASSERT_NE(harness.loadQml(host, {{u"session"_s, QVariant::fromValue(session().get())}}), nullptr);
        ASSERT_TRUE(harness.openPopup(u"profiles-dialog"_s));
    }

    QString text(const DialogHarness &harness, const QString &name) const
    {
        return harness.property(name, "text").toString();
    }
};

TEST_F(ProfilesDialogTest, WithEditingLockedOnlySelectingIsOffered)
{
    DialogHarness harness;
    open(harness);
    EXPECT_TRUE(harness.property(u"profiles-locked"_s, "visible").toBool());
    // The trailing 0 is the row of the first profile, the only one at the start. The loop streams
    // the name so that a failure tells which control was visible.
    for (const QString &name : {u"profiles-create"_s, u"profiles-import"_s, u"profiles-export"_s,
                                u"profile-rename-0"_s, u"profile-delete-0"_s}) {
        EXPECT_FALSE(harness.property(name, "visible").toBool()) << name.toStdString();
    }
    // A copy holds the whole profile, so making one is a caregiver's too.
    EXPECT_TRUE(harness.usable(u"profiles-close"_s));
    harness.key(Qt::Key_Escape);
    EXPECT_TRUE(harness.waitClosed(u"profiles-dialog"_s));
}

TEST_F(ProfilesDialogTest, ABlankNameIsRefusedAndANewProfileBecomesTheActiveOne)
{
    // Creating is hidden while editing is locked, so the lock goes off before the dialog is
    // opened.
    viewModel().toggleEditLock();
    DialogHarness harness;
    open(harness);
    EXPECT_FALSE(harness.property(u"profiles-locked"_s, "visible").toBool());
    harness.click(u"profiles-create"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"profile-name-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"profile-name-dialog"_s, "title"), u"Crear perfil"_s);
    // Three spaces rather than nothing: a name of blanks only must count as no name. The dialog
    // has to stay open with its reason, so that the user can go on typing.
    harness.type(u"   "_s);
    harness.key(Qt::Key_Return);
    EXPECT_TRUE(harness.property(u"profile-name-refused"_s, "visible").toBool());
    EXPECT_EQ(text(harness, u"profile-name-refused"_s), u"Ingresá un nombre."_s);
    EXPECT_TRUE(harness.property(u"profile-name-dialog"_s, "opened").toBool());

    harness.type(u"Bea"_s);
    harness.click(u"profile-name-save"_s);
    // A new active profile replaces the session; the dialog of the old one closes.
    ASSERT_TRUE(harness.waitClosed(u"profiles-dialog"_s));
    // session() is read only after this wait, because the old session knows nothing of the new
    // profile being active. The expected size of 2 is the initial profile plus «Bea».
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(session()->profileName(), u"Bea"_s);
    EXPECT_EQ(session()->profiles().profiles().size(), 2);
}

TEST_F(ProfilesDialogTest, RemovingAProfileAsksFirstAndEnterOrAStrayTapKeepsIt)
{
    viewModel().toggleEditLock();
    DialogHarness harness;
    open(harness);
    QQuickItem *remove = harness.item(u"profile-delete-0"_s);
    ASSERT_NE(remove, nullptr);
    // The centre of the delete button in scene coordinates, taken before the click because the
    // same spot is tapped again once the confirmation covers the list.
    const QPoint pressed = remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint();
    harness.click(u"profile-delete-0"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"profile-delete-dialog"_s, "opened").toBool(); }));
    // With the focus on cancel, Enter keeps the profile.
    EXPECT_TRUE(harness.item(u"profile-delete-cancel"_s)->hasActiveFocus());
    QQuickItem *accept = harness.item(u"profile-delete-accept"_s);
    // The accept button must not lie under the first tap, or a double tap would both ask and
    // confirm.
    EXPECT_FALSE(accept->mapRectToScene(QRectF(QPointF(), accept->size())).contains(pressed));
    QTest::mouseClick(&harness.window(), Qt::LeftButton, Qt::NoModifier, pressed);
    // The stray tap may itself have closed the confirmation. Enter is sent only if it is still
    // open; otherwise the key would reach the profiles dialog underneath. Both ways must end with
    // one profile and the profiles dialog open.
    if (harness.property(u"profile-delete-dialog"_s, "opened").toBool()) {
        harness.key(Qt::Key_Return);
    }
    ASSERT_TRUE(harness.waitClosed(u"profile-delete-dialog"_s));
    EXPECT_EQ(session()->profiles().profiles().size(), 1);
    EXPECT_TRUE(harness.property(u"profiles-dialog"_s, "opened").toBool());
}

TEST_F(ProfilesDialogTest, AnExportedCopyImportsAsASecondProfileAfterConfirmation)
{
    viewModel().toggleEditLock();
    const QString path = m_scratch.filePath(u"Parlima-perfil.json"_s);
    {
        // The block ends the harness, whose QML points at the old session, before the test turns
        // to the new one.
        DialogHarness harness;
        open(harness);
        harness.click(u"profiles-export"_s);
        ASSERT_TRUE(
            waitUntil([&] { return harness.property(u"export-sections-dialog"_s, "opened").toBool(); }));
        // Queued before the click, so the answer is already there when the file dialog is asked
        // for.
        dialogs->answers.push_back(FileDialogChoice::chosen(path));
        harness.click(u"export-sections-choose"_s);
        ASSERT_TRUE(waitUntil([&] { return text(harness, u"profiles-status"_s) == u"Copia guardada."_s; }));
        EXPECT_TRUE(QFile::exists(path));
        ASSERT_TRUE(harness.waitClosed(u"export-sections-dialog"_s));

        // A file that is not a copy is refused with its reason, and nothing changes.
        const QString damaged = m_scratch.filePath(u"roto.json"_s);
        const QString newer = m_scratch.filePath(u"nueva.json"_s);
        const QString empty = m_scratch.filePath(u"vacia.json"_s);
        for (const auto &[file, content] :
             {std::pair{damaged, QByteArray("{\"format\": \"otra.cosa\"}")},
              std::pair{newer, QByteArray("{\"format\": \"parlima.profile\", \"version\": 9}")},
              std::pair{empty, QByteArray()}}) {
            // Declared inside the loop, so each file is closed and its bytes written out before an
            // import reads it.
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(content);
        }
        // Four refusals: a foreign format, the right format with version 9, an empty file, and a
        // folder in place of a file. The four messages all differ, so the wait in each round
        // cannot pass on the text left by the round before.
        const struct
        {
            QString path;
            QString error;
        } refused[] = {
            {damaged, u"Versión o formato desconocido."_s},
            {newer, u"La copia es de una versión más nueva de Parlima."_s},
            {empty, u"El archivo está vacío: no es una copia de Parlima."_s},
            {m_scratch.path(), u"Eso no es un archivo. Elegí una copia de Parlima."_s},
        };
        for (const auto &item : refused) {
            dialogs->answers.push_back(FileDialogChoice::chosen(item.path));
            harness.click(u"profiles-import"_s);
            ASSERT_TRUE(waitUntil([&] { return text(harness, u"profiles-error"_s) == item.error; }))
                << text(harness, u"profiles-error"_s).toStdString();
        }

        dialogs->answers.push_back(FileDialogChoice::chosen(path));
        harness.click(u"profiles-import"_s);
        ASSERT_TRUE(
            waitUntil([&] { return harness.property(u"profile-import-dialog"_s, "opened").toBool(); }));
        EXPECT_EQ(harness.property(u"profile-import-dialog"_s, "title"), u"Importar «Perfil principal»"_s);
        harness.click(u"profile-import-accept"_s);
        ASSERT_TRUE(harness.waitClosed(u"profiles-dialog"_s));
    }
    ASSERT_TRUE(waitUntilLoaded());
    // The copy carries the name of the profile that is still there, so the imported one gets a
    // number. The size of 2 also shows that none of the four refused files added a profile.
    EXPECT_EQ(session()->profileName(), u"Perfil principal (2)"_s);
    EXPECT_EQ(session()->profiles().profiles().size(), 2);
}

TEST_F(ProfilesDialogTest, AnExportedCopyCarriesTheAccessSettingsToTheImportedProfileWhenTicked)
{
    viewModel().toggleEditLock();
    // A switch user's set-up: two switches, slower, with an acceptance time.
    AccessSettingsViewModel &access = *session()->access();
    // The values have to differ from the defaults, or the two comparisons further down could not
    // tell carried settings from fresh ones. The 5 loops are also looked up in the exported text.
    ASSERT_TRUE(access.save(AccessSettingsFactory().of({{u"method"_s, 1},
                                                        {u"stepScanning"_s, true},
                                                        {u"loops"_s, 5},
                                                        {u"acceptanceMilliseconds"_s, 300},
                                                        {u"dwellMilliseconds"_s, 2000}})));
    // A copy by value: the access reference belongs to a session that the import replaces.
    const AccessSettings setUp = access.settings();
    const QString with = m_scratch.filePath(u"con-acceso.json"_s);
    const QString without = m_scratch.filePath(u"sin-acceso.json"_s);
    const QString damaged = m_scratch.filePath(u"acceso-roto.json"_s);
    {
        DialogHarness harness;
        open(harness);
        for (const QString &path : {with, without}) {
            harness.click(u"profiles-export"_s);
            ASSERT_TRUE(
                waitUntil([&] { return harness.property(u"export-sections-dialog"_s, "opened").toBool(); }));
            // Checked in both rounds: unticking is done only in the second, and the box must start
            // ticked each time.
            EXPECT_TRUE(harness.property(u"export-section-access"_s, "checked").toBool());
            if (path == without) {
                harness.click(u"export-section-access"_s);
            }
            dialogs->answers.push_back(FileDialogChoice::chosen(path));
            harness.click(u"export-sections-choose"_s);
            ASSERT_TRUE(harness.waitClosed(u"export-sections-dialog"_s));
            ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
        }

        // A damaged access section is refused with its reason; nothing is imported.
        QFile source(with);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        // replace() changes nothing when the text is not found, so this makes sure that the file
        // really gets damaged. It depends on the export writing one space after the colon.
        ASSERT_TRUE(bytes.contains("\"loops\": 5"));
        // The result is still well-formed JSON; only the type of one field is wrong, a string
        // where a number belongs.
        bytes.replace("\"loops\": 5", "\"loops\": \"cinco\"");
        QFile broken(damaged);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(bytes);
        // Closed by hand because the object lives on to the end of the block, while the import
        // below needs the bytes on disk.
        broken.close();
        dialogs->answers.push_back(FileDialogChoice::chosen(damaged));
        harness.click(u"profiles-import"_s);
        ASSERT_TRUE(waitUntil([&] {
            return text(harness, u"profiles-error"_s) ==
                   u"La configuración de acceso contiene campos inválidos."_s;
        })) << text(harness, u"profiles-error"_s).toStdString();
        EXPECT_EQ(session()->profiles().profiles().size(), 1);

        dialogs->answers.push_back(FileDialogChoice::chosen(with));
        harness.click(u"profiles-import"_s);
        ASSERT_TRUE(
            waitUntil([&] { return harness.property(u"profile-import-dialog"_s, "opened").toBool(); }));
        harness.click(u"profile-import-accept"_s);
        ASSERT_TRUE(harness.waitClosed(u"profiles-dialog"_s));
    }
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(session()->profileName(), u"Perfil principal (2)"_s);
    // session() is now the imported profile's, so this compares its settings with those saved in
    // the first one.
    EXPECT_EQ(session()->access()->settings(), setUp);

    // Without the group, the imported profile starts with the default access settings.
    viewModel().toggleEditLock();
    {
        DialogHarness harness;
        open(harness);
        dialogs->answers.push_back(FileDialogChoice::chosen(without));
        harness.click(u"profiles-import"_s);
        ASSERT_TRUE(
            waitUntil([&] { return harness.property(u"profile-import-dialog"_s, "opened").toBool(); }));
        harness.click(u"profile-import-accept"_s);
        ASSERT_TRUE(harness.waitClosed(u"profiles-dialog"_s));
    }
    ASSERT_TRUE(waitUntilLoaded());
    // «Perfil principal» and «Perfil principal (2)» are both taken, so the next free number is 3.
    EXPECT_EQ(session()->profileName(), u"Perfil principal (3)"_s);
    // The profile active during this import had the changed settings, so defaults here show that
    // they are not inherited from it either.
    EXPECT_EQ(session()->access()->settings(), AccessSettings());
}

} // namespace
