// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/board_file_strings.h"
#include "app/core/localization/edit_lock_strings.h"
#include "app/core/localization/home_strings.h"
#include "app/core/localization/model_strings.h"
#include "app/core/localization/passphrase_strings.h"
#include "app/core/localization/privacy_strings.h"
#include "app/core/localization/profile_strings.h"
#include "app/core/localization/review_strings.h"
#include "app/core/localization/saved_items_strings.h"
#include "app/core/localization/text_table.h"
#include "app/core/localization/vocabulary_strings.h"
#include "app/core/localization/voice_strings.h"

#include <QLocale>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts shared by the main screen, its menu, the phrase composer and the accessibility
 * dialog, in Spanish (Rioplatense voseo) and English, and the groups of texts of the other screens and
 * dialogs (`vocabulary`, `home`, `profiles`, …). English is chosen when the locale's language is
 * English; every other language, supported or not, gets Spanish (TextLanguage).
 */
class AppStrings
{
    // Q_GADGET gives a plain value class a meta-object, so the properties below can be read by
    // name without QObject's identity or signals. They are CONSTANT because no method changes a
    // catalog after construction; another language means another catalog object, not a change
    // notification. Group properties spell out the parlima namespace because moc records the type
    // name as it is written. A new text needs four matching edits: a property, a getter, a Key
    // enumerator and a table row.
    Q_GADGET
    Q_PROPERTY(QString menu READ menu CONSTANT FINAL)
    Q_PROPERTY(QString help READ help CONSTANT FINAL)
    Q_PROPERTY(QString privacyAndData READ privacyAndData CONSTANT FINAL)
    Q_PROPERTY(QString configureModels READ configureModels CONSTANT FINAL)
    Q_PROPERTY(QString accessibility READ accessibility CONSTANT FINAL)
    Q_PROPERTY(QString chooseVoice READ chooseVoice CONSTANT FINAL)
    Q_PROPERTY(QString lockEditing READ lockEditing CONSTANT FINAL)
    Q_PROPERTY(QString unlockEditing READ unlockEditing CONSTANT FINAL)
    Q_PROPERTY(QString unlockEditingTitle READ unlockEditingTitle CONSTANT FINAL)
    Q_PROPERTY(QString unlockEditingText READ unlockEditingText CONSTANT FINAL)
    Q_PROPERTY(QString unlockEditingConfirm READ unlockEditingConfirm CONSTANT FINAL)
    Q_PROPERTY(QString localMode READ localMode CONSTANT FINAL)
    Q_PROPERTY(QString cancel READ cancel CONSTANT FINAL)
    Q_PROPERTY(QString save READ save CONSTANT FINAL)
    Q_PROPERTY(QString restoreDefaults READ restoreDefaults CONSTANT FINAL)
    Q_PROPERTY(QString settingsSaveFailed READ settingsSaveFailed CONSTANT FINAL)
    Q_PROPERTY(QString touchPreview READ touchPreview CONSTANT FINAL)
    Q_PROPERTY(QString touchSelected READ touchSelected CONSTANT FINAL)
    Q_PROPERTY(QString noTouchHold READ noTouchHold CONSTANT FINAL)
    Q_PROPERTY(QString touchHold READ touchHold CONSTANT FINAL)
    Q_PROPERTY(QString reduceMotion READ reduceMotion CONSTANT FINAL)
    Q_PROPERTY(QString highContrast READ highContrast CONSTANT FINAL)
    Q_PROPERTY(QString textSize READ textSize CONSTANT FINAL)
    Q_PROPERTY(QString microphoneActive READ microphoneActive CONSTANT FINAL)
    Q_PROPERTY(QString requestingMicrophonePermission READ requestingMicrophonePermission CONSTANT FINAL)
    Q_PROPERTY(QString stopListening READ stopListening CONSTANT FINAL)
    Q_PROPERTY(QString phrase READ phrase CONSTANT FINAL)
    Q_PROPERTY(QString speak READ speak CONSTANT FINAL)
    Q_PROPERTY(QString stop READ stop CONSTANT FINAL)
    Q_PROPERTY(QString pauseVoice READ pauseVoice CONSTANT FINAL)
    Q_PROPERTY(QString resumeVoice READ resumeVoice CONSTANT FINAL)
    Q_PROPERTY(QString continueVoice READ continueVoice CONSTANT FINAL)
    Q_PROPERTY(QString clear READ clear CONSTANT FINAL)
    Q_PROPERTY(QString deleteLast READ deleteLast CONSTANT FINAL)
    Q_PROPERTY(QString redo READ redo CONSTANT FINAL)
    Q_PROPERTY(QString undo READ undo CONSTANT FINAL)
    Q_PROPERTY(QString play READ play CONSTANT FINAL)
    Q_PROPERTY(QString generatedSentence READ generatedSentence CONSTANT FINAL)
    Q_PROPERTY(QString personalCards READ personalCards CONSTANT FINAL)
    Q_PROPERTY(QString library READ library CONSTANT FINAL)
    Q_PROPERTY(QString suggestions READ suggestions CONSTANT FINAL)
    /** The texts of the catalog, vocabulary and personal boards dialogs. */
    Q_PROPERTY(parlima::VocabularyStrings vocabulary READ vocabulary CONSTANT FINAL)
    /** The texts of board exchange files: import, preview, export and refusals. */
    Q_PROPERTY(parlima::BoardFileStrings boardFiles READ boardFiles CONSTANT FINAL)
    Q_PROPERTY(parlima::EditLockStrings editLock READ editLock CONSTANT FINAL)
    Q_PROPERTY(parlima::PassphraseStrings passphrase READ passphrase CONSTANT FINAL)
    /** The texts of the saved-items dialog, its menus, the phrase editor and the position chooser. */
    Q_PROPERTY(parlima::SavedItemsStrings savedItems READ savedItems CONSTANT FINAL)
    Q_PROPERTY(QString access READ access CONSTANT FINAL)
    Q_PROPERTY(QString accessTouch READ accessTouch CONSTANT FINAL)
    Q_PROPERTY(QString accessScanning READ accessScanning CONSTANT FINAL)
    Q_PROPERTY(QString accessDwell READ accessDwell CONSTANT FINAL)
    Q_PROPERTY(QString scanAutomatic READ scanAutomatic CONSTANT FINAL)
    Q_PROPERTY(QString scanStep READ scanStep CONSTANT FINAL)
    Q_PROPERTY(QString scanInterval READ scanInterval CONSTANT FINAL)
    Q_PROPERTY(QString scanLoops READ scanLoops CONSTANT FINAL)
    Q_PROPERTY(QString firstSwitch READ firstSwitch CONSTANT FINAL)
    Q_PROPERTY(QString secondSwitch READ secondSwitch CONSTANT FINAL)
    Q_PROPERTY(QString pressNewKey READ pressNewKey CONSTANT FINAL)
    Q_PROPERTY(QString mouseSwitches READ mouseSwitches CONSTANT FINAL)
    Q_PROPERTY(QString auditoryScanning READ auditoryScanning CONSTANT FINAL)
    Q_PROPERTY(QString dwellTime READ dwellTime CONSTANT FINAL)
    Q_PROPERTY(QString acceptanceTime READ acceptanceTime CONSTANT FINAL)
    Q_PROPERTY(QString noAcceptanceTime READ noAcceptanceTime CONSTANT FINAL)
    Q_PROPERTY(QString scanBack READ scanBack CONSTANT FINAL)
    Q_PROPERTY(QString scroll READ scroll CONSTANT FINAL)
    Q_PROPERTY(QString close READ close CONSTANT FINAL)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT FINAL)
    Q_PROPERTY(QString back READ back CONSTANT FINAL)
    Q_PROPERTY(QString orderMessage READ orderMessage CONSTANT FINAL)
    /** The texts of the communication screen, its zones, cards and menu, and the help dialog. */
    Q_PROPERTY(parlima::HomeStrings home READ home CONSTANT FINAL)
    /** The texts of the profile dialogs and the export dialog. */
    Q_PROPERTY(parlima::ProfileStrings profiles READ profiles CONSTANT FINAL)
    /** The texts of the voice settings dialog. */
    Q_PROPERTY(parlima::VoiceStrings voice READ voice CONSTANT FINAL)
    /** The texts of the sentence review and message order dialogs. */
    Q_PROPERTY(parlima::ReviewStrings review READ review CONSTANT FINAL)
    /** The texts of the language-model settings page. */
    Q_PROPERTY(parlima::ModelStrings models READ models CONSTANT FINAL)
    /** The texts of the privacy page and the deletion dialog. */
    Q_PROPERTY(parlima::PrivacyStrings privacy READ privacy CONSTANT FINAL)
    Q_PROPERTY(QString keyboard READ keyboard CONSTANT FINAL)
    Q_PROPERTY(QString keyboardSpace READ keyboardSpace CONSTANT FINAL)
    Q_PROPERTY(QString keyboardDeleteLast READ keyboardDeleteLast CONSTANT FINAL)
    Q_PROPERTY(QString keyboardClear READ keyboardClear CONSTANT FINAL)
    Q_PROPERTY(QString keyboardDone READ keyboardDone CONSTANT FINAL)
    Q_PROPERTY(QString keyboardMatches READ keyboardMatches CONSTANT FINAL)
    Q_PROPERTY(QString reviewBeforeSpeaking READ reviewBeforeSpeaking CONSTANT FINAL)
    Q_PROPERTY(QString speakEachCard READ speakEachCard CONSTANT FINAL)
    Q_PROPERTY(QString adjustMore READ adjustMore CONSTANT FINAL)
    Q_PROPERTY(QString adjustLess READ adjustLess CONSTANT FINAL)
    Q_PROPERTY(QString adjustDone READ adjustDone CONSTANT FINAL)

