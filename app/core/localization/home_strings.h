// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the communication screen, its menu, its zones and cards and the help dialog, in Spanish
 * (Rioplatense voseo) and English: the `home` group of AppStrings. Texts that insert a value take it as their
 * argument.
 */
class HomeStrings
{
    // Makes the properties and invokable methods usable from QML on a copyable value that is not a
    // QObject. Since a gadget cannot emit change signals, the properties are CONSTANT, and a
    // change of language has to arrive as a new HomeStrings from whoever holds this one.
    Q_GADGET
    Q_PROPERTY(QString profiles READ profiles CONSTANT FINAL)
    Q_PROPERTY(QString boards READ boards CONSTANT FINAL)
    Q_PROPERTY(QString saved READ saved CONSTANT FINAL)
    Q_PROPERTY(QString addTextToMessage READ addTextToMessage CONSTANT FINAL)
    Q_PROPERTY(QString groups READ groups CONSTANT FINAL)
    Q_PROPERTY(QString retryPreferences READ retryPreferences CONSTANT FINAL)
    Q_PROPERTY(QString notAvailableYet READ notAvailableYet CONSTANT FINAL)
    Q_PROPERTY(QString quickAccess READ quickAccess CONSTANT FINAL)
    Q_PROPERTY(QString phraseSaved READ phraseSaved CONSTANT FINAL)
    Q_PROPERTY(QString phraseSaveFailed READ phraseSaveFailed CONSTANT FINAL)
    Q_PROPERTY(QString localDataFailed READ localDataFailed CONSTANT FINAL)
    Q_PROPERTY(QString erasingData READ erasingData CONSTANT FINAL)
    Q_PROPERTY(QString scanHighlight READ scanHighlight CONSTANT FINAL)
    Q_PROPERTY(QString backToGroups READ backToGroups CONSTANT FINAL)
    Q_PROPERTY(QString orderHint READ orderHint CONSTANT FINAL)
    Q_PROPERTY(QString addToMessage READ addToMessage CONSTANT FINAL)
    Q_PROPERTY(QString searchOrTypeLabel READ searchOrTypeLabel CONSTANT FINAL)
    Q_PROPERTY(QString searchOrType READ searchOrType CONSTANT FINAL)
    Q_PROPERTY(QString searchOrTypeTip READ searchOrTypeTip CONSTANT FINAL)
    Q_PROPERTY(QString results READ results CONSTANT FINAL)
    Q_PROPERTY(QString helpTitle READ helpTitle CONSTANT FINAL)
    Q_PROPERTY(QString helpChoose READ helpChoose CONSTANT FINAL)
    Q_PROPERTY(QString helpOrder READ helpOrder CONSTANT FINAL)
    Q_PROPERTY(QString helpReview READ helpReview CONSTANT FINAL)
    Q_PROPERTY(QString helpConfirm READ helpConfirm CONSTANT FINAL)
    Q_PROPERTY(QString helpMenu READ helpMenu CONSTANT FINAL)
    Q_PROPERTY(QString understood READ understood CONSTANT FINAL)
    Q_PROPERTY(QString helpKeyboard READ helpKeyboard CONSTANT FINAL)
    Q_PROPERTY(QString messageOptions READ messageOptions CONSTANT FINAL)
    Q_PROPERTY(QString tapToSpeak READ tapToSpeak CONSTANT FINAL)
    Q_PROPERTY(QString retry READ retry CONSTANT FINAL)
    Q_PROPERTY(QString preferencesSetAside READ preferencesSetAside CONSTANT FINAL)

public:
    // Callable without arguments, so an object can exist before a language has been chosen; it
    // then holds a value-initialised TextLanguage. Explicit, so that a language is not taken for a
    // set of texts by accident.
    explicit HomeStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // The getters from here to preferencesSetAside take no values and differ only in the Key they
    // pass. When adding one, extend the property list, Key and the table in the source file
    // together.
    [[nodiscard]] QString profiles() const { return text(Key::profiles); }
    [[nodiscard]] QString boards() const { return text(Key::boards); }
    [[nodiscard]] QString saved() const { return text(Key::saved); }
    [[nodiscard]] QString addTextToMessage() const { return text(Key::addTextToMessage); }
    [[nodiscard]] QString groups() const { return text(Key::groups); }
    [[nodiscard]] QString retryPreferences() const { return text(Key::retryPreferences); }
    [[nodiscard]] QString notAvailableYet() const { return text(Key::notAvailableYet); }
    [[nodiscard]] QString quickAccess() const { return text(Key::quickAccess); }
    // Success and failure have separate keys, this one and phraseSaveFailed; the caller picks the
    // one that fits, as nothing here knows the result of the saving.
    [[nodiscard]] QString phraseSaved() const { return text(Key::phraseSaved); }
    [[nodiscard]] QString phraseSaveFailed() const { return text(Key::phraseSaveFailed); }
    [[nodiscard]] QString localDataFailed() const { return text(Key::localDataFailed); }
    [[nodiscard]] QString erasingData() const { return text(Key::erasingData); }
    [[nodiscard]] QString scanHighlight() const { return text(Key::scanHighlight); }
    [[nodiscard]] QString backToGroups() const { return text(Key::backToGroups); }
    [[nodiscard]] QString orderHint() const { return text(Key::orderHint); }
    [[nodiscard]] QString addToMessage() const { return text(Key::addToMessage); }
    // Three texts serve the same field with different lengths: this fuller label, the short
    // searchOrType and the instruction in searchOrTypeTip. A change in what the field does should
    // be reflected in all three.
    [[nodiscard]] QString searchOrTypeLabel() const { return text(Key::searchOrTypeLabel); }
    [[nodiscard]] QString searchOrType() const { return text(Key::searchOrType); }
    [[nodiscard]] QString searchOrTypeTip() const { return text(Key::searchOrTypeTip); }
    [[nodiscard]] QString results() const { return text(Key::results); }
    [[nodiscard]] QString helpTitle() const { return text(Key::helpTitle); }
    // The step numbers 1 to 4 are part of the texts from here to helpConfirm, so adding or moving
    // a step means renumbering the rows in both languages.
    [[nodiscard]] QString helpChoose() const { return text(Key::helpChoose); }
    [[nodiscard]] QString helpOrder() const { return text(Key::helpOrder); }
    [[nodiscard]] QString helpReview() const { return text(Key::helpReview); }
    [[nodiscard]] QString helpConfirm() const { return text(Key::helpConfirm); }
    // Names Tab, Enter and Space in its wording, as helpKeyboard does with the arrows, F6 and
    // Escape. Nothing here is linked to the key handling, so changed shortcuts need these texts
    // edited by hand.
    [[nodiscard]] QString helpMenu() const { return text(Key::helpMenu); }
    [[nodiscard]] QString understood() const { return text(Key::understood); }
    [[nodiscard]] QString helpKeyboard() const { return text(Key::helpKeyboard); }
    [[nodiscard]] QString messageOptions() const { return text(Key::messageOptions); }
    [[nodiscard]] QString tapToSpeak() const { return text(Key::tapToSpeak); }
    // The storageProblem sentence for a locked keyring tells the user to press this word, so
    // rewording it means changing that sentence too.
    [[nodiscard]] QString retry() const { return text(Key::retry); }
    [[nodiscard]] QString preferencesSetAside() const { return text(Key::preferencesSetAside); }

