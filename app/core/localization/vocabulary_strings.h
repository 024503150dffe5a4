// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

namespace parlima {

/**
 * @brief The texts of the catalog, the pictogram editor, the personal vocabulary and the personal
 * boards dialogs, in Spanish (Rioplatense voseo) and English: the `vocabulary` group of AppStrings.
 * Texts that name an item take it as their argument.
 */
class VocabularyStrings
{
    // Q_GADGET gives this plain value class a meta-object without making it a QObject, so QML can
    // read the properties and call the invokable methods on a copy. A gadget has no signals, which
    // is why the properties are CONSTANT. A change of language therefore reaches bindings only
    // when the object that holds this value replaces it whole and announces that change itself.
    // Each READ name has to match a getter below, because moc generates a call to it by that name.
    Q_GADGET
    Q_PROPERTY(QString catalogTitle READ catalogTitle CONSTANT FINAL)
    Q_PROPERTY(QString linkPictogramTitle READ linkPictogramTitle CONSTANT FINAL)
    Q_PROPERTY(QString close READ close CONSTANT FINAL)
    Q_PROPERTY(QString catalogOffline READ catalogOffline CONSTANT FINAL)
    Q_PROPERTY(QString searchLabel READ searchLabel CONSTANT FINAL)
    Q_PROPERTY(QString searchHint READ searchHint CONSTANT FINAL)
    Q_PROPERTY(QString searchAccessibleName READ searchAccessibleName CONSTANT FINAL)
    Q_PROPERTY(QString clearSearch READ clearSearch CONSTANT FINAL)
    Q_PROPERTY(QString filterByCategory READ filterByCategory CONSTANT FINAL)
    Q_PROPERTY(QString allCategories READ allCategories CONSTANT FINAL)
    Q_PROPERTY(QString consultingIndex READ consultingIndex CONSTANT FINAL)
    Q_PROPERTY(QString catalogFailed READ catalogFailed CONSTANT FINAL)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT FINAL)
    Q_PROPERTY(QString noPictogramsFound READ noPictogramsFound CONSTANT FINAL)
    Q_PROPERTY(QString showMore READ showMore CONSTANT FINAL)
    Q_PROPERTY(QString inYourBoard READ inYourBoard CONSTANT FINAL)
    Q_PROPERTY(QString addPictogramTitle READ addPictogramTitle CONSTANT FINAL)
    Q_PROPERTY(QString editPictogramTitle READ editPictogramTitle CONSTANT FINAL)
    Q_PROPERTY(QString removeFavorite READ removeFavorite CONSTANT FINAL)
    Q_PROPERTY(QString saveFavorite READ saveFavorite CONSTANT FINAL)
    Q_PROPERTY(QString retryFavorite READ retryFavorite CONSTANT FINAL)
    Q_PROPERTY(QString favoriteReadFailed READ favoriteReadFailed CONSTANT FINAL)
    Q_PROPERTY(QString favoriteChangeFailed READ favoriteChangeFailed CONSTANT FINAL)
    Q_PROPERTY(QString cardText READ cardText CONSTANT FINAL)
    Q_PROPERTY(QString writeAText READ writeAText CONSTANT FINAL)
    Q_PROPERTY(QString category READ category CONSTANT FINAL)
    Q_PROPERTY(QString newCategoryEntry READ newCategoryEntry CONSTANT FINAL)
    Q_PROPERTY(QString newCategoryName READ newCategoryName CONSTANT FINAL)
    Q_PROPERTY(QString newCategoryAccessibleName READ newCategoryAccessibleName CONSTANT FINAL)
    Q_PROPERTY(QString writeACategory READ writeACategory CONSTANT FINAL)
    Q_PROPERTY(QString wordType READ wordType CONSTANT FINAL)
    Q_PROPERTY(QString orderAmongPictograms READ orderAmongPictograms CONSTANT FINAL)
    Q_PROPERTY(QString atTheEnd READ atTheEnd CONSTANT FINAL)
    Q_PROPERTY(QString vocabularySaveFailed READ vocabularySaveFailed CONSTANT FINAL)
    Q_PROPERTY(QString useInPhrase READ useInPhrase CONSTANT FINAL)
    Q_PROPERTY(QString addToMyBoard READ addToMyBoard CONSTANT FINAL)
    Q_PROPERTY(QString saveChanges READ saveChanges CONSTANT FINAL)
    Q_PROPERTY(QString saving READ saving CONSTANT FINAL)
    Q_PROPERTY(QString pictogramUnavailable READ pictogramUnavailable CONSTANT FINAL)
    Q_PROPERTY(QString myPictograms READ myPictograms CONSTANT FINAL)
    Q_PROPERTY(QString vocabularyIntro READ vocabularyIntro CONSTANT FINAL)
    Q_PROPERTY(QString noPersonalPictograms READ noPersonalPictograms CONSTANT FINAL)
    Q_PROPERTY(QString personalBoards READ personalBoards CONSTANT FINAL)
    Q_PROPERTY(QString backToBoards READ backToBoards CONSTANT FINAL)
    Q_PROPERTY(QString boards READ boards CONSTANT FINAL)
    Q_PROPERTY(QString editMode READ editMode CONSTANT FINAL)
    Q_PROPERTY(QString closeSearch READ closeSearch CONSTANT FINAL)
    Q_PROPERTY(QString searchBoards READ searchBoards CONSTANT FINAL)
    Q_PROPERTY(QString searchCards READ searchCards CONSTANT FINAL)
    Q_PROPERTY(QString addSeveral READ addSeveral CONSTANT FINAL)
    Q_PROPERTY(QString boardsUnavailable READ boardsUnavailable CONSTANT FINAL)
    Q_PROPERTY(QString retry READ retry CONSTANT FINAL)
    Q_PROPERTY(QString noBoardsYet READ noBoardsYet CONSTANT FINAL)
    Q_PROPERTY(QString noMatchingBoards READ noMatchingBoards CONSTANT FINAL)
    Q_PROPERTY(QString boardEmpty READ boardEmpty CONSTANT FINAL)
    Q_PROPERTY(QString noMatchingCards READ noMatchingCards CONSTANT FINAL)
    Q_PROPERTY(QString boardOperationFailed READ boardOperationFailed CONSTANT FINAL)
    Q_PROPERTY(QString renameBoard READ renameBoard CONSTANT FINAL)
    Q_PROPERTY(QString deleteBoardText READ deleteBoardText CONSTANT FINAL)
    Q_PROPERTY(QString deleteBoard READ deleteBoard CONSTANT FINAL)
    Q_PROPERTY(QString duplicateBoard READ duplicateBoard CONSTANT FINAL)
    Q_PROPERTY(QString copyName READ copyName CONSTANT FINAL)
    Q_PROPERTY(QString newBoard READ newBoard CONSTANT FINAL)
    Q_PROPERTY(QString boardName READ boardName CONSTANT FINAL)
    Q_PROPERTY(QString missingPictogram READ missingPictogram CONSTANT FINAL)
    Q_PROPERTY(QString moveToOtherBoard READ moveToOtherBoard CONSTANT FINAL)
    Q_PROPERTY(QString cardAudioFailed READ cardAudioFailed CONSTANT FINAL)
    Q_PROPERTY(QString backToMessage READ backToMessage CONSTANT FINAL)
    Q_PROPERTY(QString newCard READ newCard CONSTANT FINAL)
    Q_PROPERTY(QString editCardTitle READ editCardTitle CONSTANT FINAL)
    Q_PROPERTY(QString textCard READ textCard CONSTANT FINAL)
    Q_PROPERTY(QString keepCurrentPictogram READ keepCurrentPictogram CONSTANT FINAL)
    Q_PROPERTY(QString cardPictogram READ cardPictogram CONSTANT FINAL)
    Q_PROPERTY(QString findPictogram READ findPictogram CONSTANT FINAL)
    Q_PROPERTY(QString libraryOpenFailed READ libraryOpenFailed CONSTANT FINAL)
    Q_PROPERTY(QString color READ color CONSTANT FINAL)
    Q_PROPERTY(QString chooseImage READ chooseImage CONSTANT FINAL)
    Q_PROPERTY(QString changeImage READ changeImage CONSTANT FINAL)
    Q_PROPERTY(QString imagePickFailed READ imagePickFailed CONSTANT FINAL)
    Q_PROPERTY(QString removeImage READ removeImage CONSTANT FINAL)
    Q_PROPERTY(QString imagePreview READ imagePreview CONSTANT FINAL)
    Q_PROPERTY(QString imageNotShown READ imageNotShown CONSTANT FINAL)
    Q_PROPERTY(QString chooseAudio READ chooseAudio CONSTANT FINAL)
    Q_PROPERTY(QString changeAudio READ changeAudio CONSTANT FINAL)
    Q_PROPERTY(QString audioPickFailed READ audioPickFailed CONSTANT FINAL)
    Q_PROPERTY(QString removeAudio READ removeAudio CONSTANT FINAL)
    Q_PROPERTY(QString listenPreview READ listenPreview CONSTANT FINAL)
    Q_PROPERTY(QString stopPreview READ stopPreview CONSTANT FINAL)
    Q_PROPERTY(QString previewFailed READ previewFailed CONSTANT FINAL)
    Q_PROPERTY(QString saveCard READ saveCard CONSTANT FINAL)
    Q_PROPERTY(QString recordAudio READ recordAudio CONSTANT FINAL)
    Q_PROPERTY(QString stopRecording READ stopRecording CONSTANT FINAL)
    Q_PROPERTY(QString recordingLevel READ recordingLevel CONSTANT FINAL)
    Q_PROPERTY(QString recordFailed READ recordFailed CONSTANT FINAL)
    Q_PROPERTY(QString useVoiceInstead READ useVoiceInstead CONSTANT FINAL)
    Q_PROPERTY(QString boardGone READ boardGone CONSTANT FINAL)

public:
    // The default argument also makes this the default constructor, which the metatype declaration
    // at the end of the header relies on. Without an argument the language is whatever
    // `TextLanguage{}` yields. The constructor is explicit, so a bare TextLanguage never turns
    // into a set of texts by accident. There is no setter: to switch language, build a new object
    // and assign it over the old one.
    explicit VocabularyStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // From here to boardGone() each getter hands the key of its own name to text() and returns the
    // result by value. Nothing is cached in the object, so every call goes through text() again. A
    // new fixed text needs three matching entries in this header: a Q_PROPERTY, a getter and a
    // Key. If the property is left out, C++ can still read the text but QML cannot.
    [[nodiscard]] QString catalogTitle() const { return text(Key::catalogTitle); }
    [[nodiscard]] QString linkPictogramTitle() const { return text(Key::linkPictogramTitle); }
    [[nodiscard]] QString close() const { return text(Key::close); }
    [[nodiscard]] QString catalogOffline() const { return text(Key::catalogOffline); }
    [[nodiscard]] QString searchLabel() const { return text(Key::searchLabel); }
    [[nodiscard]] QString searchHint() const { return text(Key::searchHint); }
    // A key of its own, apart from searchLabel() and searchHint(), so the wording can differ from
    // those two and be changed without touching them.
    [[nodiscard]] QString searchAccessibleName() const { return text(Key::searchAccessibleName); }
    [[nodiscard]] QString clearSearch() const { return text(Key::clearSearch); }
    [[nodiscard]] QString filterByCategory() const { return text(Key::filterByCategory); }
    [[nodiscard]] QString allCategories() const { return text(Key::allCategories); }
    [[nodiscard]] QString consultingIndex() const { return text(Key::consultingIndex); }
    [[nodiscard]] QString catalogFailed() const { return text(Key::catalogFailed); }
    // Separate from retry() further down. The two have their own keys, so rewording one leaves the
    // other as it was, and a change meant for both has to be made twice.
    [[nodiscard]] QString tryAgain() const { return text(Key::tryAgain); }
    [[nodiscard]] QString noPictogramsFound() const { return text(Key::noPictogramsFound); }
    [[nodiscard]] QString showMore() const { return text(Key::showMore); }
    // The form without an item. inBoardLabel() is the one to call when the text has to name the
    // item.
    [[nodiscard]] QString inYourBoard() const { return text(Key::inYourBoard); }
    [[nodiscard]] QString addPictogramTitle() const { return text(Key::addPictogramTitle); }
    [[nodiscard]] QString editPictogramTitle() const { return text(Key::editPictogramTitle); }
    // The object holds no state about any item, only a language. The caller has to decide which of
    // removeFavorite(), saveFavorite() and retryFavorite() fits the moment, and must read another
    // property when that changes.
    [[nodiscard]] QString removeFavorite() const { return text(Key::removeFavorite); }
    [[nodiscard]] QString saveFavorite() const { return text(Key::saveFavorite); }
    [[nodiscard]] QString retryFavorite() const { return text(Key::retryFavorite); }
    [[nodiscard]] QString favoriteReadFailed() const { return text(Key::favoriteReadFailed); }
    [[nodiscard]] QString favoriteChangeFailed() const { return text(Key::favoriteChangeFailed); }
    [[nodiscard]] QString cardText() const { return text(Key::cardText); }
    [[nodiscard]] QString writeAText() const { return text(Key::writeAText); }
    [[nodiscard]] QString category() const { return text(Key::category); }
    [[nodiscard]] QString newCategoryEntry() const { return text(Key::newCategoryEntry); }
    [[nodiscard]] QString newCategoryName() const { return text(Key::newCategoryName); }
    // Kept apart from newCategoryName() under its own key, in the same way as
    // searchAccessibleName(), so the two texts can differ.
    [[nodiscard]] QString newCategoryAccessibleName() const { return text(Key::newCategoryAccessibleName); }
    [[nodiscard]] QString writeACategory() const { return text(Key::writeACategory); }
    [[nodiscard]] QString wordType() const { return text(Key::wordType); }
    [[nodiscard]] QString orderAmongPictograms() const { return text(Key::orderAmongPictograms); }
    [[nodiscard]] QString atTheEnd() const { return text(Key::atTheEnd); }
    [[nodiscard]] QString vocabularySaveFailed() const { return text(Key::vocabularySaveFailed); }
    [[nodiscard]] QString useInPhrase() const { return text(Key::useInPhrase); }
    [[nodiscard]] QString addToMyBoard() const { return text(Key::addToMyBoard); }
    [[nodiscard]] QString saveChanges() const { return text(Key::saveChanges); }
    [[nodiscard]] QString saving() const { return text(Key::saving); }
    [[nodiscard]] QString pictogramUnavailable() const { return text(Key::pictogramUnavailable); }
    [[nodiscard]] QString myPictograms() const { return text(Key::myPictograms); }
    [[nodiscard]] QString vocabularyIntro() const { return text(Key::vocabularyIntro); }
    [[nodiscard]] QString noPersonalPictograms() const { return text(Key::noPersonalPictograms); }
    [[nodiscard]] QString personalBoards() const { return text(Key::personalBoards); }
    [[nodiscard]] QString backToBoards() const { return text(Key::backToBoards); }
    [[nodiscard]] QString boards() const { return text(Key::boards); }
    [[nodiscard]] QString editMode() const { return text(Key::editMode); }
    // Has its own key and does not reuse close(), so either wording can change alone.
    [[nodiscard]] QString closeSearch() const { return text(Key::closeSearch); }
    [[nodiscard]] QString searchBoards() const { return text(Key::searchBoards); }
    [[nodiscard]] QString searchCards() const { return text(Key::searchCards); }
    [[nodiscard]] QString addSeveral() const { return text(Key::addSeveral); }
    [[nodiscard]] QString boardsUnavailable() const { return text(Key::boardsUnavailable); }
    [[nodiscard]] QString retry() const { return text(Key::retry); }
    [[nodiscard]] QString noBoardsYet() const { return text(Key::noBoardsYet); }
    [[nodiscard]] QString noMatchingBoards() const { return text(Key::noMatchingBoards); }
    [[nodiscard]] QString boardEmpty() const { return text(Key::boardEmpty); }
    [[nodiscard]] QString noMatchingCards() const { return text(Key::noMatchingCards); }
    [[nodiscard]] QString boardOperationFailed() const { return text(Key::boardOperationFailed); }
    [[nodiscard]] QString renameBoard() const { return text(Key::renameBoard); }
    // Takes no item, so the text is the same for every board. deleteBoardTitle() is the method
    // that receives the item, so a dialog that has to name the board gets the name through its
    // title.
    [[nodiscard]] QString deleteBoardText() const { return text(Key::deleteBoardText); }
    [[nodiscard]] QString deleteBoard() const { return text(Key::deleteBoard); }
    [[nodiscard]] QString duplicateBoard() const { return text(Key::duplicateBoard); }
    // Takes no argument, so the same text comes back whichever board is being copied and however
    // many copies exist. Telling several copies apart is up to the caller.
    [[nodiscard]] QString copyName() const { return text(Key::copyName); }
    [[nodiscard]] QString newBoard() const { return text(Key::newBoard); }
    [[nodiscard]] QString boardName() const { return text(Key::boardName); }
    [[nodiscard]] QString missingPictogram() const { return text(Key::missingPictogram); }
    [[nodiscard]] QString moveToOtherBoard() const { return text(Key::moveToOtherBoard); }
    [[nodiscard]] QString cardAudioFailed() const { return text(Key::cardAudioFailed); }
    [[nodiscard]] QString backToMessage() const { return text(Key::backToMessage); }
    [[nodiscard]] QString newCard() const { return text(Key::newCard); }
    // A fixed title. editCard() is the variant that takes an item, and the two use different entry
    // points: this one is read as a property, the other is called as a method.
    [[nodiscard]] QString editCardTitle() const { return text(Key::editCardTitle); }
    [[nodiscard]] QString textCard() const { return text(Key::textCard); }
    [[nodiscard]] QString keepCurrentPictogram() const { return text(Key::keepCurrentPictogram); }
    [[nodiscard]] QString cardPictogram() const { return text(Key::cardPictogram); }
    [[nodiscard]] QString findPictogram() const { return text(Key::findPictogram); }
    [[nodiscard]] QString libraryOpenFailed() const { return text(Key::libraryOpenFailed); }
    [[nodiscard]] QString color() const { return text(Key::color); }
    // chooseImage() and changeImage() are two separate texts, and nothing here knows whether a
    // picture is already set. The caller picks between them, as it does for chooseAudio() and
    // changeAudio().
    [[nodiscard]] QString chooseImage() const { return text(Key::chooseImage); }
    [[nodiscard]] QString changeImage() const { return text(Key::changeImage); }
    // Also the fallback of imageProblem() for a reason it does not recognise, so the wording has
    // to stay general enough to fit a failure whose cause is unknown.
    [[nodiscard]] QString imagePickFailed() const { return text(Key::imagePickFailed); }
    [[nodiscard]] QString removeImage() const { return text(Key::removeImage); }
    [[nodiscard]] QString imagePreview() const { return text(Key::imagePreview); }
    [[nodiscard]] QString imageNotShown() const { return text(Key::imageNotShown); }
    [[nodiscard]] QString chooseAudio() const { return text(Key::chooseAudio); }
    [[nodiscard]] QString changeAudio() const { return text(Key::changeAudio); }
    // Audio has no counterpart to imageProblem() in this class. This one text has to serve for a
    // refused sound whatever the reason was.
    [[nodiscard]] QString audioPickFailed() const { return text(Key::audioPickFailed); }
    [[nodiscard]] QString removeAudio() const { return text(Key::removeAudio); }
    // Paired with stopPreview(). The caller swaps the two as playback starts and ends, since the
    // getters give the same answer before, during and after it.
    [[nodiscard]] QString listenPreview() const { return text(Key::listenPreview); }
    [[nodiscard]] QString stopPreview() const { return text(Key::stopPreview); }
    [[nodiscard]] QString previewFailed() const { return text(Key::previewFailed); }
    [[nodiscard]] QString saveCard() const { return text(Key::saveCard); }
    [[nodiscard]] QString recordAudio() const { return text(Key::recordAudio); }
    [[nodiscard]] QString stopRecording() const { return text(Key::stopRecording); }
    // A fixed text that carries no value. The part of a recording that changes is its time, which
    // comes from recordingTime() with the seconds and the limit as arguments.
    [[nodiscard]] QString recordingLevel() const { return text(Key::recordingLevel); }
    [[nodiscard]] QString recordFailed() const { return text(Key::recordFailed); }
    [[nodiscard]] QString useVoiceInstead() const { return text(Key::useVoiceInstead); }
    [[nodiscard]] QString boardGone() const { return text(Key::boardGone); }
    /** How long the recording runs, out of its @p limit seconds. */
    Q_INVOKABLE [[nodiscard]] QString recordingTime(int seconds, int limit) const;

