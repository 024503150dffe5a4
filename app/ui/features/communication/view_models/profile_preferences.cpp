// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_preferences.h"

#include "app/ui/features/communication/view_models/voice_settings.h"

namespace parlima {

// Reads the preferences from the profile in memory and saves edits as change functions handed to
// the profile's owner. The invokable request methods start a save, and reportSave() waits for it
// and signals the result. announce() compares the accessibility settings with the copy taken at
// construction, so an unchanged first replacement emits only profileChanged.
ProfilePreferences::ProfilePreferences(PreferredProfile &profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_announcedAccessibility(profile.profile().accessibility())
{
}

// The comparison is strict, so a pitch exactly at the midpoint does not count as masculine.
bool ProfilePreferences::masculineVoiceTone() const
{
    // Any pitch nearer the masculine tone than the neutral one counts as masculine.
    return voicePitch() < (VoiceSettings::masculinePitch + VoiceSettings::neutralPitch) / 2;
}

QCoro::Task<bool> ProfilePreferences::saveAccessibility(AccessibilityPreferences preferences)
{
    auto self = m_profile.keepAlive();
    // The lambda owns a copy of the preferences because it may run after earlier saves; starting
    // from the stored profile keeps their other fields.
    ProfileChange change = [preferences](const UserProfile &profile) {
        return profile.copyWith({.accessibility = preferences});
    };
    auto saving = m_profile.saveProfile(std::move(change), std::nullopt);
    co_return co_await std::move(saving);
}

void ProfilePreferences::requestSaveAccessibility(double textScale, bool highContrast, bool reduceMotion,
                                                  int holdMilliseconds)
{
    auto saving = reportSave(
        saveAccessibility(AccessibilityPreferences(textScale, highContrast, reduceMotion, holdMilliseconds)));
    Q_UNUSED(saving);
}

QCoro::Task<bool> ProfilePreferences::saveSettings(AccessibilityPreferences accessibility,
                                                   SpeakingPreferences speaking)
{
    auto self = m_profile.keepAlive();
    ProfileChange change = [accessibility, speaking](const UserProfile &profile) {
        return profile.copyWith({.accessibility = accessibility, .speaking = speaking});
    };
    auto saving = m_profile.saveProfile(std::move(change), std::nullopt);
    co_return co_await std::move(saving);
}

void ProfilePreferences::requestSaveSettings(double textScale, bool highContrast, bool reduceMotion,
                                             int holdMilliseconds, bool reviewBeforeSpeaking,
                                             bool speakEachCard)
{
    auto saving = reportSave(
        saveSettings(AccessibilityPreferences(textScale, highContrast, reduceMotion, holdMilliseconds),
                     SpeakingPreferences(reviewBeforeSpeaking, speakEachCard)));
    Q_UNUSED(saving);
}

void ProfilePreferences::announce()
{
    Q_EMIT profileChanged();
    // The root rebuilds only for these four settings.
    if (!(accessibility() == m_announcedAccessibility)) {
        // Updated before the signal, so a nested announce() from a handler does not repeat it.
        m_announcedAccessibility = accessibility();
        Q_EMIT accessibilityChanged();
    }
}

QCoro::Task<> ProfilePreferences::reportSave(QCoro::Task<bool> saving)
{
    // Keeps m_profile valid for the disposed() check after the wait.
    auto self = m_profile.keepAlive();
    bool saved = false;
    try {
        // An exception is reported as a failed save, just like a false result.
        saved = co_await std::move(saving);
    } catch (...) {
        saved = false;
    }
    if (!m_profile.disposed()) {
        Q_EMIT profileSaved(saved);
    }
}

} // namespace parlima
