// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

namespace parlima {

/**
 * @brief The texts of the privacy page and the deletion dialog, in Spanish (Rioplatense voseo) and English:
 * the `privacy` group of AppStrings. Texts that insert a value take it as their argument. Texts that name the
 * platform take its name from the host.
 */
class PrivacyStrings
{
    // Generates the meta-object that lets QML read the properties and call the invokable functions
    // on a copyable value. Only what is declared that way is visible there. The names of the
    // access methods and the progress figures are neither properties nor invokable, so they serve
    // C++ callers alone. The properties are listed in another order than Key, which does no harm,
    // because each is tied to its getter by name.
    Q_GADGET
    Q_PROPERTY(QString erasedVerified READ erasedVerified CONSTANT FINAL)
    Q_PROPERTY(QString stopVerified READ stopVerified CONSTANT FINAL)
    Q_PROPERTY(QString erasureIncomplete READ erasureIncomplete CONSTANT FINAL)
    Q_PROPERTY(QString heading READ heading CONSTANT FINAL)
    Q_PROPERTY(QString introduction READ introduction CONSTANT FINAL)
    Q_PROPERTY(QString deviceVoice READ deviceVoice CONSTANT FINAL)
    Q_PROPERTY(QString remotePausedTitle READ remotePausedTitle CONSTANT FINAL)
    Q_PROPERTY(QString keysTitle READ keysTitle CONSTANT FINAL)
    Q_PROPERTY(QString copiesTitle READ copiesTitle CONSTANT FINAL)
    Q_PROPERTY(QString optionalHistory READ optionalHistory CONSTANT FINAL)
    Q_PROPERTY(QString noHistoryTitle READ noHistoryTitle CONSTANT FINAL)
    Q_PROPERTY(QString historyOff READ historyOff CONSTANT FINAL)
    Q_PROPERTY(QString noHistory READ noHistory CONSTANT FINAL)
    Q_PROPERTY(QString arasaacTitle READ arasaacTitle CONSTANT FINAL)
    Q_PROPERTY(QString arasaacCredit READ arasaacCredit CONSTANT FINAL)
    Q_PROPERTY(QString deletionIntro READ deletionIntro CONSTANT FINAL)
    Q_PROPERTY(QString chooseData READ chooseData CONSTANT FINAL)
    Q_PROPERTY(QString erasing READ erasing CONSTANT FINAL)
    Q_PROPERTY(QString stopUnconfirmed READ stopUnconfirmed CONSTANT FINAL)
    Q_PROPERTY(QString retryPending READ retryPending CONSTANT FINAL)
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT FINAL)
    Q_PROPERTY(QString dialogWarning READ dialogWarning CONSTANT FINAL)
    Q_PROPERTY(QString selectAll READ selectAll CONSTANT FINAL)
    Q_PROPERTY(QString eraseSelection READ eraseSelection CONSTANT FINAL)
    Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT FINAL)
    Q_PROPERTY(QString confirmIntro READ confirmIntro CONSTANT FINAL)
    Q_PROPERTY(QString confirmWarning READ confirmWarning CONSTANT FINAL)
    Q_PROPERTY(QString confirmErase READ confirmErase CONSTANT FINAL)
    Q_PROPERTY(QString progressTitle READ progressTitle CONSTANT FINAL)
    Q_PROPERTY(QString lastDay READ lastDay CONSTANT FINAL)
    Q_PROPERTY(QString lastWeek READ lastWeek CONSTANT FINAL)
    Q_PROPERTY(QString lastMonth READ lastMonth CONSTANT FINAL)
    Q_PROPERTY(QString progressOff READ progressOff CONSTANT FINAL)
    Q_PROPERTY(QString progressUnreadable READ progressUnreadable CONSTANT FINAL)
    Q_PROPERTY(QString topWordsTitle READ topWordsTitle CONSTANT FINAL)
    Q_PROPERTY(QString noWords READ noWords CONSTANT FINAL)
    Q_PROPERTY(QString byMethodTitle READ byMethodTitle CONSTANT FINAL)
    Q_PROPERTY(QString messagesPerMethod READ messagesPerMethod CONSTANT FINAL)
    Q_PROPERTY(QString activitySwitch READ activitySwitch CONSTANT FINAL)
    Q_PROPERTY(QString activitySection READ activitySection CONSTANT FINAL)
    Q_PROPERTY(QString activityKept READ activityKept CONSTANT FINAL)
    Q_PROPERTY(QString activityUnavailable READ activityUnavailable CONSTANT FINAL)
    Q_PROPERTY(QString exportActivity READ exportActivity CONSTANT FINAL)
    Q_PROPERTY(QString exportLam READ exportLam CONSTANT FINAL)
    Q_PROPERTY(QString exportObl READ exportObl CONSTANT FINAL)
    Q_PROPERTY(QString exportAnonymised READ exportAnonymised CONSTANT FINAL)
    Q_PROPERTY(QString activityExported READ activityExported CONSTANT FINAL)
    Q_PROPERTY(QString activityNotExported READ activityNotExported CONSTANT FINAL)

