// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "tests/support/gate.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::drainEvents;
using parlima::testing::Gate;
using parlima::testing::runTask;

namespace {

/** An action that logs its start, waits at @p gate, logs its end and returns @p value (or fails). */
QCoro::Task<int> step(std::shared_ptr<QStringList> log, QString name, Gate gate, int value, bool fails)
{
    log->append(name + u" starts"_s);
    // Suspends here until the test opens the gate, which lets the test decide the order in which
    // actions end.
    co_await gate;
    log->append(name + u" ends"_s);
    if (fails) {
        throw StateError(name + u" failed"_s);
    }
    co_return value;
}

// Returns a callable that has not started anything, so the log shows when the barrier calls it.
// The arguments are passed to step by value, and the coroutine therefore keeps its own copies
// after the callable is gone.
std::function<QCoro::Task<int>()> action(std::shared_ptr<QStringList> log, QString name, Gate gate,
                                         int value = 0, bool fails = false)
{
    return [log, name, gate, value, fails]() { return step(log, name, gate, value, fails); };
}

// Serves both for refusals by the barrier and for failures of the action, as both are StateError.
// Other exceptions pass through and fail the test.
QString busyMessageOf(QCoro::Task<int> task)
{
    try {
        (void)runTask(std::move(task));
    } catch (const StateError &error) {
        return error.message();
    }
    return u"(no error)"_s;
}

TEST(DataMutationBarrier, ExclusiveWaitsForRunningWritesAndRefusesNewOnes)
{
    DataMutationBarrier barrier;
    auto log = std::make_shared<QStringList>();
    Gate writeGate;
    Gate failingGate;
    Gate eraseGate;
    auto write = barrier.write<int>(action(log, u"write"_s, writeGate, 7));
    auto failing = barrier.write<int>(action(log, u"failing write"_s, failingGate, 0, true));
    // The barrier counts as active from this call on, although the erase itself still waits for
    // the two writes.
    auto erase = barrier.exclusive<int>(action(log, u"erase"_s, eraseGate, 9));
    EXPECT_TRUE(barrier.exclusiveActive());
    EXPECT_EQ(barrier.generation(), 1);

    // Refused at once, without starting the action.
    EXPECT_EQ(busyMessageOf(barrier.write<int>(action(log, u"late write"_s, Gate()))),
              u"Borrado en curso."_s);
    EXPECT_EQ(busyMessageOf(barrier.exclusive<int>(action(log, u"second erase"_s, Gate()))),
              u"Borrado en curso."_s);

    writeGate.open();
    // Lets resumed coroutines run. One write is still held at its gate, so the erase must not have
    // started.
    drainEvents();
    EXPECT_FALSE(log->contains(u"erase starts"_s)) << "the erase started before every earlier write ended";
    failingGate.open();
    EXPECT_EQ(runTask(std::move(write)), 7);
    // A failed write counts as ended. Its error reaches its own caller and does not stop the
    // erase.
    EXPECT_EQ(busyMessageOf(std::move(failing)), u"failing write failed"_s);
    drainEvents();
    ASSERT_TRUE(eraseGate.hasWaiters());
    eraseGate.open();
    EXPECT_EQ(runTask(std::move(erase)), 9);
    // The refused actions do not appear, which shows that they were never started.
    EXPECT_EQ(*log, (QStringList{u"write starts"_s, u"failing write starts"_s, u"write ends"_s,
                                 u"failing write ends"_s, u"erase starts"_s, u"erase ends"_s}));
    EXPECT_FALSE(barrier.exclusiveActive());
}

TEST(DataMutationBarrier, AFailedExclusiveOperationStillReleasesTheBarrier)
{
    DataMutationBarrier barrier;
    auto log = std::make_shared<QStringList>();
    Gate open;
    // The gate is opened beforehand, so these actions run through without waiting.
    open.open();
    EXPECT_EQ(busyMessageOf(barrier.exclusive<int>(action(log, u"erase"_s, open, 0, true))),
              u"erase failed"_s);
    EXPECT_FALSE(barrier.exclusiveActive());
    EXPECT_EQ(runTask(barrier.exclusive<int>(action(log, u"export"_s, open, 3))), 3);
    // The failed operation counted too: one erase and one export make 2.
    EXPECT_EQ(barrier.generation(), 2);
    // Writes go through again, and one that starts now is not held by anything.
    EXPECT_EQ(runTask(barrier.write<int>(action(log, u"write"_s, open, 5))), 5);
}

} // namespace
