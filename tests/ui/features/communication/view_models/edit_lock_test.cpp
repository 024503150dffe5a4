// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/features/communication/view_models/edit_lock.h"

#include "app/core/errors/app_errors.h"
#include "app/data/repositories/secure_edit_pin_repository.h"
#include "app/data/services/preferences_store.h"
#include "app/data/services/secure_key_value_store.h"
#include "tests/support/error_message.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/run_task.h"
#include "tests/support/wait_until.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::messageOf;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

const QString lockedText =
    u"La edición está bloqueada. Para cambiar esto, elegí «Desbloquear edición» en el Menú."_s;

/** The real keyring under a service of this test alone, and a preferences file of its own. */
class EditLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!parlima::testing::keyringAnswers()) {
            GTEST_SKIP() << parlima::testing::noKeyring;
        }
        preferences = std::make_shared<PreferencesStore>(scratch.filePath(u"preferences.json"_s));
    }

    void TearDown() override
    {
        if (preferences) {
            runTask(secrets.remove(SecureEditPinRepository::secretKey()));
        }
    }

    /** A lock as a new session makes it, sharing the tries with every other one made here. */
    std::shared_ptr<EditLock> session()
    {
        auto lock = EditLock::create(std::make_shared<SecureEditPinRepository>(preferences, secrets),
                                     attempts, [this]() { return now; });
        // The PIN's state is read at once, in the background.
        EXPECT_TRUE(waitUntil([&lock]() { return lock->pinRequired() == lock->hasPin(); }));
        return lock;
    }

    QTemporaryDir scratch;
    const SecureKeyValueStore secrets{u"Parlima tests "_s + QUuid::createUuid().toString(QUuid::Id128)};
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<EditLock::UnlockAttempts> attempts = std::make_shared<EditLock::UnlockAttempts>();
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
};

TEST_F(EditLockTest, WithoutAPinTheConfirmationUnlocksAndOnlyAnUnlockedCaregiverSetsOne)
{
    const auto lock = session();
    EXPECT_TRUE(lock->locked());
    EXPECT_FALSE(lock->pinRequired());
    EXPECT_EQ(messageOf<StateError>([&]() { lock->ensureUnlocked(); }), lockedText);
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(lock->setPin(u"1234"_s)); }), lockedText);
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(lock->removePin()); }), lockedText);

    ASSERT_TRUE(runTask(lock->unlock()));
    EXPECT_NO_THROW(lock->ensureUnlocked());

    // Four to eight digits 0–9 and nothing else; a refused PIN stores nothing.
    for (const QString &pin : {u""_s, u"123"_s, u"123456789"_s, u"12a4"_s, u" 1234"_s, u"1234 "_s,
                               u"١٢٣٤"_s /* Arabic-Indic digits */, u"１２３４"_s /* full width */}) {
        EXPECT_EQ(messageOf<ArgumentError>([&]() { runTask(lock->setPin(pin)); }),
                  u"El PIN tiene que tener de 4 a 8 números."_s)
            << pin.toStdString();
    }
    EXPECT_EQ(runTask(secrets.read(SecureEditPinRepository::secretKey())), std::nullopt);
    EXPECT_FALSE(lock->hasPin());
}

