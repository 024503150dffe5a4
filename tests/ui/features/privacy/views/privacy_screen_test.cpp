// SPDX-License-Identifier: GPL-3.0-or-later
// The privacy page and its deletion dialog over a real profile session: erasing the message alone,
// choosing every group, a group that cannot be erased and verified, and a session without storage.
#include "app/main/profile_session.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;
using Area = CommunicationViewModel::Area;

namespace {

// The number is the enumerator's integer value, so the object names the page and dialog give their
// rows must end in that same integer. Reordering Area moves both sides together only while the
// views build their names from the enum.
QString areaKey(const char *prefix, Area area)
{
    return QLatin1String(prefix) + QString::number(static_cast<int>(area));
}

class PrivacyScreenTest : public parlima::testing::StartupFixture
{
protected:
    // The order matters: the base fixture first, then the vault's contents, then the session that
    // reads them, then the edit lock, which has to be open before anything can be erased. A fatal
    // failure here keeps the test body from running.
    void SetUp() override
    {
        StartupFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to ask
        // for itself before it touches a session that was not prepared.
        if (IsSkipped()) {
            return;
        }
        // Runs before start() so the session meets the planted records as if they came from an
        // earlier run. The call reaches a derived fixture's override because SetUp runs after
        // construction.
        prepareVault();
        ASSERT_TRUE(start());
        ASSERT_TRUE(unlockEditing());
    }

    /** What the vault holds before the session starts. */
    virtual void prepareVault() {}

    // The view model is a parameter, not the fixture's own, so a second session can be shown too.
    // It must outlive the harness, whose page keeps a pointer to it.
    QQuickItem *open(DialogHarness &harness, CommunicationViewModel &viewModel)
    {
        return harness.load(
            u"features/privacy/views/PrivacyScreen.qml"_s,
            {{u"viewModel"_s, QVariant::fromValue(&viewModel)}, {u"platformName"_s, u"Linux"_s}});
    }

    /** Opens the deletion dialog from the page's button, below the fold, by keyboard. */
    static void chooseData(DialogHarness &harness)
    {
        ASSERT_TRUE(harness.tabTo(u"privacy-choose-data"_s));
        harness.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return harness.property(u"deletion-dialog"_s, "opened").toBool(); }));
    }

    /** Presses "Borrar selección" and then the confirmation's erase button, both by mouse. */
    static void eraseSelection(DialogHarness &harness)
    {
        harness.click(u"deletion-confirm"_s);
        // The accept button can only be clicked once the confirmation is open. The helper returns
        // right after that click, so callers wait for the deletion's result themselves.
        ASSERT_TRUE(waitUntil(
            [&] { return harness.property(u"deletion-confirmation-dialog"_s, "opened").toBool(); }));
        harness.click(u"deletion-confirmation-accept"_s);
    }

    /** The saved phrases the profile's store holds, read from the store itself. */
    QString storedLibrary()
    {
        // Goes past the view model, so it shows what was really written. A record that is absent
        // reads as an empty string, which makes a contains() check on it false.
        return runTask(snapshotsOf(LocalProfile::primaryId())->load(u"library.v1"_s)).value_or(QString());
    }

    static QString text(const DialogHarness &harness, const QString &name)
    {
        return harness.property(name, "text").toString();
    }
};

