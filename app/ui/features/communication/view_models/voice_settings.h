// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/speech_voice.h"
#include "app/domain/models/user_profile.h"
#include "app/domain/repositories/profile_repository.h"
#include "app/domain/repositories/speech_repository.h"
#include "app/ui/features/communication/view_models/voice_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace parlima {

/**
 * @brief What the voice settings work with: the profile and its saves, and the message's speech,
 * which gives way to a voice sample. The communication view model is the one implementation.
 */
class VoicedProfile
{
public:
    /** A change of the stored preferences: the profile as stored, to the profile to store. */
    using ProfileChange = std::function<UserProfile(const UserProfile &profile)>;

    virtual ~VoicedProfile() = default;

    /** Keeps the owner (and so its voice settings) alive while a coroutine of theirs waits. */
    [[nodiscard]] virtual std::shared_ptr<void> keepAlive() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    [[nodiscard]] virtual const UserProfile &profile() const = 0;
    [[nodiscard]] virtual qint64 profileRevision() const = 0;
    /** Waits until every preference save started so far has finished, whatever its outcome. */
    [[nodiscard]] virtual QCoro::Task<> waitForProfileSaves() = 0;
    /** Takes the preferences as just read from storage. */
    virtual void adoptStoredProfile(UserProfile profile) = 0;
    /** Applies @p change to the stored preferences as a save of the voice dialog's @p voiceSession. */
    [[nodiscard]] virtual QCoro::Task<bool> saveProfile(ProfileChange change,
                                                        std::optional<qint64> voiceSession) = 0;
    /** The message's utterance is abandoned: a voice sample is about to play. */
    virtual void abandonUtterance() = 0;
    /** A paused message is forgotten: the voice dialog closed. */
    virtual void discardPausedMessage() = 0;
    /** The voices' state changed (with @p profile the profile, with @p playback the playback too). */
    virtual void voicesTouched(bool profile = false, bool playback = false) = 0;
};

/**
 * @brief The voice-settings dialog's state: the offline voices, the sample that plays, the saves of the
 * voice under way and the dialog's message. One dialog session lasts from the dialog's first list to
 * closeVoiceSettings(); every late result of an earlier session is dropped.
 */
class VoiceSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The communication view model makes its voice settings.")

    // — NOTIFY voicesChanged.
    /** The offline voices (roles voiceId, locale, engine, selected, previewing). */
    Q_PROPERTY(parlima::VoiceListModel *availableVoices READ availableVoices CONSTANT FINAL)
    Q_PROPERTY(bool loadingVoices READ loadingVoices NOTIFY voicesChanged FINAL)
    Q_PROPERTY(bool voicesLoaded READ voicesLoaded NOTIFY voicesChanged FINAL)
    Q_PROPERTY(int pendingVoiceSaves READ pendingVoiceSaves NOTIFY voicesChanged FINAL)
    /** The voice whose sample plays; empty when none. */
    Q_PROPERTY(QString previewingVoiceId READ previewingVoiceIdOrEmpty NOTIFY voicesChanged FINAL)
    /** The dialog's message; empty when none. */
    Q_PROPERTY(QString voiceError READ voiceErrorOrEmpty NOTIFY voicesChanged FINAL)
    /** The saved voice is not among the listed ones; empty otherwise. */
    Q_PROPERTY(
        QString voiceAvailabilityMessage READ voiceAvailabilityMessageOrEmpty NOTIFY voicesChanged FINAL)

