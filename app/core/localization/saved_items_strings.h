// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the saved-items dialog ("Guardados"), its item menus, its label dialog, the
 * saved phrase editor and the position chooser, in Spanish (Rioplatense voseo) and English: the
 * `savedItems` group of AppStrings. Texts that name an item take it as their argument.
 */
class SavedItemsStrings
{
    // Offers the wording of the saved-items dialogs to QML and C++ as a value type that stores
    // only a language. Reading a property calls its accessor, which passes a private key to
    // text(); that method, in the source file, returns the row's sentence for the stored language.
    // Texts with an item's label, a position or a limit are invokable methods with their own
    // patterns, outside the keys. Nothing signals a change, because the properties are CONSTANT:
    // another language means another object.
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString noSavedItems READ noSavedItems CONSTANT FINAL)
    Q_PROPERTY(QString retry READ retry CONSTANT FINAL)
    Q_PROPERTY(QString search READ search CONSTANT FINAL)
    Q_PROPERTY(QString clearSearch READ clearSearch CONSTANT FINAL)
    Q_PROPERTY(QString favoritesTab READ favoritesTab CONSTANT FINAL)
    Q_PROPERTY(QString phrasesTab READ phrasesTab CONSTANT FINAL)
    Q_PROPERTY(QString recentTab READ recentTab CONSTANT FINAL)
    Q_PROPERTY(QString saveMessagePictograms READ saveMessagePictograms CONSTANT FINAL)
    Q_PROPERTY(QString missingPictogram READ missingPictogram CONSTANT FINAL)
    Q_PROPERTY(QString renameFavorite READ renameFavorite CONSTANT FINAL)
    Q_PROPERTY(QString newPhrase READ newPhrase CONSTANT FINAL)
    Q_PROPERTY(QString reviewAndSave READ reviewAndSave CONSTANT FINAL)
    Q_PROPERTY(QString moveToPosition READ moveToPosition CONSTANT FINAL)
    Q_PROPERTY(QString duplicatePhrase READ duplicatePhrase CONSTANT FINAL)
    Q_PROPERTY(QString useAsNewMessage READ useAsNewMessage CONSTANT FINAL)
    Q_PROPERTY(QString replaceMessageTitle READ replaceMessageTitle CONSTANT FINAL)
    Q_PROPERTY(QString replaceMessageText READ replaceMessageText CONSTANT FINAL)
    Q_PROPERTY(QString replaceMessage READ replaceMessage CONSTANT FINAL)
    Q_PROPERTY(QString history READ history CONSTANT FINAL)
    Q_PROPERTY(QString historyNote READ historyNote CONSTANT FINAL)
    Q_PROPERTY(QString historyConfirmTitle READ historyConfirmTitle CONSTANT FINAL)
    Q_PROPERTY(QString historyConfirmText READ historyConfirmText CONSTANT FINAL)
    Q_PROPERTY(QString enableHistory READ enableHistory CONSTANT FINAL)
    Q_PROPERTY(QString clearRecent READ clearRecent CONSTANT FINAL)
    Q_PROPERTY(QString changeFailed READ changeFailed CONSTANT FINAL)
    Q_PROPERTY(QString close READ close CONSTANT FINAL)
    Q_PROPERTY(QString cancel READ cancel CONSTANT FINAL)
    Q_PROPERTY(QString edit READ edit CONSTANT FINAL)
    Q_PROPERTY(QString moveUp READ moveUp CONSTANT FINAL)
    Q_PROPERTY(QString moveDown READ moveDown CONSTANT FINAL)
    Q_PROPERTY(QString remove READ remove CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString save READ save CONSTANT FINAL)
    Q_PROPERTY(QString editPhrase READ editPhrase CONSTANT FINAL)
    Q_PROPERTY(QString phraseName READ phraseName CONSTANT FINAL)
    Q_PROPERTY(QString phraseText READ phraseText CONSTANT FINAL)
    Q_PROPERTY(QString savePhrase READ savePhrase CONSTANT FINAL)
    Q_PROPERTY(QString writeAName READ writeAName CONSTANT FINAL)
    Q_PROPERTY(QString writeThePhrase READ writeThePhrase CONSTANT FINAL)
    Q_PROPERTY(QString currentPosition READ currentPosition CONSTANT FINAL)
    Q_PROPERTY(QString favoritesFull READ favoritesFull CONSTANT FINAL)
    Q_PROPERTY(QString itemGone READ itemGone CONSTANT FINAL)

