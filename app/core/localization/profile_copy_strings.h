// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of profile copies (export and import): why a copy is refused, the summary of what
 * an import brings and what the profiles dialog says when a copy fails, in Spanish (Rioplatense voseo)
 * and English. Texts that name a profile or a count take it as their argument.
 */
class ProfileCopyStrings
{
    // Gives QML and C++ the messages of profile copies as a small value that holds nothing but a
    // language. Texts without markers are constant properties whose getters look up a private key,
    // while texts with markers are invokable methods, since a property cannot take arguments. Both
    // routes end in text(), which reads the row of the key. As the properties are CONSTANT and
    // send no change signal, a change of language is shown by handing out a new object, not by
    // altering this one.
    Q_GADGET
    Q_PROPERTY(QString tooLarge READ tooLarge CONSTANT FINAL)
    Q_PROPERTY(QString notJson READ notJson CONSTANT FINAL)
    Q_PROPERTY(QString newerVersion READ newerVersion CONSTANT FINAL)
    Q_PROPERTY(QString unknownVersionOrFormat READ unknownVersionOrFormat CONSTANT FINAL)
    Q_PROPERTY(QString invalidSectionList READ invalidSectionList CONSTANT FINAL)
    Q_PROPERTY(QString unknownSection READ unknownSection CONSTANT FINAL)
    Q_PROPERTY(QString invalidProfileId READ invalidProfileId CONSTANT FINAL)
    Q_PROPERTY(QString unknownPreferencesVersion READ unknownPreferencesVersion CONSTANT FINAL)
    Q_PROPERTY(QString invalidVocabularyCard READ invalidVocabularyCard CONSTANT FINAL)
    Q_PROPERTY(QString duplicateVocabularyPictograms READ duplicateVocabularyPictograms CONSTANT FINAL)
    Q_PROPERTY(QString historyNotInCopy READ historyNotInCopy CONSTANT FINAL)
    Q_PROPERTY(QString invalidValues READ invalidValues CONSTANT FINAL)
    Q_PROPERTY(QString invalidFields READ invalidFields CONSTANT FINAL)
    Q_PROPERTY(QString overProfileLimits READ overProfileLimits CONSTANT FINAL)
    Q_PROPERTY(QString chooseASection READ chooseASection CONSTANT FINAL)
    Q_PROPERTY(QString copySaved READ copySaved CONSTANT FINAL)
    Q_PROPERTY(QString damagedFile READ damagedFile CONSTANT FINAL)
    Q_PROPERTY(QString emptyFile READ emptyFile CONSTANT FINAL)
    Q_PROPERTY(QString notAFile READ notAFile CONSTANT FINAL)
    Q_PROPERTY(QString unreadableFile READ unreadableFile CONSTANT FINAL)
    Q_PROPERTY(QString copyFailed READ copyFailed CONSTANT FINAL)

public:
    // The default argument also makes this the default constructor, which the metatype declared at
    // the end of the file needs. Being explicit, it keeps a bare TextLanguage from turning into a
    // set of texts unnoticed.
    explicit ProfileCopyStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // The limit of 5 MB is written out in both sentences and not computed, so a change of the
    // limit means editing the table too.
    [[nodiscard]] QString tooLarge() const { return text(Key::tooLarge); }
    [[nodiscard]] QString notJson() const { return text(Key::notJson); }
    [[nodiscard]] QString newerVersion() const { return text(Key::newerVersion); }
    [[nodiscard]] QString unknownVersionOrFormat() const { return text(Key::unknownVersionOrFormat); }
    [[nodiscard]] QString invalidSectionList() const { return text(Key::invalidSectionList); }
    [[nodiscard]] QString unknownSection() const { return text(Key::unknownSection); }
    [[nodiscard]] QString invalidProfileId() const { return text(Key::invalidProfileId); }
    [[nodiscard]] QString unknownPreferencesVersion() const { return text(Key::unknownPreferencesVersion); }
    [[nodiscard]] QString invalidVocabularyCard() const { return text(Key::invalidVocabularyCard); }
    [[nodiscard]] QString duplicateVocabularyPictograms() const
    {
        return text(Key::duplicateVocabularyPictograms);
    }
    [[nodiscard]] QString historyNotInCopy() const { return text(Key::historyNotInCopy); }
    [[nodiscard]] QString invalidValues() const { return text(Key::invalidValues); }
    [[nodiscard]] QString invalidFields() const { return text(Key::invalidFields); }
    [[nodiscard]] QString overProfileLimits() const { return text(Key::overProfileLimits); }
    // Unlike the refusals above, this one concerns an export: it asks for at least one group to be
    // chosen.
    [[nodiscard]] QString chooseASection() const { return text(Key::chooseASection); }
    Q_INVOKABLE [[nodiscard]] QString importTitle(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString importCreates(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString importVocabulary(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString importBoards(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString importMedia(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString importSaved(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString importActivity(const QString &a1) const;
    [[nodiscard]] QString copySaved() const { return text(Key::copySaved); }
    // The texts for files tell several cases apart: damaged content, an empty file, something that
    // is not a file and a file that cannot be read. Pick the narrowest one that fits, as each
    // tells the user something different.
    [[nodiscard]] QString damagedFile() const { return text(Key::damagedFile); }
    [[nodiscard]] QString emptyFile() const { return text(Key::emptyFile); }
    [[nodiscard]] QString notAFile() const { return text(Key::notAFile); }
    [[nodiscard]] QString unreadableFile() const { return text(Key::unreadableFile); }
    // The general message, which names no single cause and points to both the format and the
    // storage.
    [[nodiscard]] QString copyFailed() const { return text(Key::copyFailed); }

    // The language is the whole state, so two objects with equal languages give the same texts for
    // the same arguments.
    bool operator==(const ProfileCopyStrings &other) const { return m_language == other.m_language; }

private:
    // The numeric value of a key is the position of its row: tooLarge is 0 and importTitle is 15.
    // A key added in the middle shifts those after it, so its row must go in the same place. The
    // enum is scoped, which lets keys share their names with the accessors.
    enum class Key {
        tooLarge,
        notJson,
        newerVersion,
        unknownVersionOrFormat,
        invalidSectionList,
        unknownSection,
        invalidProfileId,
        unknownPreferencesVersion,
        invalidVocabularyCard,
        duplicateVocabularyPictograms,
        historyNotInCopy,
        invalidValues,
        invalidFields,
        overProfileLimits,
        chooseASection,
        // From here to importActivity the texts have markers and must be read through filled();
        // text() alone would show a raw %1.
        importTitle,
        importCreates,
        importVocabulary,
        importBoards,
        importMedia,
        importSaved,
        importActivity,
        copySaved,
        damagedFile,
        emptyFile,
        notAFile,
        unreadableFile,
        copyFailed,
        // Must stay last, so that its value equals the number of texts, here 28. It has no row and
        // is not a key to look up.
        count,
    };

    [[nodiscard]] QString text(Key key) const;
    template <typename... Values>
    [[nodiscard]] QString filled(Key key, const Values &...values) const
    {
        // All values go into a single arg() call, which replaces the markers in one pass. A
        // profile name that itself contains "%2" is therefore shown as typed, which chained arg()
        // calls would not ensure.
        return text(key).arg(values...);
    }

    TextLanguage m_language;
};

} // namespace parlima

// Stands outside the namespace with the full type name, as the macro requires, and lets the value
// travel in a QVariant.
Q_DECLARE_METATYPE(parlima::ProfileCopyStrings)
