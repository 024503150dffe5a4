// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/use_cases/delete_private_data.h"
#include "tests/support/gate.h"
#include "tests/support/run_task.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::drainEvents;
using parlima::testing::Gate;
using parlima::testing::runTask;

namespace {

using Areas = QList<PrivateDataArea>;

/** An eraser that logs each step; it can fail to erase or read back something left. */
class LoggingEraser : public PrivateDataEraser
{
public:
    // eraseFails throws while erasing; leftBehind erases without an error but then reports that
    // data remains. The two failures reach the use case by different paths.
    enum class Outcome { erased, eraseFails, leftBehind };

    // The log is shared by all erasers of a test, so it shows the order across areas and not just
    // within one.
    LoggingEraser(std::shared_ptr<QStringList> log, QString name, Outcome outcome = Outcome::erased)
        : m_log(std::move(log))
        , m_name(std::move(name))
        , m_outcome(outcome)
    {
    }

    QCoro::Task<> erasePrivateData() override
    {
        // Logged before the failure, so a failed attempt still leaves its trace.
        m_log->append(m_name + u" erase"_s);
        if (m_outcome == Outcome::eraseFails) {
            throw StateError(u"No se pudo borrar."_s);
        }
        // Makes this function a coroutine, so the error above is held in the task and raised where
        // the task is awaited.
        co_return;
    }

    QCoro::Task<bool> isPrivateDataErased() override
    {
        m_log->append(m_name + u" verify"_s);
        co_return m_outcome != Outcome::leftBehind;
    }

private:
    std::shared_ptr<QStringList> m_log;
    QString m_name;
    Outcome m_outcome;
};

// Gate and log are taken by value, so they live in the coroutine's frame while it is suspended.
// "stopped" is logged after the gate opens and therefore marks the moment the stop ends.
QCoro::Task<bool> stopAt(Gate gate, std::shared_ptr<QStringList> log, bool confirmed)
{
    co_await gate;
    log->append(u"stopped"_s);
    co_return confirmed;
}

QCoro::Task<bool> stopFailing()
{
    throw StateError(u"No se pudo detener la voz."_s);
    // Never reached, but without it this would be a plain function. It would then throw while the
    // arguments of call() are still being built, before the deletion could begin, and not when the
    // stop is awaited.
    co_return true;
}

QCoro::Task<bool> stopConfirmed()
{
    co_return true;
}

// The two entries bracket the time the write is under way; anything logged between them happened
// while it was still waiting for the gate.
QCoro::Task<int> writeAt(Gate gate, std::shared_ptr<QStringList> log)
{
    log->append(u"write starts"_s);
    co_await gate;
    log->append(u"write ends"_s);
    co_return 1;
}

// Runs the task to its end and returns the message of a StateError. A task that succeeds gives a
// readable placeholder, so a failed comparison shows what happened; other errors pass through.
QString refusalOf(QCoro::Task<PrivateDataDeletionResult> task)
{
    try {
        (void)runTask(std::move(task));
    } catch (const StateError &error) {
        return error.message();
    }
    return u"(no error)"_s;
}

class DeletePrivateDataTest : public ::testing::Test
{
protected:
    std::shared_ptr<PrivateDataEraser> eraser(const QString &name,
                                              LoggingEraser::Outcome outcome = LoggingEraser::Outcome::erased)
    {
        return std::make_shared<LoggingEraser>(m_log, name, outcome);
    }