public:
    // Explicit, so a function expecting these texts does not accept a plain language by accident.
    // The default argument covers default construction, which the metatype at the end of the file
    // relies on.
    explicit SavedItemsStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // The accessors return the QString by value and are marked nodiscard, since calling one
    // without using its result has no purpose.
    [[nodiscard]] QString title() const { return text(Key::title); }
    [[nodiscard]] QString noSavedItems() const { return text(Key::noSavedItems); }
    [[nodiscard]] QString retry() const { return text(Key::retry); }
    [[nodiscard]] QString search() const { return text(Key::search); }
    [[nodiscard]] QString clearSearch() const { return text(Key::clearSearch); }
    [[nodiscard]] QString favoritesTab() const { return text(Key::favoritesTab); }
    [[nodiscard]] QString phrasesTab() const { return text(Key::phrasesTab); }
    [[nodiscard]] QString recentTab() const { return text(Key::recentTab); }
    [[nodiscard]] QString saveMessagePictograms() const { return text(Key::saveMessagePictograms); }
    // Says that the reference was kept, so it suits an entry that remains stored while its
    // pictogram cannot be found, and not one that was dropped.
    [[nodiscard]] QString missingPictogram() const { return text(Key::missingPictogram); }
    [[nodiscard]] QString renameFavorite() const { return text(Key::renameFavorite); }
    [[nodiscard]] QString newPhrase() const { return text(Key::newPhrase); }
    [[nodiscard]] QString reviewAndSave() const { return text(Key::reviewAndSave); }
    // The general label of the action; moveToPositionTitle() is the longer form that names the
    // item.
    [[nodiscard]] QString moveToPosition() const { return text(Key::moveToPosition); }
    [[nodiscard]] QString duplicatePhrase() const { return text(Key::duplicatePhrase); }
    [[nodiscard]] QString useAsNewMessage() const { return text(Key::useAsNewMessage); }
    // This text, replaceMessageText() and replaceMessage() form one set: the question, the
    // explanation and the label of the action.
    [[nodiscard]] QString replaceMessageTitle() const { return text(Key::replaceMessageTitle); }
    // Promises that Undo brings the previous message back, so the replacement has to be undoable
    // wherever this is shown.
    [[nodiscard]] QString replaceMessageText() const { return text(Key::replaceMessageText); }
    [[nodiscard]] QString replaceMessage() const { return text(Key::replaceMessage); }
    [[nodiscard]] QString history() const { return text(Key::history); }
    // Tells the user that turning the history off also clears the recent phrases. This class only
    // words that rule; the code that turns the history off has to carry it out.
    [[nodiscard]] QString historyNote() const { return text(Key::historyNote); }
    [[nodiscard]] QString historyConfirmTitle() const { return text(Key::historyConfirmTitle); }
    // The 50 phrases and 30 days are written into both sentences and are not passed in. If the
    // limits of the history change, the two languages must be edited as well, or the user agrees
    // to something else than what happens.
    [[nodiscard]] QString historyConfirmText() const { return text(Key::historyConfirmText); }
    [[nodiscard]] QString enableHistory() const { return text(Key::enableHistory); }
    // Clears the recent phrases as an action of its own, as opposed to turning the history off.
    [[nodiscard]] QString clearRecent() const { return text(Key::clearRecent); }
    // Covers both reading and saving, so it does not tell the user which of the two failed.
    [[nodiscard]] QString changeFailed() const { return text(Key::changeFailed); }
    [[nodiscard]] QString close() const { return text(Key::close); }
    [[nodiscard]] QString cancel() const { return text(Key::cancel); }
    [[nodiscard]] QString edit() const { return text(Key::edit); }
    [[nodiscard]] QString moveUp() const { return text(Key::moveUp); }
    [[nodiscard]] QString moveDown() const { return text(Key::moveDown); }
    // The text shown is "Eliminar" or "Delete"; the method cannot be called delete, which is a C++
    // keyword.
    [[nodiscard]] QString remove() const { return text(Key::remove); }
    [[nodiscard]] QString name() const { return text(Key::name); }
    [[nodiscard]] QString save() const { return text(Key::save); }
    [[nodiscard]] QString editPhrase() const { return text(Key::editPhrase); }
    [[nodiscard]] QString phraseName() const { return text(Key::phraseName); }
    [[nodiscard]] QString phraseText() const { return text(Key::phraseText); }
    [[nodiscard]] QString savePhrase() const { return text(Key::savePhrase); }
    // For a name left empty, where writeThePhrase() is the matching request for the phrase itself;
    // upToCharacters() covers values that are too long.
    [[nodiscard]] QString writeAName() const { return text(Key::writeAName); }
    [[nodiscard]] QString writeThePhrase() const { return text(Key::writeThePhrase); }
    [[nodiscard]] QString currentPosition() const { return text(Key::currentPosition); }
    // Gives no number, unlike the text about the history, so it stays true if the maximum changes.
    [[nodiscard]] QString favoritesFull() const { return text(Key::favoritesFull); }
    // For an action on an item that has meanwhile left the saved ones, for example when its menu
    // was opened before it was removed.
    [[nodiscard]] QString itemGone() const { return text(Key::itemGone); }

    /** The tooltip of an item's options button: "Opciones de " and the label. */
    Q_INVOKABLE [[nodiscard]] QString optionsOf(const QString &label) const;
    /** The position chooser's title for the item called @p label. */
    Q_INVOKABLE [[nodiscard]] QString moveToPositionTitle(const QString &label) const;
    /** One position of the chooser: its number counted from 1, ". " and the label of the item there. */
    Q_INVOKABLE [[nodiscard]] QString positionRow(int number, const QString &label) const;
    /** The phrase editor's complaint about a value longer than @p limit. */
    Q_INVOKABLE [[nodiscard]] QString upToCharacters(int limit) const;

    // Equal languages mean equal texts, because no object holds wording of its own.
    bool operator==(const SavedItemsStrings &other) const { return m_language == other.m_language; }