    /**
     * Why nothing can be saved, for the reason the profile store gave ("store_damaged",
     * "key_missing", "keyring_locked", "keyring_absent", "keyring_unavailable", "folder_unwritable",
     * "store_in_use", "write_failed"; anything else gives the general sentence).
     */
    Q_INVOKABLE [[nodiscard]] QString storageProblem(const QString &reason) const;

    /** A message item's accessible name: its text, its place (from 1) and the number of items. */
    Q_INVOKABLE [[nodiscard]] QString elementPosition(const QString &item, int position, int count) const;
    // This and the next two methods take the visible name of the thing they describe and return a
    // complete phrase. They are invokable because a property cannot take an argument.
    Q_INVOKABLE [[nodiscard]] QString removeElement(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString openGroup(const QString &group) const;
    Q_INVOKABLE [[nodiscard]] QString suggestion(const QString &label) const;
    /** What a screen reader hears after a card is added or removed: the message as it now reads. */
    Q_INVOKABLE [[nodiscard]] QString messageNow(const QString &message) const;

    // Two objects with the same language give the same texts, so no text has to be compared. This
    // holds only while m_language is the sole member.
    bool operator==(const HomeStrings &other) const { return m_language == other.m_language; }

private:
    // The place of each name is its index in the table, from profiles at 0 to preferencesSetAside
    // at 31. The phrases with inserted values have no key here, because their methods carry their
    // own wording.
    enum class Key {
        profiles,
        boards,
        saved,
        addTextToMessage,
        groups,
        retryPreferences,
        notAvailableYet,
        quickAccess,
        phraseSaved,
        phraseSaveFailed,
        localDataFailed,
        erasingData,
        scanHighlight,
        backToGroups,
        orderHint,
        addToMessage,
        searchOrTypeLabel,
        searchOrType,
        searchOrTypeTip,
        results,
        helpTitle,
        helpChoose,
        helpOrder,
        helpReview,
        helpConfirm,
        helpMenu,
        // Sits between helpMenu and helpKeyboard although it is a button text; moving it to a
        // tidier place requires moving its row as well.
        understood,
        helpKeyboard,
        messageOptions,
        tapToSpeak,
        retry,
        preferencesSetAside,
        // Ends the list with the value 32, the number of texts. A key placed after it would fall
        // outside that number.
        count
    };

    // The single way from a Key to its wording. It is const and changes nothing in the object, so
    // getters can be called in any order.
    [[nodiscard]] QString text(Key key) const;

    // Used both for the table lookup and for the sentences with values, so the two kinds of text
    // cannot end up in different languages within one object.
    TextLanguage m_language;
};

} // namespace parlima

// Registers the type for use in QVariant. It is placed after the namespace closes because the
// macro specialises a template of Qt's at global scope.
Q_DECLARE_METATYPE(parlima::HomeStrings)
