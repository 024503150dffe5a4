// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/accessibility_preferences.h"
#include "app/domain/models/user_profile.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief What the profile's preferences work with: the profile in memory and its saves. The
 * communication view model is the one implementation.
 */
class PreferredProfile
{
public:
    /** A change of the stored preferences: the profile as stored, to the profile to store. */
    using ProfileChange = std::function<UserProfile(const UserProfile &profile)>;

    virtual ~PreferredProfile() = default;

    /** Keeps the owner (and so its preferences) alive while a coroutine of theirs waits. */
    [[nodiscard]] virtual std::shared_ptr<void> keepAlive() = 0;
    [[nodiscard]] virtual bool disposed() const = 0;
    [[nodiscard]] virtual const UserProfile &profile() const = 0;
    /** Suggestions are switched off in the profile. */
    [[nodiscard]] virtual bool recommendationsDisabled() const = 0;
    /** Applies @p change to the stored preferences after every earlier save; true when stored. */
    [[nodiscard]] virtual QCoro::Task<bool> saveProfile(ProfileChange change,
                                                        std::optional<qint64> voiceSession) = 0;
};

/**
 * @brief The profile's preferences as the screens read them (text size, contrast, motion, hold time,
 * the voice's rate and pitch, reviewing and speaking each card) and the accessibility dialog's saves.
 */
class ProfilePreferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The communication view model keeps the profile's preferences.")

    // NOTIFY accessibilityChanged: only when one of these four changes.
    Q_PROPERTY(double textScale READ textScale NOTIFY accessibilityChanged FINAL)
    Q_PROPERTY(bool highContrast READ highContrast NOTIFY accessibilityChanged FINAL)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY accessibilityChanged FINAL)
    /** Touch-and-hold time of the cards in ms; 0 selects at once. */
    Q_PROPERTY(int holdMilliseconds READ holdMilliseconds NOTIFY accessibilityChanged FINAL)
    // NOTIFY profileChanged: every replacement of the profile.
    Q_PROPERTY(double voiceRate READ voiceRate NOTIFY profileChanged FINAL)
    Q_PROPERTY(double voicePitch READ voicePitch NOTIFY profileChanged FINAL)
    /** The pitch is the masculine tone (0.78). */
    Q_PROPERTY(bool masculineVoiceTone READ masculineVoiceTone NOTIFY profileChanged FINAL)
    /** The profile's voice id; empty when it has none. */
    Q_PROPERTY(QString voiceName READ voiceNameOrEmpty NOTIFY profileChanged FINAL)
    Q_PROPERTY(bool recommendationsDisabled READ recommendationsDisabled NOTIFY profileChanged FINAL)
    /** "Reproducir mensaje" opens the review first; without it the first wording is said at once. */
    Q_PROPERTY(bool reviewBeforeSpeaking READ reviewBeforeSpeaking NOTIFY profileChanged FINAL)
    /** Each card chosen says its label. */
    Q_PROPERTY(bool speakEachCard READ speakEachCard NOTIFY profileChanged FINAL)

public:
    using ProfileChange = PreferredProfile::ProfileChange;

    explicit ProfilePreferences(PreferredProfile &profile, QObject *parent = nullptr);

    [[nodiscard]] double textScale() const { return accessibility().textScale(); }
    [[nodiscard]] bool highContrast() const { return accessibility().highContrast(); }
    [[nodiscard]] bool reduceMotion() const { return accessibility().reduceMotion(); }
    [[nodiscard]] int holdMilliseconds() const { return accessibility().holdMilliseconds(); }
    [[nodiscard]] double voiceRate() const { return m_profile.profile().voiceRate(); }
    [[nodiscard]] double voicePitch() const { return m_profile.profile().voicePitch(); }
    [[nodiscard]] bool masculineVoiceTone() const;
    [[nodiscard]] QString voiceNameOrEmpty() const
    {
        return m_profile.profile().voiceName().value_or(QString());
    }
    [[nodiscard]] bool recommendationsDisabled() const { return m_profile.recommendationsDisabled(); }
    [[nodiscard]] bool reviewBeforeSpeaking() const
    {
        return m_profile.profile().speaking().reviewBeforeSpeaking();
    }
    [[nodiscard]] bool speakEachCard() const { return m_profile.profile().speaking().speakEachCard(); }

    [[nodiscard]] QCoro::Task<bool> saveAccessibility(AccessibilityPreferences preferences);
    /** Starts saveAccessibility(); profileSaved reports it. @p holdMilliseconds is 0, 300, 500 or 700. */
    Q_INVOKABLE void requestSaveAccessibility(double textScale, bool highContrast, bool reduceMotion,
                                              int holdMilliseconds);
    /** Stores the accessibility and speaking preferences together, as one save. */
    [[nodiscard]] QCoro::Task<bool> saveSettings(AccessibilityPreferences accessibility,
                                                 SpeakingPreferences speaking);
    /** Starts saveSettings() (the accessibility dialog's "Guardar"); profileSaved reports it. */
    Q_INVOKABLE void requestSaveSettings(double textScale, bool highContrast, bool reduceMotion,
                                         int holdMilliseconds, bool reviewBeforeSpeaking, bool speakEachCard);

    /** The profile was replaced: profileChanged, and accessibilityChanged when one of its four changed. */
    void announce();

Q_SIGNALS:
    void accessibilityChanged();
    void profileChanged();
    /** requestSaveAccessibility() or requestSaveSettings() ended. */
    void profileSaved(bool saved);

private:
    [[nodiscard]] const AccessibilityPreferences &accessibility() const
    {
        return m_profile.profile().accessibility();
    }
    QCoro::Task<> reportSave(QCoro::Task<bool> saving);

    PreferredProfile &m_profile;
    /** The accessibility settings last announced by accessibilityChanged. */
    AccessibilityPreferences m_announcedAccessibility;
};

} // namespace parlima
