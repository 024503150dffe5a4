// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the groups of a portable copy with the keyboard and the mouse.
#include "tests/support/dialog_harness.h"

#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::DialogHarness;

namespace {

// Loads a small QML host into a fresh DialogHarness for each test, works the dialog's boxes and
// buttons by object name, and compares the list carried by sectionsChosen with the boxes left
// ticked. The spy is attached before the popup first opens and stays through a second opening,
// which shows that ticks changed in one round do not carry over into the next. The last test loads
// a host of its own, because it has to switch the language before the dialog is shown.
const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    ExportSectionsDialog { objectName: "export-sections-dialog" }
}
)";

// Reads the newest emission, so after a second confirmation the first one no longer counts. With
// no emission it returns an empty list, since last() must not be called on an empty spy; that
// result looks the same as a signal carrying an empty list.
QStringList chosenOf(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QStringList{} : spy.last().at(0).toStringList();
}

TEST(ExportSectionsDialog, OpensWithEveryGroupTickedAndClosesWithTheTickedOnes)
{
    DialogHarness harness;
    ASSERT_NE(harness.loadQml(host), nullptr);
    QObject *dialog = harness.find(u"export-sections-dialog"_s);
    // The dialog is known here only as a QObject, so the signal is named by its text signature.
    // That text has to match the declared parameter type, or the spy connects to nothing and
    // records nothing.
    QSignalSpy chosen(dialog, SIGNAL(sectionsChosen(QVariant)));
    ASSERT_TRUE(harness.openPopup(u"export-sections-dialog"_s));
    EXPECT_EQ(dialog->property("title"), u"Exportar copia del perfil activo"_s);
    for (const char *name : {"preferences", "vocabulary", "boards", "saved", "access"}) {
        EXPECT_TRUE(harness.property(u"export-section-"_s + QLatin1String(name), "checked").toBool()) << name;
    }
    // The activity record goes only when ticked.
    EXPECT_FALSE(harness.property(u"export-section-activity"_s, "checked").toBool());

    // Space on the focused box unticks it; a click unticks another.
    ASSERT_TRUE(harness.tabTo(u"export-section-preferences"_s));
    harness.key(Qt::Key_Space);
    harness.click(u"export-section-vocabulary"_s);
    harness.click(u"export-section-saved"_s);
    harness.click(u"export-section-access"_s);
    EXPECT_FALSE(harness.property(u"export-section-preferences"_s, "checked").toBool());
    ASSERT_TRUE(harness.tabTo(u"export-sections-choose"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(harness.waitClosed(u"export-sections-dialog"_s));
    // Of the five boxes ticked at opening, Space cleared preferences and the clicks cleared
    // vocabulary, saved and access. That leaves boards, as activity was never ticked.
    EXPECT_EQ(chosenOf(chosen), QStringList{u"boards"_s});

    // Opened again: the activity record is unticked again; ticked, it goes with the rest.
    ASSERT_TRUE(harness.openPopup(u"export-sections-dialog"_s));
    EXPECT_FALSE(harness.property(u"export-section-activity"_s, "checked").toBool());
    harness.click(u"export-section-activity"_s);
    harness.click(u"export-sections-choose"_s);
    ASSERT_TRUE(harness.waitClosed(u"export-sections-dialog"_s));
    // List equality includes order, so activity has to come last. The four groups unticked in the
    // first round are back, because reopening restored their ticks.
    EXPECT_EQ(chosenOf(chosen), (QStringList{u"preferences"_s, u"vocabulary"_s, u"boards"_s, u"saved"_s,
                                             u"access"_s, u"activity"_s}));
}

TEST(ExportSectionsDialog, NothingTickedCannotBeChosenAndEscapeClosesWithNothing)
{
    DialogHarness harness;
    ASSERT_NE(harness.loadQml(host), nullptr);
    QObject *dialog = harness.find(u"export-sections-dialog"_s);
    QSignalSpy chosen(dialog, SIGNAL(sectionsChosen(QVariant)));
    ASSERT_TRUE(harness.openPopup(u"export-sections-dialog"_s));
    // Each click unticks, as these five open ticked. Activity opens unticked and is left alone, so
    // nothing remains chosen.
    for (const char *name : {"preferences", "vocabulary", "boards", "saved", "access"}) {
        harness.click(u"export-section-"_s + QLatin1String(name));
    }
    EXPECT_FALSE(harness.usable(u"export-sections-choose"_s));
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"export-sections-dialog"_s));
    // Asks the spy itself rather than chosenOf, which could not tell a missing signal from one
    // with an empty list.
    EXPECT_TRUE(chosen.isEmpty());

    // Opened again, it starts with every group ticked.
    ASSERT_TRUE(harness.openPopup(u"export-sections-dialog"_s));
    EXPECT_TRUE(harness.property(u"export-section-boards"_s, "checked").toBool());
    harness.click(u"export-sections-choose"_s);
    ASSERT_TRUE(harness.waitClosed(u"export-sections-dialog"_s));
    EXPECT_EQ(chosenOf(chosen),
              (QStringList{u"preferences"_s, u"vocabulary"_s, u"boards"_s, u"saved"_s, u"access"_s}));
}

TEST(ExportSectionsDialog, ShowsItsTextsInEnglishUnderAnEnglishLocale)
{
    // The locale reaches the screens as the root gives it: the catalog of that locale in Look.
    DialogHarness harness;
    // The strings are replaced when the host completes, which is before openPopup runs, so the
    // dialog already has them when its texts are read.
    ASSERT_NE(harness.loadQml(R"(
import QtQuick
import Parlima
Item {
    Component.onCompleted: Look.strings = AppStrings.of(Qt.locale("en_GB"))
    ExportSectionsDialog { objectName: "export-sections-dialog" }
}
)"),
              nullptr);
    ASSERT_TRUE(harness.openPopup(u"export-sections-dialog"_s));
    EXPECT_EQ(harness.property(u"export-sections-dialog"_s, "title"),
              u"Export a copy of the active profile"_s);
    EXPECT_EQ(harness.property(u"export-section-boards"_s, "text"), u"Boards, pictures and sounds"_s);
    EXPECT_EQ(harness.property(u"export-sections-cancel"_s, "text"), u"Cancel"_s);
    EXPECT_EQ(harness.property(u"export-sections-choose"_s, "text"), u"Choose destination"_s);
    harness.click(u"export-sections-cancel"_s);
    ASSERT_TRUE(harness.waitClosed(u"export-sections-dialog"_s));
}

} // namespace