public:
    // Stores the language and builds no texts, so creating or copying an object costs little. With
    // no argument the language is a value-initialized TextLanguage, which lets Qt make an instance
    // by itself.
    explicit PrivacyStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // Claims that the erasure of the listed groups was verified, so it suits only a run in which
    // no group failed. erasureIncomplete() is the text for the other outcome.
    [[nodiscard]] QString erasedVerified() const { return text(Key::erasedVerified); }
    [[nodiscard]] QString stopVerified() const { return text(Key::stopVerified); }
    [[nodiscard]] QString erasureIncomplete() const { return text(Key::erasureIncomplete); }
    [[nodiscard]] QString heading() const { return text(Key::heading); }
    [[nodiscard]] QString introduction() const { return text(Key::introduction); }
    [[nodiscard]] QString deviceVoice() const { return text(Key::deviceVoice); }
    [[nodiscard]] QString remotePausedTitle() const { return text(Key::remotePausedTitle); }
    [[nodiscard]] QString keysTitle() const { return text(Key::keysTitle); }
    [[nodiscard]] QString copiesTitle() const { return text(Key::copiesTitle); }
    [[nodiscard]] QString optionalHistory() const { return text(Key::optionalHistory); }
    [[nodiscard]] QString noHistoryTitle() const { return text(Key::noHistoryTitle); }
    // The text quotes the path to the setting, Saved and then Recent, by its labels. If those
    // labels change, both versions in the table have to follow.
    [[nodiscard]] QString historyOff() const { return text(Key::historyOff); }
    // This is a statement to the user about what is kept in memory and what is stored. A change in
    // what the app saves makes it necessary to revise the text, not just the code that saves.
    [[nodiscard]] QString noHistory() const { return text(Key::noHistory); }
    [[nodiscard]] QString arasaacTitle() const { return text(Key::arasaacTitle); }
    // The credit names the author, source, licence and owner of the pictograms. The CC BY-NC-SA
    // licence requires attribution, so these details have to survive any rewording.
    [[nodiscard]] QString arasaacCredit() const { return text(Key::arasaacCredit); }
    [[nodiscard]] QString deletionIntro() const { return text(Key::deletionIntro); }
    [[nodiscard]] QString chooseData() const { return text(Key::chooseData); }
    [[nodiscard]] QString erasing() const { return text(Key::erasing); }
    // Concerns stopping the voice or the microphone, not the erasure itself; stopVerified() is its
    // opposite.
    [[nodiscard]] QString stopUnconfirmed() const { return text(Key::stopUnconfirmed); }
    [[nodiscard]] QString retryPending() const { return text(Key::retryPending); }
    [[nodiscard]] QString dialogTitle() const { return text(Key::dialogTitle); }
    [[nodiscard]] QString dialogWarning() const { return text(Key::dialogWarning); }
    [[nodiscard]] QString selectAll() const { return text(Key::selectAll); }
    [[nodiscard]] QString eraseSelection() const { return text(Key::eraseSelection); }
    [[nodiscard]] QString confirmTitle() const { return text(Key::confirmTitle); }
    // Also the first line that erasureLines() returns, so a change of wording shows up there too.
    [[nodiscard]] QString confirmIntro() const { return text(Key::confirmIntro); }
    // Quotes the «Cancel» button by its label and serves as the last line of erasureLines(). The
    // label of the button in the dialog has to match the quoted word.
    [[nodiscard]] QString confirmWarning() const { return text(Key::confirmWarning); }
    [[nodiscard]] QString confirmErase() const { return text(Key::confirmErase); }
    [[nodiscard]] QString progressTitle() const { return text(Key::progressTitle); }
    [[nodiscard]] QString lastDay() const { return text(Key::lastDay); }
    [[nodiscard]] QString lastWeek() const { return text(Key::lastWeek); }
    [[nodiscard]] QString lastMonth() const { return text(Key::lastMonth); }
    // Sends the user to the "Privacy and data" page by name, so it depends on the title that page
    // has in each language.
    [[nodiscard]] QString progressOff() const { return text(Key::progressOff); }
    // Covers a record that could not be read. It is kept apart from noWords(), which covers a
    // record with no spoken messages in the chosen period, so that a failure does not look like an
    // absence of activity.
    [[nodiscard]] QString progressUnreadable() const { return text(Key::progressUnreadable); }
    // The number 20 is written into both versions of the title and is not passed in. Code that
    // limits the list of words has to use the same number.
    [[nodiscard]] QString topWordsTitle() const { return text(Key::topWordsTitle); }
    [[nodiscard]] QString noWords() const { return text(Key::noWords); }
    [[nodiscard]] QString byMethodTitle() const { return text(Key::byMethodTitle); }
    [[nodiscard]] QString messagesPerMethod() const { return text(Key::messagesPerMethod); }
    [[nodiscard]] QString activitySection() const { return text(Key::activitySection); }
    [[nodiscard]] QString activitySwitch() const { return text(Key::activitySwitch); }
    [[nodiscard]] QString activityKept() const { return text(Key::activityKept); }
    [[nodiscard]] QString activityUnavailable() const { return text(Key::activityUnavailable); }
    [[nodiscard]] QString exportActivity() const { return text(Key::exportActivity); }
    [[nodiscard]] QString exportLam() const { return text(Key::exportLam); }
    [[nodiscard]] QString exportObl() const { return text(Key::exportObl); }
    [[nodiscard]] QString exportAnonymised() const { return text(Key::exportAnonymised); }
    [[nodiscard]] QString activityExported() const { return text(Key::activityExported); }
    [[nodiscard]] QString activityNotExported() const { return text(Key::activityNotExported); }

    // Invokable because it takes an argument, which a property cannot. QML passes the platform
    // name on each call.
    Q_INVOKABLE [[nodiscard]] QString deviceVoiceText(const QString &platform) const;
    Q_INVOKABLE [[nodiscard]] QString copiesText(const QString &platform) const;
    // Makes one line per group, together with areaFailed(), so that a partly successful erasure
    // can be reported group by group.
    Q_INVOKABLE [[nodiscard]] QString areaErased(const QString &area) const;
    /** The progress page's figures, each with its value already written out. */
    [[nodiscard]] QString messagesSpoken(int messages) const;
    // Takes text and not a number, which leaves rounding and the decimal separator to the caller.
    [[nodiscard]] QString wordsPerMinute(const QString &value) const;
    [[nodiscard]] QString selectionsPerWord(const QString &value) const;
    // The share includes its percent sign, since the label does not add one.
    [[nodiscard]] QString cardsFromSuggestions(const QString &share) const;
    [[nodiscard]] QString coreVocabulary(const QString &share) const;
    /** One access method's figures as a sentence. */
    [[nodiscard]] QString methodFigures(const QString &method, int messages, const QString &rate,
                                        const QString &selections, const QString &share) const;
    /** The names of the access methods: touch, keyboard, one switch, two switches, dwell. */
    [[nodiscard]] QString methodTouch() const { return text(Key::methodTouch); }
    // A plain function like its neighbours: C++ code picks the name for a given method and can
    // pass it on to methodFigures().
    [[nodiscard]] QString methodKeyboard() const { return text(Key::methodKeyboard); }
    [[nodiscard]] QString methodOneSwitch() const { return text(Key::methodOneSwitch); }
    [[nodiscard]] QString methodTwoSwitches() const { return text(Key::methodTwoSwitches); }
    [[nodiscard]] QString methodDwell() const { return text(Key::methodDwell); }
    Q_INVOKABLE [[nodiscard]] QString areaFailed(const QString &area) const;
    /** The confirmation's lines before erasing the groups called @p labels: one line per group. */
    Q_INVOKABLE [[nodiscard]] QStringList erasureLines(const QStringList &labels) const;

    // Every text depends only on the language, the key and the arguments, so equal languages mean
    // equal texts.
    bool operator==(const PrivacyStrings &other) const { return m_language == other.m_language; }

