// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of board exchange files (Open Board .obf and .obz): the import and export actions
 * of the boards dialog, the import preview, what an import leaves out and every refusal of a file, in
 * Spanish (Rioplatense voseo) and English: the `boardFiles` group of AppStrings. Texts that name a file,
 * a board or a card take it as their argument.
 */
class BoardFileStrings
{
    // Q_GADGET gives this value class properties and invokable methods without making it a
    // QObject, so it can be copied but has no signals. That is why the properties are CONSTANT:
    // one instance keeps its texts, and a language change has to reach its readers as a new value
    // of the whole group.
    Q_GADGET
    Q_PROPERTY(QString importBoards READ importBoards CONSTANT FINAL)
    Q_PROPERTY(QString exportBoard READ exportBoard CONSTANT FINAL)
    Q_PROPERTY(QString exportAll READ exportAll CONSTANT FINAL)
    Q_PROPERTY(QString exportBuiltIn READ exportBuiltIn CONSTANT FINAL)
    Q_PROPERTY(QString previewTitle READ previewTitle CONSTANT FINAL)
    Q_PROPERTY(QString leftOutTitle READ leftOutTitle CONSTANT FINAL)
    Q_PROPERTY(QString nothingLeftOut READ nothingLeftOut CONSTANT FINAL)
    Q_PROPERTY(QString replace READ replace CONSTANT FINAL)
    Q_PROPERTY(QString importAsCopy READ importAsCopy CONSTANT FINAL)
    Q_PROPERTY(QString confirmImport READ confirmImport CONSTANT FINAL)
    Q_PROPERTY(QString cancel READ cancel CONSTANT FINAL)
    Q_PROPERTY(QString openFailed READ openFailed CONSTANT FINAL)
    Q_PROPERTY(QString saveFailed READ saveFailed CONSTANT FINAL)
    Q_PROPERTY(QString importFailed READ importFailed CONSTANT FINAL)
    Q_PROPERTY(QString linkMissing READ linkMissing CONSTANT FINAL)
    Q_PROPERTY(QString recordTooLarge READ recordTooLarge CONSTANT FINAL)
    Q_PROPERTY(QString unnamedCard READ unnamedCard CONSTANT FINAL)
    Q_PROPERTY(QString unnamedBoard READ unnamedBoard CONSTANT FINAL)

public:
    // The default argument also makes this the default constructor, which lets the meta-type
    // system create an empty value. Being explicit, it keeps a bare TextLanguage from turning into
    // a set of texts unnoticed.
    explicit BoardFileStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // The getters from here to unnamedBoard() back the properties of the same names. Their texts
    // have no markers, so they call text() directly; a text that gains a %1 must move to an
    // invokable method that uses filled(). Key:: is needed because each enumerator shares its name
    // with a method.
    [[nodiscard]] QString importBoards() const { return text(Key::importBoards); }
    [[nodiscard]] QString exportBoard() const { return text(Key::exportBoard); }
    [[nodiscard]] QString exportAll() const { return text(Key::exportAll); }
    [[nodiscard]] QString exportBuiltIn() const { return text(Key::exportBuiltIn); }
    [[nodiscard]] QString previewTitle() const { return text(Key::previewTitle); }
    [[nodiscard]] QString leftOutTitle() const { return text(Key::leftOutTitle); }
    [[nodiscard]] QString nothingLeftOut() const { return text(Key::nothingLeftOut); }
    [[nodiscard]] QString replace() const { return text(Key::replace); }
    [[nodiscard]] QString importAsCopy() const { return text(Key::importAsCopy); }
    [[nodiscard]] QString confirmImport() const { return text(Key::confirmImport); }
    [[nodiscard]] QString cancel() const { return text(Key::cancel); }
    [[nodiscard]] QString openFailed() const { return text(Key::openFailed); }
    [[nodiscard]] QString saveFailed() const { return text(Key::saveFailed); }
    [[nodiscard]] QString importFailed() const { return text(Key::importFailed); }
    [[nodiscard]] QString linkMissing() const { return text(Key::linkMissing); }
    // A fixed text, although the related profileFull() takes an argument: it says that the boards
    // need too much room without giving a limit.
    [[nodiscard]] QString recordTooLarge() const { return text(Key::recordTooLarge); }
    [[nodiscard]] QString unnamedCard() const { return text(Key::unnamedCard); }
    [[nodiscard]] QString unnamedBoard() const { return text(Key::unnamedBoard); }
    // Texts with values are invokable methods, because a property cannot take arguments. Each
    // argument fills the marker of the same number, and all are strings, so the compiler cannot
    // notice two passed in the wrong order.
    Q_INVOKABLE [[nodiscard]] QString opensBoard(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString boardSummary(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString mediaFound(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString sameBoardExists(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString imported(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString exported(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString fileTooLarge(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString notBoardFile(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString badJson(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString tooDeep(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString textTooLong(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString unknownFormat(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString noBoards(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString tooManyBoards(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString tooManyButtons(const QString &a1, const QString &a2,
                                                     const QString &a3) const;
    Q_INVOKABLE [[nodiscard]] QString tooManyMedia(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString gridTooLarge(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString gridMismatch(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString duplicateButton(const QString &a1, const QString &a2,
                                                      const QString &a3) const;
    Q_INVOKABLE [[nodiscard]] QString duplicateBoard(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString duplicateMedia(const QString &a1, const QString &a2,
                                                     const QString &a3) const;
    Q_INVOKABLE [[nodiscard]] QString missingLink(const QString &a1, const QString &a2,
                                                  const QString &a3) const;
    Q_INVOKABLE [[nodiscard]] QString badValue(const QString &a1, const QString &a2, const QString &a3) const;
    Q_INVOKABLE [[nodiscard]] QString tooManyEntries(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString zipBomb(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString unsafePath(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString damagedPackage(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString missingEntry(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString pictureMismatch(const QString &a1, const QString &a2,
                                                      const QString &a3) const;
    Q_INVOKABLE [[nodiscard]] QString profileFull(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString pictureNotKept(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString pictureAddressOnly(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString pictureMissing(const QString &a1) const;
    /**
     * Why the picture of the card @p card was not kept, for the reason the host's picture conversion
     * gave ("too_large", "wrong_type", "pixel_size", "unreadable"); any other reads as unreadable.
     */
    Q_INVOKABLE [[nodiscard]] QString pictureRefused(const QString &card, const QString &reason) const;
    /** How many pictures of the file could not become card pictures. */
    Q_INVOKABLE [[nodiscard]] QString picturesRefused(int count) const;
    Q_INVOKABLE [[nodiscard]] QString soundNotKept(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString linkNotKept(const QString &a1, const QString &a2) const;
    Q_INVOKABLE [[nodiscard]] QString textShortened(const QString &a1) const;
    Q_INVOKABLE [[nodiscard]] QString cellEmptied(const QString &a1) const;

    // Each text depends on nothing but the key and the language, so comparing languages is enough
    // to know that two instances give the same texts. A new member that affects the texts must be
    // compared here too.
    bool operator==(const BoardFileStrings &other) const { return m_language == other.m_language; }

private:
    // The values are the row numbers of the table in text(): importBoards is 0 and takes the first
    // row, opensBoard is 15 and takes the sixteenth. Inserting a key without its row in the same
    // place would shift the later messages onto the wrong keys.
    enum class Key {
        importBoards,
        exportBoard,
        exportAll,
        exportBuiltIn,
        previewTitle,
        leftOutTitle,
        nothingLeftOut,
        replace,
        importAsCopy,
        confirmImport,
        cancel,
        openFailed,
        saveFailed,
        importFailed,
        linkMissing,
        opensBoard,
        boardSummary,
        mediaFound,
        sameBoardExists,
        imported,
        exported,
        fileTooLarge,
        notBoardFile,
        badJson,
        tooDeep,
        textTooLong,
        unknownFormat,
        noBoards,
        tooManyBoards,
        tooManyButtons,
        tooManyMedia,
        gridTooLarge,
        gridMismatch,
        duplicateButton,
        duplicateBoard,
        duplicateMedia,
        missingLink,
        badValue,
        tooManyEntries,
        zipBomb,
        unsafePath,
        damagedPackage,
        missingEntry,
        pictureMismatch,
        profileFull,
        recordTooLarge,
        pictureNotKept,
        pictureAddressOnly,
        pictureMissing,
        // This and the next three are the outcomes pictureRefused() chooses between. They have no
        // methods of their own, so a key here does not imply a public method of the same name.
        pictureTooHeavy,
        pictureWrongType,
        picturePixelSize,
        pictureUnreadable,
        // Used only by picturesRefused() for a count of one; the plural key after it serves the
        // other counts.
        onePictureRefused,
        picturesRefused,
        soundNotKept,
        linkNotKept,
        textShortened,
        cellEmptied,
        unnamedCard,
        unnamedBoard,
        // Not a text: it must stay last so that its value equals the number of keys before it.
        // With unnamedBoard at 60 it is 61, and it has no row in the table.
        count,
    };

    // Private, as Key is, so callers go through the named methods, where the number of arguments
    // is fixed by the signature.
    [[nodiscard]] QString text(Key key) const;
    template <typename... Values>
    [[nodiscard]] QString filled(Key key, const Values &...values) const
    {
        // All values go into one arg() call, which replaces the markers together and does not
        // search the inserted text again. With chained calls, a file named "a%2.obz" would have
        // its own "%2" replaced by the next value. The number of values must match the markers of
        // the text in both languages.
        return text(key).arg(values...);
    }

    // The only state of an instance. The texts stay in the shared table, so copying the object
    // copies just this choice.
    TextLanguage m_language;
};

} // namespace parlima

// Stands outside the namespace with the full name, as the macro specialises a Qt template at
// global scope. It lets the type travel in a QVariant, for example as the value of a property.
Q_DECLARE_METATYPE(parlima::BoardFileStrings)
