// SPDX-License-Identifier: GPL-3.0-or-later
// The whole application over the host's real vault on a desktop where no Secret Service answers
// (CTest runs this file without a session bus): the person protects the profiles with a passphrase,
// typed with real keys; every later start asks for it again, refuses a wrong one and opens what was
// saved with the right one; a copy of the files opens nowhere without it.
#include "app/core/localization/passphrase_strings.h"
#include "app/main/parlima_application.h"
#include "app/main/parlima_bootstrap.h"
#include "app/main/profile_session.h"
#include "channels/binary_messenger.h"
#include "channels/method_channel.h"
#include "channels/platform_exception.h"
#include "channels/snapshot_vault_channel.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_driver.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;
using parlima::testing::ScreenDriver;
using parlima::testing::waitUntil;
using parlima::testing::WarningCatcher;

namespace {

const QString passphrase = u"mate con facturas"_s;

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** "ok", or the error code the vault answered @p method with. */
QCoro::Task<QString> outcomeOf(MethodChannel &channel, QString method, EncodableMap arguments)
{
    try {
        auto call = channel.invokeMethod(std::move(method), EncodableValue(std::move(arguments)));
        co_await std::move(call);
    } catch (const PlatformException &error) {
        co_return error.code();
    }
    co_return u"ok"_s;
}

class StoragePassphraseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Run on purpose where no keyring can answer: a keyring here would make this test prove nothing.
        ASSERT_FALSE(parlima::testing::keyringAnswers())
            << "a Secret Service answers; this test runs without a session bus (see tests/CMakeLists.txt)";
    }

    void TearDown() override
    {
        stop();
        EXPECT_TRUE(WarningCatcher::caught().isEmpty()) << WarningCatcher::caught().join(u'\n').toStdString();
    }

    [[nodiscard]] QString vaultFolder() const { return m_scratch.filePath(u"vault"_s); }

    /** Starts the host's vault and the application over the scratch folder, as a fresh run does. */
    void start()
    {
        m_vault = std::make_unique<SnapshotVaultHandler>(m_messenger->hostSide(), vaultFolder(),
                                                         parlima::testing::freshKeyringEntry());
        m_view = std::make_unique<QQuickView>();
        m_application = ParlimaApplication::start(*m_view, m_messenger->appSide(),
                                                  AppEnvironment{QStringLiteral(PARLIMA_BUILD_DATA_DIR), {}});
        ASSERT_NE(m_application, nullptr);
        m_view->resize(900, 700);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        ASSERT_TRUE(waitUntil([this]() {
            return bootstrap().session() && !bootstrap().session()->communicationViewModel()->loading();
        }));
        m_screen = std::make_unique<ScreenDriver>(*m_view);
    }

    /** Closes the window, the application and the vault, as quitting does. */
    void stop()
    {
        m_screen.reset();
        if (m_application) {
            // The session shown last finishes its first load: nothing of it may outlive the vault.
            waitUntil([this]() {
                return !bootstrap().session() || !bootstrap().session()->communicationViewModel()->loading();
            });
            m_application->close();
            const std::shared_ptr<ProfileSession> last = m_application->bootstrap().session();
            m_application.reset();
            if (last) {
                waitUntil([&last]() { return !last->barrier()->exclusiveActive(); });
            }
        }
        // What the closed application still had queued runs now, while the messenger is there.
        QTest::qWait(200);
        m_view.reset();
        m_vault.reset();
    }

    [[nodiscard]] ParlimaBootstrap &bootstrap() const { return m_application->bootstrap(); }
    [[nodiscard]] ScreenDriver &screen() const { return *m_screen; }

    [[nodiscard]] QString textOf(const QString &name) const
    {
        QQuickItem *item = m_screen->item(name);
        return item ? item->property("text").toString() : u"(none)"_s;
    }

    /** Empties the field @p name with the keyboard and types @p text into it. */
    void typeInto(const QString &name, const QString &text)
    {
        ASSERT_TRUE(screen().click(name));
        screen().key(Qt::Key_A, Qt::ControlModifier);
        screen().key(Qt::Key_Backspace);
        screen().type(text);
    }

    [[nodiscard]] QStringList savedPhrases() const
    {
        const std::shared_ptr<const ProfileLibrary> library =
            runTask(bootstrap().session()->libraryStore()->load());
        QStringList texts;
        for (const SavedPhrase &phrase : library->phrases()) {
            texts.append(phrase.text());
        }
        return texts;
    }

    QTemporaryDir m_scratch;
    WarningCatcher warnings;
    std::unique_ptr<InProcessMessenger> m_messenger = std::make_unique<InProcessMessenger>();
    std::unique_ptr<SnapshotVaultHandler> m_vault;
    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<ParlimaApplication> m_application;
    std::unique_ptr<ScreenDriver> m_screen;
};

