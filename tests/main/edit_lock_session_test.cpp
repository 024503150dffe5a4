// SPDX-License-Identifier: GPL-3.0-or-later
// Every caregiver's function of a profile session refuses while editing is locked, where it is carried
// out (not only behind a hidden button), and works once unlocked; over the real vault and keyring.
#include "app/core/errors/app_errors.h"
#include "app/main/profile_session.h"
#include "app/ui/features/settings/view_models/access_settings_view_model.h"
#include "app/ui/features/settings/view_models/llm_settings_view_model.h"
#include "tests/support/error_message.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::messageOf;
using parlima::testing::runTask;

namespace {

// Runs a table of a profile session's functions twice against one started session: first locked,
// when each must yield the sentence below and leave the stored state as it was, then unlocked,
// when a chosen part of them must go through. The functions report a refusal in different ways,
// some with an exception and others with false and a text in a view model. Each table entry
// reduces that to one string, empty for success, so a single loop can compare them. The state
// checks after each pass show whether anything was really stored.
const QString lockedText =
    u"La edición está bloqueada. Para cambiar esto, elegí «Desbloquear edición» en el Menú."_s;

class EditLockSessionTest : public parlima::testing::StartupFixture
{
};

/** One caregiver's function: tried while locked, it must say the lock's sentence and change nothing. */
struct LockedFunction
{
    // Labels a failure, and is also the key the unlocked pass looks up in its list, so a change
    // here has to be made there too.
    const char *name;
    /** Tries the function; the sentence it was refused with (empty when it went through). */
    std::function<QString(ProfileSession &session, CommunicationViewModel &viewModel)> attempt;
};

/** Empty when @p carriedOut, else the sentence @p refusal gives once the attempt has ended. */
QString refusalOf(bool carriedOut, const std::function<QString()> &refusal)
{
    // The refusal is a callable because the attempt is finished by the time this body runs. Had
    // the text been passed directly, it might have been read before the attempt set it.
    return carriedOut ? QString() : refusal();
}

TEST_F(EditLockSessionTest, EveryCaregiversFunctionRefusesWhileLockedAndWorksOnceUnlocked)
{
    ASSERT_TRUE(start());
    CommunicationViewModel &subject = viewModel();
    ProfileSession &current = *session();
    // A session starts out locked; the first pass relies on this.
    ASSERT_TRUE(subject.editingLocked());
    const PictogramSearchPage found =
        runTask(bootstrap().services().catalog->search(u"casa"_s, std::nullopt, 0));
    ASSERT_FALSE(found.symbols.isEmpty());
    // A real card from the catalog, fetched before the table is built because the vocabulary entry
    // captures a copy of it.
    const AacSymbol card = found.symbols.first();

    const std::vector<LockedFunction> functions{
        {"erasing data",
         [](ProfileSession &, CommunicationViewModel &vm) {
             return refusalOf(runTask(vm.deletePrivateData({PrivateDataArea::learning})),
                              [&vm]() { return vm.errorMessage().value_or(QString()); });
         }},
        {"exporting a copy",
         [](ProfileSession &s, CommunicationViewModel &) {
             // Exporting, importing and changing boards refuse by throwing a StateError, and its
             // text is what gets compared.
             return messageOf<StateError>([&]() { runTask(s.exportProfile(allProfileCopySections())); });
         }},
        {"importing a copy",
         [](ProfileSession &s, CommunicationViewModel &) {
             return messageOf<StateError>([&]() { runTask(s.chooseImport()); });
         }},
        {"boards",
         [](ProfileSession &, CommunicationViewModel &vm) {
             return messageOf<StateError>([&]() {
                 CommunicationViewModel::BoardsChange add = [](const PersonalBoards &boards) {
                     return boards.save(
                         PersonalBoard(u"0123456789abcdef0123456789abcdef"_s, u"Tablero nuevo"_s));
                 };
                 runTask(vm.updateBoards(std::move(add)));
             });
         }},
        {"vocabulary (the catalog's «Agregar a mi tablero»)",
         [card](ProfileSession &, CommunicationViewModel &vm) {
             return refusalOf(runTask(vm.savePictogram(card, u"Mías"_s, u"MI CASA"_s, u"noun"_s)),
                              [&vm]() { return vm.vocabularyErrorOrEmpty(); });
         }},
        {"voice",
         [](ProfileSession &, CommunicationViewModel &vm) {
             return refusalOf(runTask(vm.voices()->setVoiceRate(0.3)),
                              [&vm]() { return vm.voices()->voiceErrorOrEmpty(); });
         }},
        {"accessibility",
         [](ProfileSession &, CommunicationViewModel &vm) {
             return refusalOf(runTask(vm.saveSettings(AccessibilityPreferences(1.3, true, false, 300),
                                                      SpeakingPreferences())),
                              [&vm]() { return vm.errorMessage().value_or(QString()); });
         }},
        {"access settings",
         [](ProfileSession &s, CommunicationViewModel &) {
             // The draft is a changed copy; the live settings keep their value until save accepts
             // it.
             const AccessSettings draft = s.access()->settings().with(u"dwellMilliseconds"_s, 1500);
             // Here save reports just true or false, so the test supplies the sentence itself and
             // the entry checks the refusal alone.
             return refusalOf(s.access()->save(draft), []() { return lockedText; });
         }},
        {"the language-model settings",
         [](ProfileSession &s, CommunicationViewModel &) {
             LlmSettingsViewModel &llm = *s.llmSettingsViewModel();
             llm.setModel(u"gpt-4o-mini"_s);
             return refusalOf(runTask(llm.save(u"sk-prueba"_s)), [&llm]() { return llm.messageText(); });
         }},
    };
    for (const LockedFunction &function : functions) {
        EXPECT_EQ(function.attempt(current, subject), lockedText) << function.name;
        // An attempt must not lift the lock as a side effect, or the entries after it would run
        // unlocked.
        EXPECT_TRUE(subject.editingLocked()) << function.name;
    }
    // Nothing of it was stored.
    EXPECT_DOUBLE_EQ(subject.voiceRate(), UserProfile().voiceRate());
    EXPECT_DOUBLE_EQ(subject.textScale(), 1.0);
    EXPECT_TRUE(runTask(subject.loadBoards()).boards().isEmpty());
    EXPECT_FALSE(subject.isPersonal(card.symbolId()));
    EXPECT_EQ(current.access()->settings().dwellMilliseconds(), AccessSettings().dwellMilliseconds());
    // The refusal has to come before the user is asked for a file.
    EXPECT_EQ(dialogs->requests.size(), 0U) << "a file dialog opened while locked";

    // Unlocked, the same functions go through (the copies' dialogs are answered "cancelled").
    subject.clearError();
    // Clears the text left by the locked pass, so that a later failure isn't mistaken for the
    // lock's refusal.
    subject.toggleEditLock();
    ASSERT_FALSE(subject.editingLocked());
    // Exporting, importing and the language-model settings are not listed, so the second pass
    // leaves them out.
    const QStringList through{
        u"erasing data"_s, u"boards"_s,        u"vocabulary (the catalog's «Agregar a mi tablero»)"_s,
        u"voice"_s,        u"accessibility"_s, u"access settings"_s};
    for (const LockedFunction &function : functions) {
        if (through.contains(QString::fromUtf8(function.name))) {
            // Shows only that the lock no longer answers. Whether the change was made is checked
            // after the loop.
            EXPECT_NE(function.attempt(current, subject), lockedText) << function.name;
        }
    }
    // The accessibility settings are saved after the voice rate, so this also shows that the later
    // save kept the earlier value.
    EXPECT_DOUBLE_EQ(subject.voiceRate(), 0.3);
    EXPECT_DOUBLE_EQ(subject.textScale(), 1.3);
    EXPECT_EQ(runTask(subject.loadBoards()).boards().size(), 1);
    EXPECT_TRUE(subject.isPersonal(card.symbolId()));
    EXPECT_EQ(current.access()->settings().dwellMilliseconds(), 1500);
}

} // namespace