    /**
     * Why a chosen picture was refused, for the reason the host gave ("too_large", "empty",
     * "not_a_file", "wrong_type", "pixel_size", "unreadable"); imagePickFailed() for any other.
     */
    Q_INVOKABLE [[nodiscard]] QString imageProblem(const QString &reason) const;
    // The methods from here to placeNumber() are Q_INVOKABLE and not properties because reading a
    // property cannot pass an argument. QML has to call them with parentheses, as in
    // `linkLabel(name)`, and a binding runs again when the name it passes changes. They are const
    // and return a new string, so calling one alters nothing in the object.
    Q_INVOKABLE [[nodiscard]] QString linkLabel(const QString &item) const;
    // The counterpart of inYourBoard() that takes the item.
    Q_INVOKABLE [[nodiscard]] QString inBoardLabel(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString addLabel(const QString &item) const;
    // moveBefore() and moveAfter() form a pair with the same signature. The item is the only
    // argument, so a caller that mixes them up still compiles and merely shows the wrong
    // direction.
    Q_INVOKABLE [[nodiscard]] QString moveBefore(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString moveAfter(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString editCard(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString removeFromBoard(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString deleteBoardTitle(const QString &item) const;
    // Paired with stopAudioOf(). Which of the two applies depends on whether the item is playing,
    // and the caller has to know that, because neither method takes a playing flag.
    Q_INVOKABLE [[nodiscard]] QString playAudioOf(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString stopAudioOf(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString moveCardTitle(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString noRoom(const QString &item) const;
    // The argument is a string, as in the methods above, even though the name speaks of a number.
    // C++ callers have to convert an integer first, for instance with `QString::number(3)`,
    // whereas cardsAdded() takes an int directly.
    Q_INVOKABLE [[nodiscard]] QString placeNumber(const QString &item) const;
    /** "1 tarjeta agregada", or the number followed by " tarjetas agregadas". */
    Q_INVOKABLE [[nodiscard]] QString cardsAdded(int count) const;
    /**
     * What the catalog lists: the filter's name (or "Todas las categorías"), followed by the
     * categories the board and the message narrowed it to when there are any.
     */
    Q_INVOKABLE [[nodiscard]] QString catalogScope(const QString &filter,
                                                   const QStringList &narrowedTo) const;
    /** The catalog's status line: what it lists (catalogScope()), the matches and the cards shown. */
    Q_INVOKABLE [[nodiscard]] QString catalogStatus(const QString &filter, int total, int shown) const;
    /** The name of a part of speech ("noun", "verb", …) as the editor shows it. */
    Q_INVOKABLE [[nodiscard]] QString partOfSpeechName(const QString &partOfSpeech) const;
    /** The name of a board card's color, 0 to 4. */
    Q_INVOKABLE [[nodiscard]] QString colorName(int index) const;

    // Comparing the language is enough because it is the only data member: two objects with the
    // same language give the same texts. Two default-constructed objects are therefore equal. If a
    // field that affects the texts is ever added, it has to be compared here as well, or a holder
    // that checks for equality before announcing a change would miss it.
    bool operator==(const VocabularyStrings &other) const { return m_language == other.m_language; }

private:
    // One key for each fixed text, with the same names and in the same order as the properties and
    // getters. The enum is scoped, so `Key::close` and the member function close() can share a
    // name without clashing. Values run from 0 without gaps: catalogTitle is 0, linkPictogramTitle
    // is 1, close is 2. A key inserted in the middle raises the value of all those after it by
    // one, so anything that pairs texts with keys by position has to change in step.
    enum class Key {
        catalogTitle,
        linkPictogramTitle,
        close,
        catalogOffline,
        searchLabel,
        searchHint,
        searchAccessibleName,
        clearSearch,
        filterByCategory,
        allCategories,
        consultingIndex,
        catalogFailed,
        tryAgain,
        noPictogramsFound,
        showMore,
        inYourBoard,
        addPictogramTitle,
        editPictogramTitle,
        removeFavorite,
        saveFavorite,
        retryFavorite,
        favoriteReadFailed,
        favoriteChangeFailed,
        cardText,
        writeAText,
        category,
        newCategoryEntry,
        newCategoryName,
        newCategoryAccessibleName,
        writeACategory,
        wordType,
        orderAmongPictograms,
        atTheEnd,
        vocabularySaveFailed,
        useInPhrase,
        addToMyBoard,
        saveChanges,
        saving,
        pictogramUnavailable,
        myPictograms,
        vocabularyIntro,
        noPersonalPictograms,
        personalBoards,
        backToBoards,
        boards,
        editMode,
        closeSearch,
        searchBoards,
        searchCards,
        addSeveral,
        boardsUnavailable,
        retry,
        noBoardsYet,
        noMatchingBoards,
        boardEmpty,
        noMatchingCards,
        boardOperationFailed,
        renameBoard,
        deleteBoardText,
        deleteBoard,
        duplicateBoard,
        copyName,
        newBoard,
        boardName,
        missingPictogram,
        moveToOtherBoard,
        cardAudioFailed,
        backToMessage,
        newCard,
        editCardTitle,
        textCard,
        keepCurrentPictogram,
        cardPictogram,
        findPictogram,
        libraryOpenFailed,
        color,
        chooseImage,
        changeImage,
        imagePickFailed,
        removeImage,
        imagePreview,
        imageNotShown,
        chooseAudio,
        changeAudio,
        audioPickFailed,
        removeAudio,
        listenPreview,
        stopPreview,
        previewFailed,
        saveCard,
        recordAudio,
        stopRecording,
        recordingLevel,
        recordFailed,
        useVoiceInstead,
        boardGone,
        // Not a text but the number of keys before it, so it has to stay last. With boardGone at
        // 95 it is now 96, and it grows by itself when a key is added above it. No getter passes
        // it to text(), and no caller should, since it names no entry.
        count
    };

    // The common path behind all the fixed getters. The caller supplies only the key, and the
    // language comes from m_language, so a getter cannot ask for a text in a different language
    // from the rest of the object. It is private along with Key, which leaves the named getters as
    // the way in from outside.
    [[nodiscard]] QString text(Key key) const;

    // The whole state of the object, set by the constructor. It is not const, because a const
    // member would remove the assignment that replacing one language with another depends on.
    TextLanguage m_language;
};

} // namespace parlima

// Lets the class be stored in a QVariant and handled by Qt's meta-object system. The macro
// specialises a Qt template, so it has to stand outside the parlima namespace, use the qualified
// name and come after the complete class. It also requires a public default constructor, copy
// constructor and destructor, so keep the constructor's default argument.
Q_DECLARE_METATYPE(parlima::VocabularyStrings)