TEST_F(StoragePassphraseTest, AProtectedStoreAsksAtEveryStartRefusesAWrongPhraseAndOpensWhatWasSaved)
{
    start();
    const PassphraseStrings texts;
    // Without a keyring nothing is saved, and the banner offers the passphrase instead.
    EXPECT_FALSE(bootstrap().storageAvailable());
    EXPECT_EQ(textOf(u"storage-banner-text"_s),
              u"No se guarda nada: no hay un llavero del sistema que proteja los perfiles."_s);
    const QImage before = m_view->grabWindow();
    ASSERT_TRUE(screen().click(u"storage-passphrase"_s));
    ASSERT_TRUE(waitUntil([&]() { return screen().item(u"storage-passphrase-repeat"_s) != nullptr; }));
    // Before choosing one, the person is told that a forgotten passphrase cannot be recovered, on screen.
    EXPECT_EQ(textOf(u"storage-passphrase-no-recovery"_s), texts.noRecovery());
    QQuickItem *warning = screen().item(u"storage-passphrase-no-recovery"_s);
    ASSERT_TRUE(waitUntil([&]() {
        return warning->opacity() == 1.0 && screen().item(u"storage-passphrase-dialog"_s)->opacity() == 1.0;
    }));
    const QImage shown = m_view->grabWindow();
    const QRect area = warning->mapRectToScene(QRectF(0, 0, warning->width(), warning->height())).toRect();
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            inked +=
                shown.pixelColor(x, y) != before.pixelColor(x, y) && shown.pixelColor(x, y).lightness() < 100;
        }
    }
    EXPECT_GT(inked, 200) << "the warning is not drawn in dark text where it stands";

    const struct
    {
        QString first;
        QString repeated;
        QString refusal;
    } refused[] = {
        {u"corta"_s, u"corta"_s, texts.tooShort()},
        {passphrase, u"mate con factura"_s, texts.differ()},
    };
    for (const auto &attempt : refused) {
        typeInto(u"storage-passphrase-field"_s, attempt.first);
        typeInto(u"storage-passphrase-repeat"_s, attempt.repeated);
        screen().key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&]() { return textOf(u"storage-passphrase-message"_s) == attempt.refusal; }))
            << textOf(u"storage-passphrase-message"_s).toStdString();
        EXPECT_FALSE(QFile::exists(QDir(vaultFolder()).filePath(u"profiles-v1.passphrase"_s)));
    }
    typeInto(u"storage-passphrase-field"_s, passphrase);
    typeInto(u"storage-passphrase-repeat"_s, passphrase);
    ASSERT_TRUE(screen().click(u"storage-passphrase-accept"_s));
    ASSERT_TRUE(waitUntil([&]() { return bootstrap().storageAvailable(); }, std::chrono::seconds(30)));
    ASSERT_TRUE(waitUntil([&]() { return screen().item(u"storage-banner"_s) == nullptr; }));

    // Now a phrase is saved as anywhere else.
    ASSERT_TRUE(screen().click(u"quick-symbol_yes"_s));
    ASSERT_TRUE(screen().click(u"review-message"_s));
    ASSERT_TRUE(waitUntil([&]() {
        QQuickItem *save = screen().item(u"save-reviewed-message"_s);
        return save != nullptr && save->isEnabled();
    }));
    ASSERT_TRUE(screen().click(u"save-reviewed-message"_s));
    ASSERT_TRUE(waitUntil([&]() { return savedPhrases().size() == 1; }));
    const QString saved = savedPhrases().constFirst();

    // The next start asks for the passphrase at once; a wrong one is refused and may be typed again.
    stop();
    start();
    EXPECT_FALSE(bootstrap().storageAvailable());
    ASSERT_TRUE(waitUntil([&]() { return screen().item(u"storage-passphrase-field"_s) != nullptr; }));
    EXPECT_EQ(screen().item(u"storage-passphrase-repeat"_s), nullptr);
    EXPECT_EQ(textOf(u"storage-banner-text"_s),
              u"No se guarda nada hasta que escribas la frase de paso que protege los perfiles."_s);
    ASSERT_TRUE(waitUntil([&]() {
        return screen().focused() != nullptr &&
               screen().focused()->objectName() == u"storage-passphrase-field"_s;
    }));
    screen().type(u"mate con medialunas"_s);
    screen().key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&]() { return textOf(u"storage-passphrase-message"_s) == texts.wrong(); },
                          std::chrono::seconds(30)));
    EXPECT_FALSE(bootstrap().storageAvailable());
    // The field is emptied after each try and keeps the focus for the next.
    EXPECT_EQ(textOf(u"storage-passphrase-field"_s), QString());
    screen().type(passphrase);
    screen().key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&]() { return bootstrap().storageAvailable(); }, std::chrono::seconds(30)));
    EXPECT_EQ(savedPhrases(), QStringList{saved});

    // Neither the passphrase nor the saved phrase is written anywhere in the clear.
    stop();
    const QDir folder(vaultFolder());
    for (const QString &name : folder.entryList(QDir::Files)) {
        const QByteArray bytes = contentsOf(folder.filePath(name));
        EXPECT_FALSE(bytes.contains(passphrase.toUtf8())) << name.toStdString();
        EXPECT_FALSE(bytes.contains(saved.toUtf8())) << name.toStdString();
    }
}

