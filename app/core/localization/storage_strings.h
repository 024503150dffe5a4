// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the profile's stored records: why a stored record, list or setting is refused
 * when it is read and why saving or erasing one failed, in Spanish (Rioplatense voseo) and English. The
 * stores and codecs of the data layer raise them as their typed errors.
 */
class StorageStrings
{
    // Gives the class a static meta-object without making it a QObject, so the texts can be read
    // as properties while instances stay plain values that can be copied and compared. A gadget
    // has no signals, and each property is CONSTANT: a binding reads it once and is not told of
    // changes. Showing another language therefore takes a new object built with that language. A
    // property, its getter, its key and its pair of texts go together, so adding a text touches
    // all four places.
    Q_GADGET
    Q_PROPERTY(QString invalidRecord READ invalidRecord CONSTANT FINAL)
    Q_PROPERTY(QString unknownProfilesVersion READ unknownProfilesVersion CONSTANT FINAL)
    Q_PROPERTY(QString invalidProfileList READ invalidProfileList CONSTANT FINAL)
    Q_PROPERTY(QString unknownProfileVersion READ unknownProfileVersion CONSTANT FINAL)
    Q_PROPERTY(QString unknownAccessVersion READ unknownAccessVersion CONSTANT FINAL)
    Q_PROPERTY(QString accessInvalidFields READ accessInvalidFields CONSTANT FINAL)
    Q_PROPERTY(QString accessInvalidValues READ accessInvalidValues CONSTANT FINAL)
    Q_PROPERTY(QString accessSaveFailed READ accessSaveFailed CONSTANT FINAL)
    Q_PROPERTY(QString accessEraseFailed READ accessEraseFailed CONSTANT FINAL)
    Q_PROPERTY(QString preferencesSaveFailed READ preferencesSaveFailed CONSTANT FINAL)
    Q_PROPERTY(QString damagedPreferencesEraseFailed READ damagedPreferencesEraseFailed CONSTANT FINAL)
    Q_PROPERTY(QString pinSaveFailed READ pinSaveFailed CONSTANT FINAL)
    Q_PROPERTY(QString pinProtectionFailed READ pinProtectionFailed CONSTANT FINAL)
    Q_PROPERTY(QString modelSettingsInvalid READ modelSettingsInvalid CONSTANT FINAL)
    Q_PROPERTY(QString modelErasureIncomplete READ modelErasureIncomplete CONSTANT FINAL)
    Q_PROPERTY(QString secureStorageUnreachable READ secureStorageUnreachable CONSTANT FINAL)
    Q_PROPERTY(QString storageUnreachable READ storageUnreachable CONSTANT FINAL)
    Q_PROPERTY(QString recordNotConfirmed READ recordNotConfirmed CONSTANT FINAL)
    Q_PROPERTY(QString previousDataNotRemoved READ previousDataNotRemoved CONSTANT FINAL)
    Q_PROPERTY(QString previousDataRemains READ previousDataRemains CONSTANT FINAL)
    Q_PROPERTY(QString profileChangeNotConfirmed READ profileChangeNotConfirmed CONSTANT FINAL)
    Q_PROPERTY(QString invalidBoardGrid READ invalidBoardGrid CONSTANT FINAL)
    Q_PROPERTY(QString invalidCardColor READ invalidCardColor CONSTANT FINAL)
    Q_PROPERTY(QString duplicateCards READ duplicateCards CONSTANT FINAL)
    Q_PROPERTY(QString invalidText READ invalidText CONSTANT FINAL)
    Q_PROPERTY(QString invalidIdentifier READ invalidIdentifier CONSTANT FINAL)
    Q_PROPERTY(QString invalidPictogram READ invalidPictogram CONSTANT FINAL)
    Q_PROPERTY(QString invalidItemCount READ invalidItemCount CONSTANT FINAL)
    Q_PROPERTY(QString unknownSavedVersion READ unknownSavedVersion CONSTANT FINAL)
    Q_PROPERTY(QString duplicateIdentifiers READ duplicateIdentifiers CONSTANT FINAL)
    Q_PROPERTY(QString recentPhrasesWithHistoryOff READ recentPhrasesWithHistoryOff CONSTANT FINAL)
    Q_PROPERTY(QString unknownBoardsVersion READ unknownBoardsVersion CONSTANT FINAL)
    Q_PROPERTY(QString duplicateBoards READ duplicateBoards CONSTANT FINAL)
    Q_PROPERTY(QString unknownVocabularyVersion READ unknownVocabularyVersion CONSTANT FINAL)
    Q_PROPERTY(QString invalidPictogramSettings READ invalidPictogramSettings CONSTANT FINAL)
    Q_PROPERTY(QString pictogramNotInCatalog READ pictogramNotInCatalog CONSTANT FINAL)
    Q_PROPERTY(QString unknownLocalCounts READ unknownLocalCounts CONSTANT FINAL)
    Q_PROPERTY(QString systemVoicesInvalid READ systemVoicesInvalid CONSTANT FINAL)
    Q_PROPERTY(QString speechReplyInvalid READ speechReplyInvalid CONSTANT FINAL)
    Q_PROPERTY(QString documentsReplyInvalid READ documentsReplyInvalid CONSTANT FINAL)

public:
    // Without an argument the object speaks Spanish, because a default TextLanguage is not
    // English. The default argument also makes this the default constructor, which Qt's metatype
    // system uses to create an empty value. Being explicit, it keeps a TextLanguage from turning
    // into a StorageStrings unnoticed.
    explicit StorageStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // The getters from here on follow one pattern: each names its key and lets text() choose the
    // language, so none of them holds a string itself. They return by value, and the result stays
    // valid after this object is gone.
    [[nodiscard]] QString invalidRecord() const { return text(Key::invalidRecord); }
    [[nodiscard]] QString unknownProfilesVersion() const { return text(Key::unknownProfilesVersion); }
    [[nodiscard]] QString invalidProfileList() const { return text(Key::invalidProfileList); }
    // One letter apart from unknownProfilesVersion: this one speaks of a single profile's version,
    // the other of the version of the profiles together. A caller that mixes them up still
    // compiles.
    [[nodiscard]] QString unknownProfileVersion() const { return text(Key::unknownProfileVersion); }
    [[nodiscard]] QString unknownAccessVersion() const { return text(Key::unknownAccessVersion); }
    // Concerns the fields of the access settings, while accessInvalidValues concerns what they
    // contain.
    [[nodiscard]] QString accessInvalidFields() const { return text(Key::accessInvalidFields); }
    [[nodiscard]] QString accessInvalidValues() const { return text(Key::accessInvalidValues); }
    [[nodiscard]] QString accessSaveFailed() const { return text(Key::accessSaveFailed); }
    [[nodiscard]] QString accessEraseFailed() const { return text(Key::accessEraseFailed); }
    [[nodiscard]] QString preferencesSaveFailed() const { return text(Key::preferencesSaveFailed); }
    [[nodiscard]] QString damagedPreferencesEraseFailed() const
    {
        return text(Key::damagedPreferencesEraseFailed);
    }
    [[nodiscard]] QString pinSaveFailed() const { return text(Key::pinSaveFailed); }
    [[nodiscard]] QString pinProtectionFailed() const { return text(Key::pinProtectionFailed); }
    [[nodiscard]] QString modelSettingsInvalid() const { return text(Key::modelSettingsInvalid); }
    [[nodiscard]] QString modelErasureIncomplete() const { return text(Key::modelErasureIncomplete); }
    // Speaks of the secure storage; storageUnreachable is the separate text for the profile's own
    // storage.
    [[nodiscard]] QString secureStorageUnreachable() const { return text(Key::secureStorageUnreachable); }
    [[nodiscard]] QString storageUnreachable() const { return text(Key::storageUnreachable); }
    [[nodiscard]] QString recordNotConfirmed() const { return text(Key::recordNotConfirmed); }
    [[nodiscard]] QString previousDataNotRemoved() const { return text(Key::previousDataNotRemoved); }
    // States that old data is still there, whereas previousDataNotRemoved reports that removing it
    // failed.
    [[nodiscard]] QString previousDataRemains() const { return text(Key::previousDataRemains); }
    [[nodiscard]] QString profileChangeNotConfirmed() const { return text(Key::profileChangeNotConfirmed); }
    [[nodiscard]] QString invalidBoardGrid() const { return text(Key::invalidBoardGrid); }
    [[nodiscard]] QString invalidCardColor() const { return text(Key::invalidCardColor); }
    [[nodiscard]] QString duplicateCards() const { return text(Key::duplicateCards); }
    [[nodiscard]] QString invalidText() const { return text(Key::invalidText); }
    [[nodiscard]] QString invalidIdentifier() const { return text(Key::invalidIdentifier); }
    [[nodiscard]] QString invalidPictogram() const { return text(Key::invalidPictogram); }
    [[nodiscard]] QString invalidItemCount() const { return text(Key::invalidItemCount); }
    [[nodiscard]] QString unknownSavedVersion() const { return text(Key::unknownSavedVersion); }
    [[nodiscard]] QString duplicateIdentifiers() const { return text(Key::duplicateIdentifiers); }
    [[nodiscard]] QString recentPhrasesWithHistoryOff() const
    {
        return text(Key::recentPhrasesWithHistoryOff);
    }
    [[nodiscard]] QString unknownBoardsVersion() const { return text(Key::unknownBoardsVersion); }
    [[nodiscard]] QString duplicateBoards() const { return text(Key::duplicateBoards); }
    [[nodiscard]] QString unknownVocabularyVersion() const { return text(Key::unknownVocabularyVersion); }
    [[nodiscard]] QString invalidPictogramSettings() const { return text(Key::invalidPictogramSettings); }
    [[nodiscard]] QString pictogramNotInCatalog() const { return text(Key::pictogramNotInCatalog); }
    [[nodiscard]] QString unknownLocalCounts() const { return text(Key::unknownLocalCounts); }
    [[nodiscard]] QString systemVoicesInvalid() const { return text(Key::systemVoicesInvalid); }
    [[nodiscard]] QString speechReplyInvalid() const { return text(Key::speechReplyInvalid); }
    [[nodiscard]] QString documentsReplyInvalid() const { return text(Key::documentsReplyInvalid); }