    // The test framework builds a new fixture for each test, so neither the log nor a held barrier
    // carries over to the next one.
    std::shared_ptr<QStringList> m_log = std::make_shared<QStringList>();
    std::shared_ptr<DataMutationBarrier> m_barrier = std::make_shared<DataMutationBarrier>();
};

TEST_F(DeletePrivateDataTest, ErasesInTheChosenOrderAndReportsEachAreaVerified)
{
    using Outcome = LoggingEraser::Outcome;
    // The erasers are listed in a different order from the call below, so the log can tell which
    // of the two orders is followed.
    const auto useCase = DeletePrivateData::create(
        m_barrier, {{PrivateDataArea::preferences, eraser(u"preferences"_s)},
                    {PrivateDataArea::vocabulary, eraser(u"vocabulary"_s, Outcome::eraseFails)},
                    {PrivateDataArea::learning, eraser(u"learning"_s, Outcome::leftBehind)},
                    {PrivateDataArea::saved, eraser(u"saved"_s)}});
    EXPECT_EQ(useCase->availableAreas(), (Areas{PrivateDataArea::preferences, PrivateDataArea::vocabulary,
                                                PrivateDataArea::learning, PrivateDataArea::saved}));

    // A failing or unverified area never stops the next one; an area without an eraser fails; a
    // repeated area is erased once.
    const PrivateDataDeletionResult result = runTask(
        useCase->call({PrivateDataArea::saved, PrivateDataArea::learning, PrivateDataArea::boards,
                       PrivateDataArea::vocabulary, PrivateDataArea::preferences, PrivateDataArea::saved},
                      stopConfirmed()));
    // "vocabulary" has no verify step because its erasure threw, and "boards" leaves no entry
    // because it has no eraser. The second "saved" in the request adds nothing.
    EXPECT_EQ(*m_log,
              (QStringList{u"saved erase"_s, u"saved verify"_s, u"learning erase"_s, u"learning verify"_s,
                           u"vocabulary erase"_s, u"preferences erase"_s, u"preferences verify"_s}));
    EXPECT_EQ(result.erasedAreas(), (Areas{PrivateDataArea::saved, PrivateDataArea::preferences}));
    // "learning" was erased without an error but counts as failed, since reading back found data
    // left. Failures are listed in the order of the request.
    EXPECT_EQ(result.failedAreas(),
              (Areas{PrivateDataArea::learning, PrivateDataArea::boards, PrivateDataArea::vocabulary}));
    EXPECT_TRUE(result.stopVerified());
    EXPECT_FALSE(result.successful());

    // The failed area retried alone is all that runs again.
    m_log->clear();
    const PrivateDataDeletionResult retry = runTask(useCase->call({PrivateDataArea::saved}, stopConfirmed()));
    // The arguments are the erased areas, the failed areas and whether the stop was confirmed.
    EXPECT_EQ(retry, PrivateDataDeletionResult({PrivateDataArea::saved}, {}, true));
    EXPECT_TRUE(retry.successful());
    EXPECT_EQ(*m_log, (QStringList{u"saved erase"_s, u"saved verify"_s}));
}

TEST_F(DeletePrivateDataTest, TheStopIsAwaitedAfterTheLastAreaAndAnUnconfirmedStopIsNoSuccess)
{
    const auto useCase =
        DeletePrivateData::create(m_barrier, {{PrivateDataArea::history, eraser(u"history"_s)}});
    Gate stopGate;
    // The gate is closed, so the deletion can erase its area but then has to wait for the stop.
    auto deletion = useCase->call({PrivateDataArea::history}, stopAt(stopGate, m_log, false));
    drainEvents();
    EXPECT_EQ(*m_log, (QStringList{u"history erase"_s, u"history verify"_s}));
    // The barrier is still held at this point, so no write can slip in while the stop is pending.
    EXPECT_TRUE(m_barrier->exclusiveActive()) << "the deletion ended before the stop was confirmed";
    stopGate.open();
    const PrivateDataDeletionResult unconfirmed = runTask(std::move(deletion));
    // The area was erased and is reported as such; the unconfirmed stop just keeps the whole from
    // being a success.
    EXPECT_EQ(unconfirmed.erasedAreas(), Areas{PrivateDataArea::history});
    EXPECT_FALSE(unconfirmed.stopVerified());
    EXPECT_FALSE(unconfirmed.successful());
    EXPECT_FALSE(m_barrier->exclusiveActive());

    // A stop that fails counts as unconfirmed; with nothing to erase only the stop is repeated.
    const PrivateDataDeletionResult failedStop = runTask(useCase->call({}, stopFailing()));
    EXPECT_EQ(failedStop, PrivateDataDeletionResult({}, {}, false));
}

TEST_F(DeletePrivateDataTest, WaitsForWritesUnderWayAndIsRefusedWhileAnotherExclusiveOperationRuns)
{
    const auto useCase = DeletePrivateData::create(m_barrier, {{PrivateDataArea::saved, eraser(u"saved"_s)}});
    Gate writeGate;
    // The lambda keeps its own copies of the gate and the log, so the write does not depend on
    // this scope.
    std::function<QCoro::Task<int>()> write = [writeGate, log = m_log]() { return writeAt(writeGate, log); };
    // The write enters the barrier first and stays there until its gate opens, so the deletion
    // requested next has to wait.
    auto saving = m_barrier->write<int>(write);
    auto deletion = useCase->call({PrivateDataArea::saved}, stopConfirmed());
    drainEvents();
    EXPECT_EQ(*m_log, QStringList{u"write starts"_s}) << "an eraser ran before the write under way ended";

    // A second deletion is refused at once, and its stop is still waited for.
    Gate secondStop;
    auto second = useCase->call({PrivateDataArea::saved}, stopAt(secondStop, m_log, true));
    secondStop.open();
    // The refusal arrives while the first deletion is itself still waiting for the write: asking
    // for exclusive access is enough to block another deletion.
    EXPECT_EQ(refusalOf(std::move(second)), u"Borrado en curso."_s);

    // Must come before the write is awaited, as neither the write nor the deletion behind it could
    // finish otherwise.
    writeGate.open();
    EXPECT_EQ(runTask(std::move(saving)), 1);
    EXPECT_EQ(runTask(std::move(deletion)), PrivateDataDeletionResult({PrivateDataArea::saved}, {}, true));
    // "stopped" lies between the start and the end of the write, so the second deletion waited for
    // its own stop and not for the write. Erasing begins after "write ends", and "saved" is erased
    // once because the refused call touched nothing.
    EXPECT_EQ(*m_log, (QStringList{u"write starts"_s, u"stopped"_s, u"write ends"_s, u"saved erase"_s,
                                   u"saved verify"_s}));
}

} // namespace