private:
    // The order is a contract with the table in the source file: title is 0, close is 26 and
    // itemGone is 42. Being a scoped enum, it can hold names such as title and close that are also
    // methods of the class.
    enum class Key {
        title,
        noSavedItems,
        retry,
        search,
        clearSearch,
        favoritesTab,
        phrasesTab,
        recentTab,
        saveMessagePictograms,
        missingPictogram,
        renameFavorite,
        newPhrase,
        reviewAndSave,
        moveToPosition,
        duplicatePhrase,
        useAsNewMessage,
        replaceMessageTitle,
        replaceMessageText,
        replaceMessage,
        history,
        historyNote,
        historyConfirmTitle,
        historyConfirmText,
        enableHistory,
        clearRecent,
        changeFailed,
        close,
        cancel,
        edit,
        moveUp,
        moveDown,
        remove,
        name,
        save,
        editPhrase,
        phraseName,
        phraseText,
        savePhrase,
        writeAName,
        writeThePhrase,
        currentPosition,
        favoritesFull,
        itemGone,
        // Equals 43, the number of texts, as long as it stays last and no key is given an explicit
        // value. It must not be passed to text(), having no row.
        count
    };

    // Private, so code outside the class reaches the texts by accessor and never depends on the
    // numbering of the keys.
    [[nodiscard]] QString text(Key key) const;

    // The only state. It is set on construction and changes only when a whole object is assigned
    // over this one.
    TextLanguage m_language;
};

} // namespace parlima

// Makes the type known to QVariant, which needs it to be copyable and default constructible; keep
// both when adding members.
Q_DECLARE_METATYPE(parlima::SavedItemsStrings)
