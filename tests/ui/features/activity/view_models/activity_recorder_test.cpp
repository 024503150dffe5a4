// SPDX-License-Identifier: GPL-3.0-or-later
// The activity recorder over the real vault: what the store holds after each kind of event, with the
// switch off and on, and after the record's erasure.
#include "app/data/services/activity_export.h"
#include "app/data/services/activity_record_codec.h"
#include "app/data/services/local_document_service.h"
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "app/domain/use_cases/erase_profile_collection.h"
#include "app/ui/core/access/choice_method.h"
#include "app/ui/features/activity/view_models/activity_recorder.h"
#include "host/linux/local_documents_handler.h"
#include "tests/support/file_contents.h"
#include "tests/support/run_task.h"
#include "tests/support/scripted_file_dialogs.h"
#include "tests/support/vault_test_fixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Drives the activity recorder with a clock the test moves by hand and compares the decoded record
// in the vault with the expected events. Selections and undos are gathered in memory and reach the
// store when the message ends, so the tests flush before reading. Reading goes through a separate
// store, which shows what was really saved and not what the recorder remembers. Erasure, export
// through scripted file dialogs and a recorder without storage are covered as well.
const QString profile = u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s;

// Gives each test a loaded recorder over the profile's vault, with its switch off because nothing
// has been stored yet.
class ActivityRecorderTest : public parlima::testing::VaultTestFixture
{
protected:
    void SetUp() override
    {
        VaultTestFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the lines below would run on a vault that was never prepared.
        if (IsSkipped()) {
            return;
        }
        m_snapshots = snapshotsOf(profile);
        m_store = storeOver(m_snapshots);
        // The clock reads m_now at each call, so advance() changes the time of later events
        // without touching the recorder. It captures the fixture, which therefore has to outlive
        // any use of the recorder.
        m_recorder = ActivityRecorder::create(m_store, m_barrier, [this]() { return m_now; });
        runTask(m_recorder->load());
    }

    static std::shared_ptr<ActivityRecorder::Store>
    storeOver(std::shared_ptr<EncryptedLocalSnapshots> snapshots)
    {
        // Joins the encrypted snapshots to the record's name, its default value (off and without
        // events) and the pair of functions that turn it from and into JSON.
        return ActivityRecorder::Store::create(
            std::move(snapshots), activityRecordName(), ActivityRecord(),
            [](const nlohmann::ordered_json &value) { return decodeActivityRecord(value); },
            [](const ActivityRecord &value) { return encodeActivityRecord(value); });
    }

    /** What the vault holds, read through a store of its own (no cache shared with the recorder). */
    std::optional<ActivityRecord> stored()
    {
        // No value means that the record was never written, which the tests tell apart from a
        // stored record that is empty.
        const std::optional<QString> text = runTask(snapshotsOf(profile)->load(activityRecordName()));
        if (!text) {
            return std::nullopt;
        }
        return decodeActivityRecord(nlohmann::ordered_json::parse(text->toStdString()));
    }

    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }

    // A fixed offset of three hours behind UTC keeps results independent of the machine's time
    // zone. Events hold it in minutes, which is the -180 in the expected records.
    QDateTime m_now{QDate(2026, 3, 2), QTime(9, 15), QTimeZone(-3 * 3600)};
    std::shared_ptr<DataMutationBarrier> m_barrier = std::make_shared<DataMutationBarrier>();
    std::shared_ptr<EncryptedLocalSnapshots> m_snapshots;
    std::shared_ptr<ActivityRecorder::Store> m_store;
    std::shared_ptr<ActivityRecorder> m_recorder;
};

TEST_F(ActivityRecorderTest, WithTheSwitchOffNothingReachesTheStore)
{
    EXPECT_FALSE(m_recorder->enabled());
    m_recorder->selected(u"symbol_want"_s, u"querer"_s);
    m_recorder->undone();
    m_recorder->spoken(u"Quiero."_s);
    m_recorder->cleared();
    runTask(m_recorder->flush());
    // Not even an empty record may exist: with the switch off from the start, the recorder must
    // not write at all.
    EXPECT_EQ(stored(), std::nullopt);

    // Switched on and off again: the record says off and holds no event.
    runTask(m_recorder->setEnabled(true));
    m_recorder->selected(u"symbol_want"_s, u"querer"_s);
    // Turning the switch off before the message ends drops the selection gathered just above, so
    // the record below holds no event.
    runTask(m_recorder->setEnabled(false));
    m_recorder->spoken(u"Quiero."_s);
    runTask(m_recorder->flush());
    EXPECT_EQ(stored(), ActivityRecord(false, {}));
}