public:
    /** The pitch of the masculine tone, and of the neutral one. */
    static constexpr double masculinePitch = 0.78;
    static constexpr double neutralPitch = 1.0;

    VoiceSettings(VoicedProfile &profile, std::shared_ptr<ProfileRepository> preferences,
                  std::shared_ptr<SpeechRepository> speech, QObject *parent = nullptr);

    [[nodiscard]] VoiceListModel *availableVoices() const { return m_voices; }
    [[nodiscard]] const std::vector<SpeechVoice> &voiceList() const { return m_availableVoices; }
    [[nodiscard]] bool loadingVoices() const { return m_loadingVoices; }
    [[nodiscard]] bool voicesLoaded() const { return m_voicesLoaded; }
    [[nodiscard]] int pendingVoiceSaves() const { return m_pendingVoiceSaves; }
    [[nodiscard]] const std::optional<QString> &previewingVoiceId() const { return m_previewingVoiceId; }
    [[nodiscard]] QString previewingVoiceIdOrEmpty() const { return m_previewingVoiceId.value_or(QString()); }
    [[nodiscard]] const std::optional<QString> &voiceError() const { return m_voiceError; }
    [[nodiscard]] QString voiceErrorOrEmpty() const { return m_voiceError.value_or(QString()); }
    /** Shows @p message as the dialog's error; the owner notifies. */
    void showVoiceError(const QString &message) { m_voiceError = message; }
    [[nodiscard]] std::optional<QString> voiceAvailabilityMessage() const;
    [[nodiscard]] QString voiceAvailabilityMessageOrEmpty() const;
    [[nodiscard]] qint64 voiceSession() const { return m_voiceSession; }
    [[nodiscard]] bool isSelectedVoice(const SpeechVoice &voice) const;

    [[nodiscard]] QCoro::Task<> loadAvailableVoices();
    [[nodiscard]] QCoro::Task<> previewVoice(SpeechVoice voice);
    [[nodiscard]] QCoro::Task<> stopVoicePreview();
    [[nodiscard]] QCoro::Task<bool> selectVoice(SpeechVoice voice);
    [[nodiscard]] QCoro::Task<bool> setVoiceRate(double rate);
    [[nodiscard]] QCoro::Task<bool> setMasculineVoiceTone(bool masculine);
    /** Opens the system's voice settings. */
    [[nodiscard]] QCoro::Task<> openSystemVoiceSettings();
    /** The voice dialog closed: its pending results are dropped, a sample stops. */
    Q_INVOKABLE void closeVoiceSettings();

    /** Verbs for the voice dialog; voices are named by `voiceId` of `availableVoices`. */
    Q_INVOKABLE void requestLoadAvailableVoices();
    Q_INVOKABLE void requestPreviewVoice(const QString &voiceId);
    Q_INVOKABLE void requestStopVoicePreview();
    Q_INVOKABLE void requestSelectVoice(const QString &voiceId);
    Q_INVOKABLE void requestVoiceRate(double rate);
    Q_INVOKABLE void requestMasculineVoiceTone(bool masculine);
    Q_INVOKABLE void requestOpenVoiceSettings();

    /** Ends a sample that plays, so the message's utterance is not mixed with it. */
    void endVoicePreview();
    /** A save of the voice was stored: the dialog's message goes. */
    void voiceSaved();
    /** A save of the voice failed: the dialog says so. */
    void voiceSaveFailed();
    /** Brings the list of voices up to date with the profile (which one is selected). */
    void refreshModel();

Q_SIGNALS:
    void voicesChanged();

private:
    [[nodiscard]] bool isCurrent(qint64 session) const;
    [[nodiscard]] std::optional<SpeechVoice> listedVoice(const QString &voiceId) const;
    QCoro::Task<bool> saveVoiceSettings(VoicedProfile::ProfileChange change);
    QCoro::Task<> stopQuietly();

    VoicedProfile &m_profile;
    std::shared_ptr<ProfileRepository> m_preferences;
    std::shared_ptr<SpeechRepository> m_speech;
    qint64 m_voiceSession = 0;
    qint64 m_voiceListGeneration = 0;
    qint64 m_previewToken = 0;
    std::vector<SpeechVoice> m_availableVoices;
    bool m_loadingVoices = false;
    bool m_voicesLoaded = false;
    int m_pendingVoiceSaves = 0;
    std::optional<QString> m_previewingVoiceId;
    std::optional<QString> m_voiceError;
    VoiceListModel *m_voices = nullptr;
};

} // namespace parlima