    // The language is the only state, so two objects with the same language give equal texts for
    // every key and count as equal. A new member that changes the texts has to join this
    // comparison, or objects that differ would pass as the same.
    bool operator==(const StorageStrings &other) const { return m_language == other.m_language; }

private:
    // The numbers run from 0 without gaps and serve as row indexes into the table in text().
    // Giving an enumerator an explicit value would break that match. The enum is private, so
    // callers reach a text by its getter, and the keys can be renumbered without touching them as
    // long as the table is reordered alike.
    enum class Key {
        // Value 0, the first pair of the table.
        invalidRecord,
        unknownProfilesVersion,
        invalidProfileList,
        unknownProfileVersion,
        unknownAccessVersion,
        accessInvalidFields,
        accessInvalidValues,
        accessSaveFailed,
        accessEraseFailed,
        preferencesSaveFailed,
        damagedPreferencesEraseFailed,
        pinSaveFailed,
        pinProtectionFailed,
        modelSettingsInvalid,
        modelErasureIncomplete,
        secureStorageUnreachable,
        storageUnreachable,
        recordNotConfirmed,
        previousDataNotRemoved,
        previousDataRemains,
        // Value 20. A key inserted above this one moves it and all that follow by one, so the new
        // pair has to go in at the same row.
        profileChangeNotConfirmed,
        invalidBoardGrid,
        invalidCardColor,
        duplicateCards,
        invalidText,
        invalidIdentifier,
        invalidPictogram,
        invalidItemCount,
        unknownSavedVersion,
        duplicateIdentifiers,
        recentPhrasesWithHistoryOff,
        unknownBoardsVersion,
        duplicateBoards,
        unknownVocabularyVersion,
        invalidPictogramSettings,
        pictogramNotInCatalog,
        unknownLocalCounts,
        systemVoicesInvalid,
        speechReplyInvalid,
        documentsReplyInvalid,
        // Not a text but the number of them: with documentsReplyInvalid at 39, this is 40, which
        // the table's static_assert compares with its number of pairs. It must stay last, since a
        // key placed after it would not be counted.
        count,
    };

    // Defined in the source file, which keeps the sentences out of this header: a change of
    // wording recompiles one file and not every file that includes this one.
    [[nodiscard]] QString text(Key key) const;
    template <typename... Values>
    [[nodiscard]] QString filled(Key key, const Values &...values) const
    {
        return text(key).arg(values...);
    }

    // Set by the constructor and not changed by any method here, which is what lets the properties
    // be declared CONSTANT.
    TextLanguage m_language;
};

} // namespace parlima

// Lets the type travel in a QVariant. The macro specialises a Qt template, so it stands outside
// the namespace, names the type in full and comes after the complete class.
Q_DECLARE_METATYPE(parlima::StorageStrings)