TEST_F(PrivacyScreenTest, ErasingOnlyTheMessageClearsItAndReportsThatOneGroup)
{
    // Without a message there would be nothing to clear, and the length of 0 expected at the end
    // would hold from the start.
    viewModel().addText(u"Quiero agua"_s);
    DialogHarness harness;
    ASSERT_NE(open(harness, viewModel()), nullptr);
    EXPECT_EQ(harness.property(u"privacy-history-item"_s, "title"), u"Historial opcional del perfil"_s);
    chooseData(harness);
    EXPECT_FALSE(harness.usable(u"deletion-confirm"_s)) << "nothing is ticked at first";
    ASSERT_TRUE(harness.tabTo(areaKey("deletion-area-", Area::Message)));
    harness.key(Qt::Key_Space);
    eraseSelection(harness);
    // Both conditions are needed: a result has to exist, and the run that produces it has to be
    // over before the page's report is read.
    ASSERT_TRUE(waitUntil(
        [&] { return viewModel().erasure()->hasDeletionResult() && !viewModel().deletingPrivateData(); }));

    EXPECT_EQ(viewModel().messageLength(), 0);
    EXPECT_EQ(text(harness, u"privacy-result-heading"_s), u"Borrado verificado de los grupos indicados"_s);
    EXPECT_TRUE(harness.property(areaKey("privacy-erased-", Area::Message), "visible").toBool());
    EXPECT_EQ(text(harness, areaKey("privacy-erased-", Area::Message)),
              u"Mensaje y borrador actuales: Borrado y verificado"_s);
    // Preferences was never ticked, so its line has to stay hidden: the report covers the chosen
    // groups, not the whole list.
    EXPECT_FALSE(harness.property(areaKey("privacy-erased-", Area::Preferences), "visible").toBool());
    EXPECT_FALSE(harness.property(u"privacy-retry"_s, "visible").toBool());
}

TEST_F(PrivacyScreenTest, SelectingEveryGroupErasesAndVerifiesEachOne)
{
    DialogHarness harness;
    ASSERT_NE(open(harness, viewModel()), nullptr);
    chooseData(harness);
    harness.click(u"deletion-select-all"_s);
    // With storage all nine groups are offered, and one click on the select-all box has to tick
    // each of them.
    for (const Area area : {Area::Preferences, Area::Vocabulary, Area::Learning, Area::Llm, Area::Message,
                            Area::Boards, Area::Saved, Area::History, Area::Activity}) {
        EXPECT_TRUE(harness.property(areaKey("deletion-area-", area), "checked").toBool());
    }
    // Unticking one group clears the select-all box and ticking it again sets it, so that box
    // follows the groups as well as driving them. The pair of clicks also leaves the selection
    // complete for the erasure below.
    harness.click(areaKey("deletion-area-", Area::Llm));
    EXPECT_FALSE(harness.property(u"deletion-select-all"_s, "checked").toBool());
    harness.click(areaKey("deletion-area-", Area::Llm));
    EXPECT_TRUE(harness.property(u"deletion-select-all"_s, "checked").toBool());
    eraseSelection(harness);
    ASSERT_TRUE(waitUntil(
        [&] { return viewModel().erasure()->hasDeletionResult() && !viewModel().deletingPrivateData(); }));
    EXPECT_EQ(text(harness, u"privacy-result-heading"_s), u"Borrado verificado de los grupos indicados"_s);
    EXPECT_TRUE(harness.property(areaKey("privacy-erased-", Area::History), "visible").toBool());
    EXPECT_TRUE(harness.property(areaKey("privacy-erased-", Area::Activity), "visible").toBool());
    EXPECT_TRUE(harness.usable(u"privacy-choose-data"_s));
}