private:
    // Scoped, so that its enumerators can bear the same names as the getters. The order has to
    // match the rows of the table in text(), because a row carries no key of its own. To add a
    // text, put its name and its row at the same position in both lists, then add the getter and
    // the property.
    enum class Key {
        erasedVerified,
        stopVerified,
        erasureIncomplete,
        heading,
        introduction,
        deviceVoice,
        remotePausedTitle,
        keysTitle,
        copiesTitle,
        optionalHistory,
        noHistoryTitle,
        historyOff,
        noHistory,
        arasaacTitle,
        arasaacCredit,
        deletionIntro,
        chooseData,
        erasing,
        stopUnconfirmed,
        retryPending,
        dialogTitle,
        dialogWarning,
        selectAll,
        eraseSelection,
        confirmTitle,
        confirmIntro,
        confirmWarning,
        confirmErase,
        // The keys for recording activity and for progress come after those of the deletion
        // dialog. The groups only help the reader; what counts is the position, which is 28 here.
        activitySwitch,
        activityKept,
        activityUnavailable,
        exportActivity,
        exportLam,
        exportObl,
        exportAnonymised,
        activityExported,
        activityNotExported,
        progressTitle,
        lastDay,
        lastWeek,
        lastMonth,
        progressOff,
        progressUnreadable,
        topWordsTitle,
        noWords,
        byMethodTitle,
        messagesPerMethod,
        // The five method names have keys like any other text, from 47 to 51, although no property
        // exposes them.
        methodTouch,
        methodKeyboard,
        methodOneSwitch,
        methodTwoSwitches,
        methodDwell,
        // Stands last and apart from the other activity keys, and its row is likewise the last in
        // the table. Moving it up to them would mean moving the row as well.
        activitySection,
        // Gives the number of texts, 53, as long as it stays at the end and the values run on from
        // 0 without gaps.
        count
    };

    // Serves the getters and, through confirmIntro() and confirmWarning(), erasureLines() too. The
    // functions that insert values bypass it and go straight to m_language.
    [[nodiscard]] QString text(Key key) const;

    // The only state of the object. It selects the half of a table row in text() and the version
    // of each sentence with inserted values, so both kinds of text come out in the same language.
    TextLanguage m_language;
};

} // namespace parlima

// Placed after the namespace is closed, because the macro has to specialize its template at global
// scope, and after the class, because it needs the full definition.
Q_DECLARE_METATYPE(parlima::PrivacyStrings)