TEST_F(StoragePassphraseTest, ACopyOfTheFilesOpensOnlyWithThePassphrase)
{
    start();
    ASSERT_TRUE(screen().click(u"storage-passphrase"_s));
    typeInto(u"storage-passphrase-field"_s, passphrase);
    typeInto(u"storage-passphrase-repeat"_s, passphrase);
    screen().key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&]() { return bootstrap().storageAvailable(); }, std::chrono::seconds(30)));
    CommunicationViewModel &home = *bootstrap().session()->communicationViewModel();
    // Unlocked as a caregiver does (no PIN is set), once the lock has read that.
    ASSERT_TRUE(waitUntil([&]() { return !home.editLock()->pinRequired(); }));
    if (home.editingLocked()) {
        home.toggleEditLock();
    }
    ASSERT_FALSE(home.editingLocked());
    runTask(bootstrap().session()->saveProfiles(bootstrap().session()->profiles().create(u"Beto"_s)));
    ASSERT_TRUE(waitUntil([&]() { return !bootstrap().session()->communicationViewModel()->loading(); }));
    stop();

    // The store and its wrapped key, copied elsewhere (a backup, another computer).
    const QString copy = m_scratch.filePath(u"copy"_s);
    ASSERT_TRUE(QDir().mkpath(copy));
    for (const QString &name : {u"profiles-v1.dpapi"_s, u"profiles-v1.passphrase"_s}) {
        ASSERT_TRUE(QFile::copy(QDir(vaultFolder()).filePath(name), QDir(copy).filePath(name)));
    }
    InProcessMessenger messenger;
    SnapshotVaultHandler vault(messenger.hostSide(), copy, parlima::testing::freshKeyringEntry());
    MethodChannel channel(messenger.appSide(), channels::vault::name.toString());
    const auto call = [&](QStringView method, EncodableMap arguments) {
        return runTask(outcomeOf(channel, method.toString(), std::move(arguments)));
    };
    const EncodableMap directory{
        {EncodableValue(channels::vault::key::id), EncodableValue(channels::vault::directoryId.toString())}};
    EXPECT_EQ(call(channels::vault::method::read, directory), u"snapshot_unavailable"_s);
    const auto withPassphrase = [](const QString &text) {
        return EncodableMap{{EncodableValue(channels::vault::key::passphrase), EncodableValue(text)}};
    };
    EXPECT_EQ(call(channels::vault::method::unlockWithPassphrase, withPassphrase(u"Mate con facturas"_s)),
              u"snapshot_passphrase"_s);
    EXPECT_EQ(call(channels::vault::method::read, directory), u"snapshot_unavailable"_s);
    EXPECT_EQ(call(channels::vault::method::unlockWithPassphrase, withPassphrase(passphrase)), u"ok"_s);
    EXPECT_EQ(call(channels::vault::method::read, directory), u"ok"_s);
}

} // namespace
