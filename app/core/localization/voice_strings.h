// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the voice settings dialog and its voice options, in Spanish (Rioplatense voseo) and
 * English: the `voice` group of AppStrings. Texts that insert a value take it as their argument. Texts that
 * name the platform take its name from the host.
 */
class VoiceStrings
{
    Q_GADGET
    Q_PROPERTY(QString introduction READ introduction CONSTANT FINAL)
    Q_PROPERTY(QString pitch READ pitch CONSTANT FINAL)
    Q_PROPERTY(QString lower READ lower CONSTANT FINAL)
    Q_PROPERTY(QString natural READ natural CONSTANT FINAL)
    Q_PROPERTY(QString pitchNote READ pitchNote CONSTANT FINAL)
    Q_PROPERTY(QString slower READ slower CONSTANT FINAL)
    Q_PROPERTY(QString rateName READ rateName CONSTANT FINAL)
    Q_PROPERTY(QString faster READ faster CONSTANT FINAL)
    Q_PROPERTY(QString savingSettings READ savingSettings CONSTANT FINAL)
    Q_PROPERTY(QString installedVoices READ installedVoices CONSTANT FINAL)
    Q_PROPERTY(QString refreshVoices READ refreshVoices CONSTANT FINAL)
    Q_PROPERTY(QString availableOffline READ availableOffline CONSTANT FINAL)
    Q_PROPERTY(QString stopPreview READ stopPreview CONSTANT FINAL)
    Q_PROPERTY(QString preview READ preview CONSTANT FINAL)
    Q_PROPERTY(QString spanishArgentina READ spanishArgentina CONSTANT FINAL)
    Q_PROPERTY(QString spanishSpain READ spanishSpain CONSTANT FINAL)
    Q_PROPERTY(QString spanishMexico READ spanishMexico CONSTANT FINAL)
    Q_PROPERTY(QString spanishUnitedStates READ spanishUnitedStates CONSTANT FINAL)
    Q_PROPERTY(QString builtInVoices READ builtInVoices CONSTANT FINAL)
    Q_PROPERTY(QString moreVoicesHint READ moreVoicesHint CONSTANT FINAL)
    Q_PROPERTY(QString chosenVoice READ chosenVoice CONSTANT FINAL)
    /** The sentence a voice says when it is tried. */
    Q_PROPERTY(QString previewSentence READ previewSentence CONSTANT FINAL)

public:
    // The default argument makes the class default-constructible, which lets Qt's metatype system
    // create a value by itself; explicit keeps a TextLanguage from turning into a VoiceStrings
    // unnoticed.
    explicit VoiceStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    [[nodiscard]] QString introduction() const { return text(Key::introduction); }
    [[nodiscard]] QString pitch() const { return text(Key::pitch); }
    [[nodiscard]] QString lower() const { return text(Key::lower); }
    [[nodiscard]] QString natural() const { return text(Key::natural); }
    [[nodiscard]] QString pitchNote() const { return text(Key::pitchNote); }
    [[nodiscard]] QString slower() const { return text(Key::slower); }
    [[nodiscard]] QString rateName() const { return text(Key::rateName); }
    [[nodiscard]] QString faster() const { return text(Key::faster); }
    [[nodiscard]] QString savingSettings() const { return text(Key::savingSettings); }
    [[nodiscard]] QString installedVoices() const { return text(Key::installedVoices); }
    [[nodiscard]] QString refreshVoices() const { return text(Key::refreshVoices); }
    [[nodiscard]] QString availableOffline() const { return text(Key::availableOffline); }
    [[nodiscard]] QString stopPreview() const { return text(Key::stopPreview); }
    [[nodiscard]] QString preview() const { return text(Key::preview); }
    [[nodiscard]] QString spanishArgentina() const { return text(Key::spanishArgentina); }
    [[nodiscard]] QString spanishSpain() const { return text(Key::spanishSpain); }
    [[nodiscard]] QString spanishMexico() const { return text(Key::spanishMexico); }
    [[nodiscard]] QString spanishUnitedStates() const { return text(Key::spanishUnitedStates); }
    /** The heading of the voices that come with Parlima. */
    [[nodiscard]] QString builtInVoices() const { return text(Key::builtInVoices); }
    /** Where more voices come from, shown when only the built-in ones exist. */
    [[nodiscard]] QString moreVoicesHint() const { return text(Key::moreVoicesHint); }
    /** What assistive technology says of the profile's voice in the list. */
    [[nodiscard]] QString chosenVoice() const { return text(Key::chosenVoice); }
    [[nodiscard]] QString previewSentence() const { return text(Key::previewSentence); }
    // What the error banner says when the built-in voice speaks instead of the chosen one.
    [[nodiscard]] QString voiceMissingNotice() const { return text(Key::voiceMissingNotice); }
    [[nodiscard]] QString serviceUnavailableNotice() const { return text(Key::serviceUnavailableNotice); }
    [[nodiscard]] QString moduleFailedNotice() const { return text(Key::moduleFailedNotice); }
    [[nodiscard]] QString serviceSilentNotice() const { return text(Key::serviceSilentNotice); }
    [[nodiscard]] QString serviceLostNotice() const { return text(Key::serviceLostNotice); }
    /** The list is empty: what to install, on the host's platform. */
    [[nodiscard]] QString noVoices(const QString &platform) const;