TEST_F(ActivityRecorderTest, AMessageIsStoredWithItsSelectionsSourcesMethodsAndTimeInOneWrite)
{
    runTask(m_recorder->setEnabled(true));
    const qint64 start = m_now.toMSecsSinceEpoch();
    {
        // The method holds while the scope lives. The braces end it before the next selection,
        // which is recorded as touch again.
        const ChoiceMethod::Scope scanning(ActivityAccessMethod::oneSwitch);
        // A noted source applies to the next selection only: the typed word further down does not
        // inherit the suggestion, and a later selection with nothing noted is stored as coming
        // from a group.
        m_recorder->noteSource(ActivityRecorder::Source::QuickAccess);
        m_recorder->selected(u"symbol_want"_s, u"querer"_s);
    }
    advance(1500);
    m_recorder->noteSource(ActivityRecorder::Source::Suggestion);
    m_recorder->selected(u"arasaac:2248"_s, u"agua"_s);
    advance(500);
    m_recorder->undone();
    advance(1000);
    {
        const ChoiceMethod::Scope keys(ActivityAccessMethod::keyboard);
        // An inner scope (the card's own key handling) does not change what the outer one says.
        const ChoiceMethod::Scope inner(ActivityAccessMethod::touch);
        m_recorder->selected(QString(), u"fría"_s);
    }
    // Nothing is written before the message ends.
    parlima::testing::drainEvents();
    // Turning the switch on is saved at once, so the record already says on while its events are
    // still in memory.
    EXPECT_EQ(stored(), ActivityRecord(true, {}));

    advance(2000);
    m_recorder->spoken(u"Quiero agua fría."_s);
    runTask(m_recorder->flush());
    // Times add up from the first selection: 1500, then 500 more to the undo at 2000, 1000 to the
    // typed word at 3000 and 2000 to the utterance at 5000. The utterance counts 3 selections,
    // because the undo is an event of its own and does not lower the count.
    const ActivityRecord expected(
        true, {ActivityEvent::selection(start, -180, u"symbol_want"_s, u"querer"_s,
                                        ActivitySource::quickAccess, ActivityAccessMethod::oneSwitch),
               ActivityEvent::selection(start + 1500, -180, u"arasaac:2248"_s, u"agua"_s,
                                        ActivitySource::suggestion, ActivityAccessMethod::touch),
               ActivityEvent::undo(start + 2000, -180),
               ActivityEvent::selection(start + 3000, -180, QString(), u"fría"_s, ActivitySource::typed,
                                        ActivityAccessMethod::keyboard),
               ActivityEvent::utterance(start + 5000, -180, u"Quiero agua fría."_s, 3, 5000)});
    EXPECT_EQ(stored(), expected);

    // The next message counts from its own first selection.
    advance(10000);
    m_recorder->selected(u"symbol_yes"_s, u"sí"_s);
    // Typed in the field with no scanning or dwell choice running: a keyboard.
    m_recorder->selected(QString(), u"dale"_s);
    advance(700);
    m_recorder->spoken(u"Sí."_s);
    runTask(m_recorder->flush());
    const std::optional<ActivityRecord> after = stored();
    ASSERT_TRUE(after);
    // Five events from the first message and three from this one. The assertion stops the test
    // before the indexes below could run past the end.
    ASSERT_EQ(after->events().size(), 8);
    EXPECT_EQ(after->events()[5].source(), ActivitySource::group);
    EXPECT_EQ(after->events()[5].method(), ActivityAccessMethod::touch);
    EXPECT_EQ(after->events()[6].source(), ActivitySource::typed);
    EXPECT_EQ(after->events()[6].method(), ActivityAccessMethod::keyboard);
    EXPECT_EQ(after->events()[7].selections(), 2);
    // Only the 700 ms since this message's first selection count; the 10 seconds of pause before
    // it belong to no message.
    EXPECT_EQ(after->events()[7].compositionMilliseconds(), 700);
}

TEST_F(ActivityRecorderTest, ErasingTheRecordLeavesItEmptyAndOffAndDropsWhatWasGathered)
{
    runTask(m_recorder->setEnabled(true));
    m_recorder->selected(u"symbol_want"_s, u"querer"_s);
    m_recorder->cleared();
    runTask(m_recorder->flush());
    // Left unfinished on purpose, so that erasure meets a selection that is still only in memory.
    m_recorder->selected(u"symbol_no"_s, u"no"_s);

    const std::shared_ptr<PrivateDataEraser> eraser = activityEraser(m_store);
    std::function<QCoro::Task<>()> erase = [eraser]() { return eraser->erasePrivateData(); };
    // The erasure runs inside the same barrier that the recorder was given, as an exclusive
    // operation.
    runTask(m_barrier->exclusive(std::move(erase)));
    // Erasing the store does not by itself clear what the recorder has gathered; this call tells
    // it to. The message spoken afterwards must not bring the earlier selection back.
    m_recorder->erased();
    EXPECT_TRUE(runTask(eraser->isPrivateDataErased()));
    m_recorder->spoken(u"No."_s);
    runTask(m_recorder->flush());
    EXPECT_FALSE(m_recorder->enabled());
    // What remains is a stored record that is off and empty, not a missing one.
    EXPECT_EQ(stored(), ActivityRecord(false, {}));
}