public:
    /** The catalog of the application's own locale, Spanish (Argentina). */
    AppStrings();
    // Accepts any locale, including one whose language has no texts here. It is explicit so that a
    // QLocale is never turned into a catalog silently, for instance when one is compared with an
    // AppStrings.
    explicit AppStrings(QLocale locale);

    // The locale as it was given, not the language of the texts: a catalog built for fr_FR returns
    // fr_FR here while its texts are Spanish. The reference points into this object, so it must
    // not outlive the catalog; copy the locale when the catalog is a temporary.
    [[nodiscard]] const QLocale &locale() const { return m_locale; }

    // The text getters from here on work alike: each passes the enumerator of its own name to
    // text(), which picks the language. None stores or caches a string in the object, so a getter
    // paired with the wrong enumerator would compile and show another label.
    [[nodiscard]] QString menu() const { return text(Key::menu); }
    [[nodiscard]] QString help() const { return text(Key::help); }
    [[nodiscard]] QString privacyAndData() const { return text(Key::privacyAndData); }
    [[nodiscard]] QString configureModels() const { return text(Key::configureModels); }
    [[nodiscard]] QString accessibility() const { return text(Key::accessibility); }
    [[nodiscard]] QString chooseVoice() const { return text(Key::chooseVoice); }
    // The unlockEditingText message quotes this label word for word, in both languages, to tell
    // the user where to lock again. Changing this text means changing that one too.
    [[nodiscard]] QString lockEditing() const { return text(Key::lockEditing); }
    [[nodiscard]] QString unlockEditing() const { return text(Key::unlockEditing); }
    // The question that asks for confirmation, unlike unlockEditing, which is the same words as a
    // command without question marks.
    [[nodiscard]] QString unlockEditingTitle() const { return text(Key::unlockEditingTitle); }
    [[nodiscard]] QString unlockEditingText() const { return text(Key::unlockEditingText); }
    // The affirmative answer repeats the action, «Sí, desbloquear», so that it can be understood
    // without reading the question again.
    [[nodiscard]] QString unlockEditingConfirm() const { return text(Key::unlockEditingConfirm); }
    [[nodiscard]] QString localMode() const { return text(Key::localMode); }
    [[nodiscard]] QString cancel() const { return text(Key::cancel); }
    [[nodiscard]] QString save() const { return text(Key::save); }
    [[nodiscard]] QString restoreDefaults() const { return text(Key::restoreDefaults); }
    // One general sentence with no placeholder, so the cause of the failure cannot be shown
    // through it.
    [[nodiscard]] QString settingsSaveFailed() const { return text(Key::settingsSaveFailed); }
    [[nodiscard]] QString touchPreview() const { return text(Key::touchPreview); }
    [[nodiscard]] QString touchSelected() const { return text(Key::touchSelected); }
    // The wording for selecting without any hold; touchHold is the wording for the hold itself.
    [[nodiscard]] QString noTouchHold() const { return text(Key::noTouchHold); }
    [[nodiscard]] QString touchHold() const { return text(Key::touchHold); }
    [[nodiscard]] QString reduceMotion() const { return text(Key::reduceMotion); }
    [[nodiscard]] QString highContrast() const { return text(Key::highContrast); }
    [[nodiscard]] QString textSize() const { return text(Key::textSize); }
    [[nodiscard]] QString microphoneActive() const { return text(Key::microphoneActive); }
    // Says that permission is still being asked for, a different state from microphoneActive,
    // which says that the microphone is already on.
    [[nodiscard]] QString requestingMicrophonePermission() const
    {
        return text(Key::requestingMicrophonePermission);
    }
    // Ends listening through the microphone; stop() is the text for ending the spoken voice.
    [[nodiscard]] QString stopListening() const { return text(Key::stopListening); }
    [[nodiscard]] QString phrase() const { return text(Key::phrase); }
    // Names the whole message as what is spoken, while play() is the bare verb with no object.
    [[nodiscard]] QString speak() const { return text(Key::speak); }
    [[nodiscard]] QString stop() const { return text(Key::stop); }
    [[nodiscard]] QString pauseVoice() const { return text(Key::pauseVoice); }
    // Resuming that starts over: the text says «desde el inicio», so it does not fit a voice that
    // goes on from its place. continueVoice() is for that case.
    [[nodiscard]] QString resumeVoice() const { return text(Key::resumeVoice); }
    /** Resuming a voice that holds its place: it goes on from where it stopped. */
    [[nodiscard]] QString continueVoice() const { return text(Key::continueVoice); }
    // Empties the whole message, while deleteLast() names the removal of its last element only.
    // keyboardClear() and keyboardDeleteLast() draw the same distinction for typed letters.
    [[nodiscard]] QString clear() const { return text(Key::clear); }
    [[nodiscard]] QString deleteLast() const { return text(Key::deleteLast); }
    [[nodiscard]] QString redo() const { return text(Key::redo); }
    [[nodiscard]] QString undo() const { return text(Key::undo); }
    [[nodiscard]] QString play() const { return text(Key::play); }
    [[nodiscard]] QString generatedSentence() const { return text(Key::generatedSentence); }
    [[nodiscard]] QString personalCards() const { return text(Key::personalCards); }
    [[nodiscard]] QString library() const { return text(Key::library); }
    [[nodiscard]] QString suggestions() const { return text(Key::suggestions); }
    // Groups are built anew from m_language at each call and returned by value, so nothing has to
    // be kept in step and the result does not depend on this catalog's lifetime. They receive only
    // the language, not the locale, which is why a group cannot tell es_AR from es_MX. Passing
    // m_language also makes every group use the same language as the texts above.
    [[nodiscard]] VocabularyStrings vocabulary() const { return VocabularyStrings(m_language); }
    [[nodiscard]] BoardFileStrings boardFiles() const { return BoardFileStrings(m_language); }
    [[nodiscard]] EditLockStrings editLock() const { return EditLockStrings(m_language); }
    [[nodiscard]] PassphraseStrings passphrase() const { return PassphraseStrings(m_language); }
    [[nodiscard]] SavedItemsStrings savedItems() const { return SavedItemsStrings(m_language); }
    [[nodiscard]] QString access() const { return text(Key::access); }
    [[nodiscard]] QString accessTouch() const { return text(Key::accessTouch); }
    [[nodiscard]] QString accessScanning() const { return text(Key::accessScanning); }
    [[nodiscard]] QString accessDwell() const { return text(Key::accessDwell); }
    // The wording promises that one switch is enough, whereas scanStep() describes two: one to
    // move and one to select. Both must stay true to how the switches behave.
    [[nodiscard]] QString scanAutomatic() const { return text(Key::scanAutomatic); }
    [[nodiscard]] QString scanStep() const { return text(Key::scanStep); }
    [[nodiscard]] QString scanInterval() const { return text(Key::scanInterval); }
    [[nodiscard]] QString scanLoops() const { return text(Key::scanLoops); }
    [[nodiscard]] QString firstSwitch() const { return text(Key::firstSwitch); }
    [[nodiscard]] QString secondSwitch() const { return text(Key::secondSwitch); }
    [[nodiscard]] QString pressNewKey() const { return text(Key::pressNewKey); }
    [[nodiscard]] QString mouseSwitches() const { return text(Key::mouseSwitches); }
    [[nodiscard]] QString auditoryScanning() const { return text(Key::auditoryScanning); }
    [[nodiscard]] QString dwellTime() const { return text(Key::dwellTime); }
    [[nodiscard]] QString acceptanceTime() const { return text(Key::acceptanceTime); }
    // The wording for having no acceptance time at all, used in place of a duration;
    // acceptanceTime() is the name of the setting.
    [[nodiscard]] QString noAcceptanceTime() const { return text(Key::noAcceptanceTime); }
    // Reads the same as back() today in both languages, but has its own key so that either can be
    // reworded without touching the other.
    [[nodiscard]] QString scanBack() const { return text(Key::scanBack); }
    [[nodiscard]] QString scroll() const { return text(Key::scroll); }
    [[nodiscard]] QString close() const { return text(Key::close); }
    [[nodiscard]] QString tryAgain() const { return text(Key::tryAgain); }
    [[nodiscard]] QString back() const { return text(Key::back); }
    [[nodiscard]] QString orderMessage() const { return text(Key::orderMessage); }
    [[nodiscard]] HomeStrings home() const { return HomeStrings(m_language); }
    [[nodiscard]] ProfileStrings profiles() const { return ProfileStrings(m_language); }
    [[nodiscard]] VoiceStrings voice() const { return VoiceStrings(m_language); }
    [[nodiscard]] ReviewStrings review() const { return ReviewStrings(m_language); }
    [[nodiscard]] ModelStrings models() const { return ModelStrings(m_language); }
    [[nodiscard]] PrivacyStrings privacy() const { return PrivacyStrings(m_language); }
    [[nodiscard]] QString keyboard() const { return text(Key::keyboard); }
    [[nodiscard]] QString keyboardSpace() const { return text(Key::keyboardSpace); }
    [[nodiscard]] QString keyboardDeleteLast() const { return text(Key::keyboardDeleteLast); }
    [[nodiscard]] QString keyboardClear() const { return text(Key::keyboardClear); }
    // Shares its wording with adjustDone(), «Listo» and «Done», through a separate key and row.
    [[nodiscard]] QString keyboardDone() const { return text(Key::keyboardDone); }
    [[nodiscard]] QString keyboardMatches() const { return text(Key::keyboardMatches); }
    [[nodiscard]] QString adjustMore() const { return text(Key::adjustMore); }
    [[nodiscard]] QString adjustLess() const { return text(Key::adjustLess); }
    [[nodiscard]] QString adjustDone() const { return text(Key::adjustDone); }
    [[nodiscard]] QString reviewBeforeSpeaking() const { return text(Key::reviewBeforeSpeaking); }
    [[nodiscard]] QString speakEachCard() const { return text(Key::speakEachCard); }

    // Compares locales, not texts. Catalogs for es_AR and es_MX are unequal although they show the
    // same strings, since locale() differs between them. m_language needs no comparison because it
    // is derived from m_locale, so equal locales give equal texts.
    bool operator==(const AppStrings &other) const { return m_locale == other.m_locale; }