namespace {

// Logs the attempt before it can fail, so both outcomes leave the same entry and differ in the
// error alone.
QCoro::Task<> sealLogged(std::shared_ptr<QStringList> log, bool sealed)
{
    log->append(u"seal"_s);
    if (!sealed) {
        throw StateError(u"No se pudo cambiar la clave."_s);
    }
    co_return;
}

} // namespace

TEST_F(DeletePrivateDataTest, EarlierCopiesAreSealedAfterAnErasureAndAFailedSealIsNoSuccess)
{
    for (const bool sealed : {true, false}) {
        // Both rounds use the same log, so the entries of the round before are cleared first.
        m_log->clear();
        // A local copy, because a lambda cannot capture a member by its name alone.
        const auto log = m_log;
        const auto useCase = DeletePrivateData::create(
            m_barrier,
            {{PrivateDataArea::saved, eraser(u"saved"_s)},
             {PrivateDataArea::boards, eraser(u"boards"_s, LoggingEraser::Outcome::eraseFails)}},
            [log, sealed]() { return sealLogged(log, sealed); });
        const PrivateDataDeletionResult result =
            runTask(useCase->call({PrivateDataArea::saved, PrivateDataArea::boards}, stopConfirmed()));
        // The seal comes last and runs once. It runs even though "boards" failed, because "saved"
        // was erased and earlier copies may still hold it.
        EXPECT_EQ(*m_log, (QStringList{u"saved erase"_s, u"saved verify"_s, u"boards erase"_s, u"seal"_s}));
        // A failed seal is reported in the result and not thrown, so the caller still learns which
        // areas were erased.
        EXPECT_EQ(result.earlierCopiesSealed(), sealed);
        EXPECT_EQ(result, PrivateDataDeletionResult({PrivateDataArea::saved}, {PrivateDataArea::boards}, true,
                                                    sealed));

        // Nothing erased, nothing to seal.
        m_log->clear();
        // The one requested area fails, so the seal is not called. The result still says sealed,
        // even in the round whose seal would throw, because nothing was left to do.
        const PrivateDataDeletionResult none =
            runTask(useCase->call({PrivateDataArea::boards}, stopConfirmed()));
        EXPECT_EQ(*m_log, QStringList{u"boards erase"_s});
        EXPECT_TRUE(none.earlierCopiesSealed());
    }
    // Everything else went well here, which shows that a missing seal is enough to deny success.
    const PrivateDataDeletionResult onlyTheSealFailed({PrivateDataArea::saved}, {}, true, false);
    EXPECT_FALSE(onlyTheSealFailed.successful());
}