TEST_F(ActivityRecorderTest, ExportsGoThroughTheFileDialogWithTheMessageBeingComposed)
{
    // The script is shared with the fake dialogs: the test queues answers in it and reads back the
    // requests they received.
    auto script = std::make_shared<parlima::testing::ScriptedFileDialogs::Script>();
    // The handler answers on the host side of the messenger and the service asks from the app
    // side, so an export crosses the same channel in both directions. The handler must stay alive
    // for as long as exports run.
    const LocalDocumentsHandler documents(m_messenger.hostSide(),
                                          std::make_unique<parlima::testing::ScriptedFileDialogs>(script));
    const std::shared_ptr<LocalDocumentService> service = LocalDocumentService::create(m_messenger.appSide());
    m_recorder->setFileSaver([service](QString name, QByteArray contents) {
        return service->saveActivity(std::move(name), std::move(contents));
    });
    runTask(m_recorder->setEnabled(true));
    m_recorder->selected(u"symbol_want"_s, u"querer"_s);
    m_recorder->spoken(u"Quiero a Martina."_s);
    // Not yet written when the export starts: the export writes it first.
    m_recorder->selected(u"symbol_yes"_s, u"sí"_s);

    const QString lam = m_scratch.filePath(u"actividad.lam"_s);
    // The answer has to be queued before the export starts, because the dialog takes it during the
    // call.
    script->answers.push_back(FileDialogChoice::chosen(lam));
    EXPECT_TRUE(runTask(m_recorder->exportActivity(ActivityRecorder::ExportFormat::Lam, false)));
    ASSERT_EQ(script->requests.size(), 1U);
    EXPECT_EQ(script->requests[0].suggestedName, u"Parlima-actividad.lam"_s);
    EXPECT_EQ(script->requests[0].patterns, QStringList{u"*.lam"_s});
    const QString written = QString::fromUtf8(parlima::testing::contentsOf(lam));
    // All three lines carry the same local time because the clock never moves in this test. The
    // last one belongs to a message that was not spoken yet, which shows that the export includes
    // it.
    EXPECT_TRUE(written.contains(u"09:15:00 SMP \"querer\"\n09:15:00 SPK \"Quiero a Martina.\"\n"
                                 u"09:15:00 SMP \"sí\"\n"_s))
        << written.toStdString();
    EXPECT_TRUE(m_recorder->exported());

    const QString obl = m_scratch.filePath(u"actividad.obl"_s);
    script->answers.push_back(FileDialogChoice::chosen(obl));
    EXPECT_TRUE(runTask(m_recorder->exportActivity(ActivityRecorder::ExportFormat::OpenBoardLog, true)));
    EXPECT_EQ(script->requests.back().patterns, QStringList{u"*.obl"_s});
    const QByteArray anonymous = parlima::testing::contentsOf(obl);
    EXPECT_TRUE(anonymous.contains("open-board-log-0.1"));
    // The second argument asks for an anonymous export, so neither the name in the spoken text nor
    // the real date may appear in the file.
    EXPECT_FALSE(anonymous.contains("Martina"));
    EXPECT_FALSE(anonymous.contains("2026-03-02"));

    // Cancelled: nothing to report.
    script->answers.push_back(FileDialogChoice::cancelled());
    EXPECT_FALSE(runTask(m_recorder->exportActivity(ActivityRecorder::ExportFormat::Lam, false)));
    // The earlier success must not linger: cancelling clears it and does not count as a failure
    // either.
    EXPECT_FALSE(m_recorder->exported());
    EXPECT_FALSE(m_recorder->exportFailed());
}

TEST_F(ActivityRecorderTest, WithoutStorageTheSwitchStaysOff)
{
    // A null store stands for missing storage. Turning the switch on must then finish quietly and
    // leave it off, so the app never shows a recording that could not be kept.
    const auto recorder = ActivityRecorder::create(nullptr, m_barrier);
    EXPECT_FALSE(recorder->available());
    runTask(recorder->setEnabled(true));
    EXPECT_FALSE(recorder->enabled());
    EXPECT_EQ(stored(), std::nullopt);
}

} // namespace
