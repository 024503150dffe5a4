// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/async/background.h"
#include "app/core/async/serial_queue.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Exercises a serial queue of coroutine tasks and the helper that moves work to another thread,
// driving both to completion with runTask. The queue test starts three timed jobs together, and
// each writes a start and an end mark to one shared Journal, so the order of the marks shows
// whether two jobs overlapped. The background test compares thread pointers and checks that an
// exception keeps its type on the way back.
struct Journal
{
    QStringList events;
};

// The journal must outlive the coroutine, while name is taken by value so that it survives the
// suspension at the timer. The result is the length of name, so "a" gives 1 and "ccc" gives 3.
QCoro::Task<int> step(Journal *journal, QString name, std::chrono::milliseconds delay, bool fail)
{
    journal->events << name + QStringLiteral(" start");
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    journal->events << name + QStringLiteral(" end");
    if (fail) {
        throw std::runtime_error("failed on purpose");
    }
    co_return int(name.size());
}

QCoro::Task<QList<int>> runThree(SerialQueue *queue, Journal *journal)
{
    // Started together; the slow first one must still finish before the second starts.
    auto a = queue->run<int>([journal]() { return step(journal, QStringLiteral("a"), 30ms, false); });
    // With 1 ms against the 30 ms of the first job, an overlap would put "bb end" before "a end".
    auto b = queue->run<int>([journal]() { return step(journal, QStringLiteral("bb"), 1ms, true); });
    auto c = queue->run<int>([journal]() { return step(journal, QStringLiteral("ccc"), 1ms, false); });
    QList<int> results;
    results << co_await std::move(a);
    try {
        // The failure surfaces at this await, not when the job is queued; -1 would mark a missing
        // exception and 0 marks the expected one.
        co_await std::move(b);
        results << -1;
    } catch (const std::runtime_error &) {
        results << 0;
    }
    results << co_await std::move(c);
    co_return results;
}

} // namespace

TEST(SerialQueue, RunsOneAfterAnotherAndKeepsGoingAfterAFailure)
{
    SerialQueue queue;
    Journal journal;
    EXPECT_EQ(runTask(runThree(&queue, &journal)), (QList<int>{1, 0, 3}));
    EXPECT_EQ(journal.events, (QStringList{QStringLiteral("a start"), QStringLiteral("a end"),
                                           QStringLiteral("bb start"), QStringLiteral("bb end"),
                                           QStringLiteral("ccc start"), QStringLiteral("ccc end")}));
    EXPECT_FALSE(queue.busy());
}

TEST(Background, RunsOffTheCallingThreadAndRethrowsTheSameError)
{
    QThread *const caller = QThread::currentThread();
    const bool elsewhere =
        runTask(runInBackground([caller]() { return QThread::currentThread() != caller; }));
    EXPECT_TRUE(elsewhere);
    EXPECT_THROW(runTask(runInBackground([]() -> int { throw std::out_of_range("x"); })), std::out_of_range);
    int touched = 0;
    runTask(runInBackground([&touched]() { touched = 1; }));
    EXPECT_EQ(touched, 1);
}