private:
    // The values start at 0 and are the row positions of the table in text(), so this order and
    // the row order must change together. The order of the properties and getters is free. The
    // enum is scoped because its enumerators repeat the getter names: unscoped, menu would clash
    // with the member function menu(). Being private, it leaves the getters as the only way for
    // outside code to ask for a text.
    enum class Key {
        menu,
        help,
        privacyAndData,
        configureModels,
        accessibility,
        chooseVoice,
        lockEditing,
        unlockEditing,
        unlockEditingTitle,
        unlockEditingText,
        unlockEditingConfirm,
        localMode,
        cancel,
        save,
        restoreDefaults,
        settingsSaveFailed,
        touchPreview,
        touchSelected,
        noTouchHold,
        touchHold,
        reduceMotion,
        highContrast,
        textSize,
        microphoneActive,
        requestingMicrophonePermission,
        stopListening,
        phrase,
        speak,
        stop,
        pauseVoice,
        // Value 30, whose row says that the voice starts over; the next value, 31, says that it
        // continues. The two rows are easy to confuse.
        resumeVoice,
        continueVoice,
        clear,
        deleteLast,
        redo,
        undo,
        play,
        generatedSentence,
        personalCards,
        library,
        suggestions,
        access,
        accessTouch,
        accessScanning,
        accessDwell,
        scanAutomatic,
        scanStep,
        scanInterval,
        scanLoops,
        firstSwitch,
        secondSwitch,
        pressNewKey,
        mouseSwitches,
        auditoryScanning,
        dwellTime,
        acceptanceTime,
        noAcceptanceTime,
        scanBack,
        scroll,
        close,
        tryAgain,
        back,
        orderMessage,
        // The groups between suggestions and this key have properties but no enumerators, because
        // their texts live in their own classes.
        keyboard,
        keyboardSpace,
        keyboardDeleteLast,
        keyboardClear,
        keyboardDone,
        keyboardMatches,
        adjustMore,
        adjustLess,
        adjustDone,
        // Value 72. Its property stands before those of the adjust texts, but here it follows
        // them, and it is this position that the table has to match.
        reviewBeforeSpeaking,
        speakEachCard,
        // Must stay last: following the values 0 to 73, it equals the number of texts, 74. It has
        // no row, so it must not be passed to text().
        count
    };

    // The single lookup behind the string getters. It is private because it takes a Key, and const
    // because the table lies outside the object.
    [[nodiscard]] QString text(Key key) const;

    // Must stay declared before m_language, whose initialiser reads it. It is kept whole because
    // locale() hands it out and equality is decided on it; the texts themselves depend only on the
    // language.
    QLocale m_locale;
    // Derived once from m_locale and not changed on its own, which keeps equality on the locale
    // sufficient. It is stored so that lookups and the text groups need not inspect the locale
    // again.
    TextLanguage m_language;
};

/**
 * @brief Hands the catalog to the interface for a locale. Spanish and English are supported; the
 * catalog is built once and never reloaded while the application runs.
 */
class AppStringsDelegate
{
public:
    /** True when the language of @p locale is Spanish or English. */
    [[nodiscard]] bool isSupported(const QLocale &locale) const;
    /** A new catalog for @p locale; Spanish texts when the language is not supported. */
    [[nodiscard]] AppStrings load(const QLocale &locale) const { return AppStrings(locale); }
    // The other delegate is left unnamed because there is nothing to compare: the class has no
    // fields, so any two delegates give the same answers and a swap cannot call for a reload.
    [[nodiscard]] bool shouldReload(const AppStringsDelegate &) const { return false; }
};

} // namespace parlima

// Lets a whole catalog travel by value in a QVariant. The macro specialises a Qt template, so it
// has to stand outside the parlima namespace, use the qualified name and come after the complete
// class definition.
Q_DECLARE_METATYPE(parlima::AppStrings)