TEST_F(PrivacyScreenTest, ErasingAsksFirstNamingTheGroupsAndOnlyTheConfirmationErases)
{
    viewModel().requestSaveReviewedPhrase(u"Quiero agua"_s);
    // The save is only requested above, so the store is polled until the phrase arrives. Otherwise
    // the later checks that it survives cancelling, and then disappears, would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return storedLibrary().contains(u"Quiero agua"_s); }));
    DialogHarness harness;
    ASSERT_NE(open(harness, viewModel()), nullptr);
    chooseData(harness);
    ASSERT_TRUE(harness.tabTo(areaKey("deletion-area-", Area::Saved)));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(harness.tabTo(areaKey("deletion-area-", Area::Learning)));
    harness.key(Qt::Key_Space);
    // Kept in scene coordinates because the accept button sits in another popup, and the two can
    // only be compared in a shared coordinate system.
    const QRectF pressed =
        harness.item(u"deletion-confirm"_s)
            ->mapRectToScene(QRectF(QPointF(), harness.item(u"deletion-confirm"_s)->size()));
    harness.click(u"deletion-confirm"_s);
    ASSERT_TRUE(
        waitUntil([&] { return harness.property(u"deletion-confirmation-dialog"_s, "opened").toBool(); }));

    // The comparison is exact and ordered: an opening line, one bullet for each of the two ticked
    // groups and the closing warning. A group missing from the list, or one added to it, fails
    // here.
    EXPECT_EQ(harness.property(u"deletion-confirmation-dialog"_s, "lines").toStringList(),
              (QStringList{u"Se van a borrar estos grupos:"_s, u"• Favoritos y frases guardadas"_s,
                           u"• Aprendizaje de sugerencias"_s,
                           u"No se puede deshacer. Si tenés dudas, tocá «Cancelar»."_s}));
    // The safe choice has the focus and comes first in reading order, where scanning starts; the
    // erase button is not under the pointer that pressed "Borrar selección".
    QQuickItem *cancel = harness.item(u"deletion-confirmation-cancel"_s);
    QQuickItem *accept = harness.item(u"deletion-confirmation-accept"_s);
    EXPECT_TRUE(cancel->hasActiveFocus());
    EXPECT_FALSE(accept->hasActiveFocus());
    // Scene y grows downwards, so the bottom edge of cancel must lie above the top edge of accept.
    // If cancel started at 100 and were 40 high, accept would have to start below 140.
    EXPECT_LT(cancel->mapToScene(QPointF(0, cancel->height())).y(), accept->mapToScene(QPointF()).y());
    EXPECT_FALSE(accept->mapRectToScene(QRectF(QPointF(), accept->size())).contains(pressed.center()));

    // Enter and Space on the open confirmation cancel it; the selection is kept, nothing is erased.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        harness.key(key);
        ASSERT_TRUE(harness.waitClosed(u"deletion-confirmation-dialog"_s));
        EXPECT_TRUE(harness.property(u"deletion-dialog"_s, "opened").toBool());
        // Each key needs a freshly opened confirmation. Return closes the first and Space the
        // second, and the reopening after Space leaves a third for the mouse to cancel below.
        harness.click(u"deletion-confirm"_s);
        ASSERT_TRUE(waitUntil(
            [&] { return harness.property(u"deletion-confirmation-dialog"_s, "opened").toBool(); }));
    }
    harness.click(u"deletion-confirmation-cancel"_s);
    ASSERT_TRUE(harness.waitClosed(u"deletion-confirmation-dialog"_s));
    EXPECT_FALSE(viewModel().erasure()->hasDeletionResult());
    EXPECT_FALSE(viewModel().deletingPrivateData());
    EXPECT_TRUE(storedLibrary().contains(u"Quiero agua"_s)) << "cancelling erases nothing";

    // No box is ticked again here: the deletion dialog stayed open through the three cancellations
    // with its selection intact, so this erases the same two groups.
    eraseSelection(harness);
    ASSERT_TRUE(waitUntil(
        [&] { return viewModel().erasure()->hasDeletionResult() && !viewModel().deletingPrivateData(); }));
    EXPECT_TRUE(harness.waitClosed(u"deletion-dialog"_s));
    EXPECT_EQ(text(harness, u"privacy-result-heading"_s), u"Borrado verificado de los grupos indicados"_s);
    EXPECT_FALSE(storedLibrary().contains(u"Quiero agua"_s));
}

/** The profile's saved-items record is damaged: favourites and phrases cannot be erased over it. */
class PrivacyScreenDamagedLibraryTest : public PrivacyScreenTest
{
protected:
    void prepareVault() override
    {
        // Written under the same key that storedLibrary() reads, and before the session starts, so
        // the session finds the damaged record already in place.
        runTask(snapshotsOf(LocalProfile::primaryId())->save(u"library.v1"_s, u"{\"version\": 7}"_s));
    }
};