TEST_F(EditLockTest, APinIsKeptAsASaltedHashAndThreeWrongTriesMakeTheNextWait)
{
    const auto first = session();
    ASSERT_TRUE(runTask(first->unlock()));
    ASSERT_TRUE(runTask(first->setPin(u"482913"_s)));
    const std::optional<QString> stored = runTask(secrets.read(SecureEditPinRepository::secretKey()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->startsWith(u"$argon2id$"_s)) << stored->toStdString();
    EXPECT_FALSE(stored->contains(u"482913"_s));
    // Salted: the same PIN set again is another hash.
    ASSERT_TRUE(runTask(first->setPin(u"482913"_s)));
    EXPECT_NE(runTask(secrets.read(SecureEditPinRepository::secretKey())), stored);

    // Locked again, the confirmation alone no longer unlocks, here or in the next session.
    first->lock();
    EXPECT_FALSE(runTask(first->unlock()));
    EXPECT_EQ(first->message(), u"Para desbloquear hace falta el PIN de edición."_s);
    const auto lock = session();
    EXPECT_TRUE(lock->pinRequired());
    EXPECT_FALSE(lock->unlockWithoutPinNow());
    EXPECT_FALSE(runTask(lock->unlock()));
    EXPECT_TRUE(lock->locked());

    EXPECT_FALSE(runTask(lock->unlockWithPin(u"000000"_s)));
    EXPECT_EQ(lock->message(), u"El PIN no es correcto."_s);
    EXPECT_FALSE(runTask(lock->unlockWithPin(u"48291"_s)));
    EXPECT_EQ(lock->waitSeconds(), 0);
    EXPECT_FALSE(runTask(lock->unlockWithPin(u"4829130"_s)));
    EXPECT_EQ(lock->message(), u"Demasiados intentos. Esperá 30 segundos y probá de nuevo."_s);
    EXPECT_EQ(lock->waitSeconds(), 30);

    // While waiting even the right PIN is refused, in this session and in the next one.
    EXPECT_FALSE(runTask(lock->unlockWithPin(u"482913"_s)));
    now += std::chrono::seconds(20);
    const auto next = session();
    EXPECT_FALSE(runTask(next->unlockWithPin(u"482913"_s)));
    EXPECT_EQ(next->message(), u"Demasiados intentos. Esperá 10 segundos y probá de nuevo."_s);
    EXPECT_TRUE(next->locked());

    now += std::chrono::seconds(10);
    EXPECT_EQ(next->waitSeconds(), 0);
    ASSERT_TRUE(runTask(next->unlockWithPin(u"482913"_s)));
    EXPECT_FALSE(next->locked());
    EXPECT_EQ(next->message(), QString());
    EXPECT_FALSE(lock->locked() == next->locked()) << "each session has its own lock";

    // The count starts again after the right PIN: one wrong try does not wait.
    next->lock();
    EXPECT_FALSE(runTask(next->unlockWithPin(u"111111"_s)));
    EXPECT_EQ(next->waitSeconds(), 0);

    // Removed, unlocking is the confirmation again.
    ASSERT_TRUE(runTask(next->unlockWithPin(u"482913"_s)));
    ASSERT_TRUE(runTask(next->removePin()));
    EXPECT_EQ(runTask(secrets.read(SecureEditPinRepository::secretKey())), std::nullopt);
    next->lock();
    EXPECT_TRUE(runTask(next->unlock()));
}

/** A keyring that does not answer (a locked or absent Secret Service). */
class UnreachablePins final : public EditPinRepository
{
public:
    QCoro::Task<std::optional<QString>> read() const override
    {
        throw StateError(u"El llavero no responde."_s);
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString) const override { co_return; }
    QCoro::Task<> remove() const override { co_return; }
};

TEST(EditLockUnreachable, APinThatCannotBeCheckedKeepsEditingLocked)
{
    const auto lock = EditLock::create(std::make_shared<UnreachablePins>());
    ASSERT_TRUE(waitUntil([&lock]() { return lock->pinRequired(); }));
    EXPECT_FALSE(runTask(lock->unlock()));
    EXPECT_FALSE(runTask(lock->unlockWithPin(u"1234"_s)));
    EXPECT_TRUE(lock->locked());
    EXPECT_EQ(lock->message(), u"No se pudo comprobar el PIN. Probá de nuevo en un momento."_s);
}

TEST_F(EditLockTest, APinIsMarkedInThePreferencesSoAKeyringThatFailsLaterStillAsksForIt)
{
    // Without the mark a failing keyring means no PIN was set here; with it, the PIN must be checked.
    const SecureEditPinRepository unmarked(preferences, secrets);
    EXPECT_EQ(runTask(unmarked.read()), std::nullopt);
    const auto lock = session();
    ASSERT_TRUE(runTask(lock->unlock()));
    ASSERT_TRUE(runTask(lock->setPin(u"2468"_s)));
    const auto mark = preferences->value(SecureEditPinRepository::markKey());
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(std::get<bool>(*mark), true);
    ASSERT_TRUE(runTask(lock->removePin()));
    EXPECT_FALSE(preferences->contains(SecureEditPinRepository::markKey()));
}

TEST_F(EditLockTest, WithoutTheMarkNoPinIsKnownAtOnceAndADamagedPreferencesFileAsksTheKeyring)
{
    // A hash in the keyring that the mark does not speak for: no PIN was set through this lock. The
    // lock knows it before any answer could come, so the board never waits for the keyring.
    runTask(secrets.write(SecureEditPinRepository::secretKey(), u"$argon2id$v=19$m=65536,t=2,p=1$stale"_s));
    const auto unmarked = EditLock::create(std::make_shared<SecureEditPinRepository>(preferences, secrets));
    EXPECT_FALSE(unmarked->pinRequired());
    EXPECT_TRUE(unmarked->unlockWithoutPinNow());

    // Set with the mark, the PIN is asked for from the start, while the keyring is still being read.
    ASSERT_TRUE(runTask(unmarked->setPin(u"2468"_s)));
    const auto marked = EditLock::create(std::make_shared<SecureEditPinRepository>(preferences, secrets));
    EXPECT_TRUE(marked->pinRequired());
    EXPECT_FALSE(marked->unlockWithoutPinNow());
    ASSERT_TRUE(waitUntil([&marked]() { return marked->hasPin(); }));

    // A preferences file found damaged is set aside with the mark in it: the keyring still has the
    // PIN, and it is asked for.
    QFile damaged(scratch.filePath(u"preferences.json"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{\"editLock.pinSet\": tr");
    damaged.close();
    const auto reopened = std::make_shared<PreferencesStore>(scratch.filePath(u"preferences.json"_s));
    ASSERT_FALSE(reopened->setAsidePath().isEmpty());
    ASSERT_FALSE(reopened->contains(SecureEditPinRepository::markKey()));
    const auto afterDamage = EditLock::create(std::make_shared<SecureEditPinRepository>(reopened, secrets));
    EXPECT_TRUE(afterDamage->pinRequired());
    ASSERT_TRUE(waitUntil([&afterDamage]() { return afterDamage->hasPin(); }));
    EXPECT_FALSE(runTask(afterDamage->unlock()));
    EXPECT_TRUE(runTask(afterDamage->unlockWithPin(u"2468"_s)));
}

} // namespace
