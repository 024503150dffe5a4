// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main/parlima_bootstrap.h"
#include "tests/support/run_task.h"
#include "tests/support/vault_test_fixture.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

/** A directory store whose loads finish when the test says so. */
class ManualDirectoryStore : public LocalProfilesRepository
{
public:
    // Shared between one waiting load() and the test. Set the result or the fail flag before
    // released: a released load that does not fail dereferences result, which must then hold a
    // value.
    struct Pending
    {
        std::optional<LocalProfiles> result;
        bool fail = false;
        bool released = false;
    };

    QCoro::Task<LocalProfiles> load() override
    {
        // The entry is queued before the first suspension, so the test can find it as soon as
        // loadProfiles() has been called. The coroutine keeps its own shared_ptr, which stays
        // valid when later loads make the vector grow.
        auto pending = std::make_shared<Pending>();
        m_pending.push_back(pending);
        while (!pending->released) {
            // Polls every millisecond; awaiting the timer returns control to the event loop, so
            // several loads can wait side by side and be released in any order.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(1);
            co_await timer;
        }
        if (pending->fail) {
            throw std::runtime_error("store unreadable");
        }
        co_return *pending->result;
    }
    QCoro::Task<> save(LocalProfiles, std::optional<QString>) override { co_return; }
    QCoro::Task<> restore(LocalProfiles, std::map<QString, QString>) override { co_return; }

    // Indexed by the order of the load() calls: the first call is entry 0, whichever finishes
    // first.
    std::vector<std::shared_ptr<Pending>> m_pending;
};

} // namespace

class ParlimaBootstrapWithVault : public parlima::testing::VaultTestFixture
{
protected:
    std::shared_ptr<ParlimaBootstrap> bootstrap()
    {
        // The empty callback stands where the last test passes its counter of picture cache
        // clears.
        return ParlimaBootstrap::create(
            BootstrapServices::forHost(m_messenger.appSide(), m_scratch.filePath(u"data"_s), m_preferences),
            []() {});
    }
};

TEST_F(ParlimaBootstrapWithVault, FirstStartLoadsTheInitialDirectoryFromTheStore)
{
    const auto subject = bootstrap();
    EXPECT_FALSE(subject->loaded());
    runTask(subject->loadProfiles());
    ASSERT_TRUE(subject->loaded());
    EXPECT_TRUE(subject->storageAvailable());
    EXPECT_EQ(subject->activeProfileId(), LocalProfiles::initial().activeId());
}

TEST_F(ParlimaBootstrapWithVault, AnUnreadableStoreGivesTheFallbackProfileWithStorageOff)
{
    QFile store(m_scratch.filePath(u"vault/profiles-v1.dpapi"_s));
    // Opening a file for writing does not create its folder, so the folder has to exist before
    // open().
    ASSERT_TRUE(QDir().mkpath(m_scratch.filePath(u"vault"_s)));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("not a sealed store");
    store.close();

    const auto subject = bootstrap();
    runTask(subject->loadProfiles());
    ASSERT_TRUE(subject->loaded());
    EXPECT_FALSE(subject->storageAvailable());
    ASSERT_EQ(subject->profiles()->profiles().size(), 1);
    EXPECT_EQ(subject->profiles()->active().name(), u"Tablero básico"_s);
    EXPECT_TRUE(LocalProfile::isValidId(subject->activeProfileId()));
    EXPECT_NE(subject->activeProfileId(), u"primary"_s);
}

TEST(ParlimaBootstrap, AppliesOverlappingLoadsInCompletionOrderAndDropsLateOnes)
{
    auto store = std::make_shared<ManualDirectoryStore>();
    int clears = 0;
    // The directory store is the one real service here; the other two are null, so the test stays
    // with loads and directory changes.
    const auto subject =
        ParlimaBootstrap::create(BootstrapServices{store, nullptr, nullptr}, [&clears]() { ++clears; });
    QSignalSpy changed(subject.get(), &ParlimaBootstrap::changed);

    // Neither task is awaited yet: both are parked in the store, which the size check of 2
    // confirms. Releasing entry 1 first makes the second call finish before the first.
    auto first = subject->loadProfiles();
    auto second = subject->loadProfiles();
    ASSERT_EQ(store->m_pending.size(), 2u);
    const LocalProfiles one = LocalProfiles::initial().create(u"Ana"_s);
    store->m_pending[1]->result = one;
    store->m_pending[1]->released = true;
    runTask(std::move(second));
    EXPECT_EQ(subject->activeProfileId(), one.activeId());
    // The slower load fails afterwards: its fallback is applied last, as it completed last.
    store->m_pending[0]->fail = true;
    store->m_pending[0]->released = true;
    runTask(std::move(first));
    EXPECT_FALSE(subject->storageAvailable());
    EXPECT_EQ(subject->profiles()->active().name(), u"Tablero básico"_s);
    // One signal for each applied load: Ana's directory, then the fallback.
    EXPECT_EQ(changed.count(), 2);

    // Switching the active profile clears the picture cache; renaming it does not.
    const LocalProfiles two = LocalProfiles::initial().create(u"Beto"_s);
    // The new directory's active profile differs from the fallback, hence a clear. The total of 1
    // covers the whole test so far, both loads included. The rename below keeps the active id, so
    // the total stays at 1.
    subject->onDirectoryChanged(two);
    EXPECT_EQ(clears, 1);
    subject->onDirectoryChanged(two.rename(two.activeId(), u"Roberto"_s));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(subject->profiles()->active().name(), u"Roberto"_s);

    // After dispose, a load that finishes changes nothing.
    auto late = subject->loadProfiles();
    // The load was started before dispose and is released after it. It would bring in "Ana", so a
    // name still reading "Roberto" shows that its result was dropped.
    subject->dispose();
    store->m_pending[2]->result = one;
    store->m_pending[2]->released = true;
    runTask(std::move(late));
    EXPECT_EQ(subject->profiles()->active().name(), u"Roberto"_s);
}