TEST_F(PrivacyScreenDamagedLibraryTest, AGroupThatCannotBeVerifiedIsReportedAndCanBeRetried)
{
    DialogHarness harness;
    ASSERT_NE(open(harness, viewModel()), nullptr);
    chooseData(harness);
    // By keyboard: the focused box scrolls into view.
    ASSERT_TRUE(harness.tabTo(areaKey("deletion-area-", Area::Saved)));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(harness.tabTo(areaKey("deletion-area-", Area::Learning)));
    harness.key(Qt::Key_Space);
    eraseSelection(harness);
    ASSERT_TRUE(waitUntil(
        [&] { return viewModel().erasure()->hasDeletionResult() && !viewModel().deletingPrivateData(); }));

    // One failed group is enough for the failure heading, even though Learning was erased and is
    // still listed as such below it.
    EXPECT_EQ(text(harness, u"privacy-result-heading"_s), u"El borrado no se completó"_s);
    EXPECT_TRUE(harness.property(areaKey("privacy-erased-", Area::Learning), "visible").toBool());
    EXPECT_EQ(
        text(harness, areaKey("privacy-failed-", Area::Saved)),
        u"Favoritos y frases guardadas: No se pudo borrar y verificar. Pueden quedar datos de este grupo."_s);
    ASSERT_TRUE(harness.usable(u"privacy-retry"_s));
    ASSERT_TRUE(harness.tabTo(u"privacy-retry"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !viewModel().deletingPrivateData(); }));
    // The record is still damaged, so the retry fails for Saved again. Had it repeated the whole
    // first selection, Learning would show up among the erased areas, which must be empty.
    ASSERT_EQ(viewModel().erasure()->lastFailedAreas().size(), 1);
    EXPECT_EQ(viewModel().erasure()->lastFailedAreas().front().toInt(), static_cast<int>(Area::Saved));
    EXPECT_TRUE(viewModel().erasure()->lastErasedAreas().isEmpty())
        << "the retry erases the failed group only";
}

TEST_F(PrivacyScreenTest, WithoutStorageOnlyTheGroupsKeptOutsideTheProfileStoreAreOffered)
{
    BootstrapServices services = BootstrapServices::forHost(
        m_messenger.appSide(), QStringLiteral(PARLIMA_BUILD_DATA_DIR), m_preferences);
    // A second session beside the fixture's own, sharing its messenger, preferences and manual
    // refresh clock. The separate secrets service name means no PIN is stored for it, which the
    // unlocking below relies on.
    const std::shared_ptr<ProfileSession> unstored =
        ProfileSession::create(ProfileSession::Services{.messenger = &m_messenger.appSide(),
                                                        .preferences = m_preferences,
                                                        .secretsService = u"Parlima tests unstored"_s,
                                                        .directoryStore = services.directoryStore,
                                                        .catalog = services.catalog,
                                                        .morphology = services.morphology,
                                                        .makeRefreshTimer = clock.factory()},
                               LocalProfiles::initial(), false, {});
    // Erasing is a caregiver's: unlocked first (no PIN was ever set for this service).
    CommunicationViewModel &unstoredView = *unstored->communicationViewModel();
    ASSERT_TRUE(waitUntil([&] { return !unstoredView.editLock()->pinRequired(); }));
    unstoredView.toggleEditLock();
    {
        // The harness lives in its own block so that the page is destroyed before the session
        // behind its view model is disposed of.
        DialogHarness harness;
        ASSERT_NE(open(harness, *unstored->communicationViewModel()), nullptr);
        EXPECT_EQ(harness.property(u"privacy-history-item"_s, "title"), u"Sin historial de conversaciones"_s);
        chooseData(harness);
        // The loop shows that these five groups are offered, and the count of 5 after it shows
        // that there are no others: Boards, Saved, History and Activity are left out.
        for (const Area area :
             {Area::Preferences, Area::Vocabulary, Area::Learning, Area::Llm, Area::Message}) {
            EXPECT_TRUE(harness.usable(areaKey("deletion-area-", area)));
        }
        EXPECT_EQ(unstored->communicationViewModel()->erasure()->deletableAreasModel()->count(), 5);
        // Leaves the dialog without erasing, so no deletion is under way when the session is
        // disposed of.
        harness.key(Qt::Key_Escape);
        EXPECT_TRUE(harness.waitClosed(u"deletion-dialog"_s));
    }
    unstored->dispose();
}

} // namespace