    /** The speed heading with the speed as a percentage. */
    Q_INVOKABLE [[nodiscard]] QString rateHeading(int percentage) const;
    Q_INVOKABLE [[nodiscard]] QString percent(int percentage) const;
    Q_INVOKABLE [[nodiscard]] QString platformSettings(const QString &platform) const;
    /** A Spanish voice of another country, by its language tag. */
    Q_INVOKABLE [[nodiscard]] QString spanishOther(const QString &tag) const;
    Q_INVOKABLE [[nodiscard]] QString optionTitle(int number, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString stopPreviewOf(int number) const;
    Q_INVOKABLE [[nodiscard]] QString previewOf(int number) const;
    /** The heading of one module's voices of the desktop speech service. */
    Q_INVOKABLE [[nodiscard]] QString serviceVoices(const QString &module) const;
    /**
     * A built-in voice for people: how it sounds ("male", "female", "child") and its region, such as
     * "Voz femenina (Latinoamérica)"; @p region is the language label when it is neither Latin
     * America ("es-419") nor Spain ("es-ES").
     */
    Q_INVOKABLE [[nodiscard]] QString builtInVoice(const QString &variant, const QString &locale,
                                                   const QString &languageLabel) const;
    /** A service voice: its module's name for it, then its language as the module says it. */
    Q_INVOKABLE [[nodiscard]] QString serviceVoice(const QString &name, const QString &language) const;

    // Comparing the language is enough, because it is the only state: two equal objects give the
    // same text for the same call.
    bool operator==(const VoiceStrings &other) const { return m_language == other.m_language; }

private:
    enum class Key {
        introduction,
        pitch,
        lower,
        natural,
        pitchNote,
        slower,
        rateName,
        faster,
        savingSettings,
        installedVoices,
        refreshVoices,
        availableOffline,
        stopPreview,
        preview,
        spanishArgentina,
        spanishSpain,
        spanishMexico,
        spanishUnitedStates,
        builtInVoices,
        moreVoicesHint,
        voiceMissingNotice,
        serviceUnavailableNotice,
        moduleFailedNotice,
        serviceSilentNotice,
        serviceLostNotice,
        femaleVoice,
        childVoice,
        maleVoice,
        latinAmerica,
        spain,
        chosenVoice,
        previewSentence,
        // Must stay last: its value, 18, is then the number of real keys before it. It has no row
        // of its own and is not a key to look up.
        count
    };

    [[nodiscard]] QString text(Key key) const;

    // Set in the constructor and given no setter, so the language changes only by assigning
    // another VoiceStrings.
    TextLanguage m_language;
};

} // namespace parlima

// Stands outside the namespace because the macro specialises a Qt template that lives in the
// global one, hence the qualified name. It lets the type travel in a QVariant.
Q_DECLARE_METATYPE(parlima::VoiceStrings)
