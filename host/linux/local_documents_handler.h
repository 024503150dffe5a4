// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/method_channel.h"
#include "host/linux/card_picture.h"
#include "host/linux/file_dialogs.h"
#include "host/linux/pcm_audio_input.h"
#include "host/linux/pcm_audio_output.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The host's side of "app.kivora/local_documents": file dialogs for profile backups and card
 * media, safe reading and writing of the chosen files, the card picture check (a picked PNG, JPEG or
 * WebP becomes a card JPEG) and card sound.
 *
 * One dialog at a time: a second dialog call while one is open is refused as busy, while checking
 * pictures and playing or stopping card sound keep working. A backup is saved through a new
 * "<target>.parlima-pending" file, flushed and then moved onto the target, so a failed save never
 * touches the chosen file (and a pending file left behind blocks saving to that target until it is
 * removed). One card sound plays at a time; its "playCardAudio" call is answered with null when the
 * sound ends or is stopped. One recording from the default input at a time: "recordCardAudio" is
 * answered with the recorded sound as a card WAV (or null when nothing was recorded) when
 * "stopRecording" ends it or at ten seconds; meanwhile "recordingLevel" calls tell the application
 * how loud the input is. Everything runs on the thread that owns the handler, except turning the
 * pictures of a board file into card pictures ("cardPictures"), which runs on a worker of its own, one
 * call after another, and is answered on the handler's thread.
 */
class LocalDocumentsHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype maxBackupBytes = 5242880;
    static constexpr qsizetype maxImageBytes = 262144;
    /** Largest picture file picked for a card; it is converted to a card picture of maxImageBytes. */
    static constexpr qsizetype maxPictureFileBytes = CardPicture::maxFileBytes;
    static constexpr qsizetype maxAudioBytes = 1048576;
    /** Largest board file (.obf or .obz) opened or saved. */
    static constexpr qsizetype maxBoardFileBytes = 25165824;
    /** Most picture files turned into card pictures in one call (a board package's entries). */
    static constexpr qsizetype maxPictureFiles = 4096;
    /** The largest activity export (LAM or Open Board Log) taken for saving. */
    static constexpr qsizetype maxActivityFileBytes = 33554432;
    static constexpr char16_t pendingSuffix[] = u".parlima-pending";

    /** Registers on @p messenger at once. */
    LocalDocumentsHandler(BinaryMessenger &messenger, std::unique_ptr<FileDialogs> dialogs,
                          QObject *parent = nullptr);
    /** Stops the card sound (answering its call with null) and leaves the channel. */
    ~LocalDocumentsHandler() override;

    /** Stops the card sound, if one plays (the application lost activation). */
    void stopCardAudio();
    /** Ends the recording, if one runs; its call is answered with what was recorded. */
    void stopRecording();

    [[nodiscard]] bool isDialogOpen() const { return m_dialogBusy; }
    [[nodiscard]] bool isPlayingCardAudio() const { return m_pendingPlay.has_value(); }
    [[nodiscard]] bool isRecording() const { return m_pendingRecording.has_value(); }
    [[nodiscard]] bool isConvertingPictures() const { return m_pictureWorker.activeThreadCount() > 0; }

    /** Recordings are mono at this rate: ten seconds fit a card sound with room to spare. */
    static constexpr int recordingSampleRate = 16000;

private:
    enum class DialogPurpose {
        saveBackup,
        openBackup,
        pickImage,
        pickAudio,
        openBoards,
        saveBoards,
        saveActivity
    };

    void handle(const MethodCall &call, const MethodResult &result);
    void showDialog(DialogPurpose purpose, const MethodResult &result, QByteArray contents,
                    QString suggestedName = {});
    void finishDialog(DialogPurpose purpose, const MethodResult &result, const QByteArray &contents,
                      const FileDialogChoice &choice);
    void convertPictures(const EncodableValue &arguments, const MethodResult &result);
    void playCardAudio(const EncodableValue &arguments, const MethodResult &result);
    void onSoundEnded();
    void onSoundFailed();
    void recordCardAudio(const MethodResult &result);
    void onRecordingLevel(double level);
    void onRecordingFinished(const QByteArray &samples);
    void onRecordingFailed();

    BinaryMessenger &m_messenger;
    MethodChannel m_channel;
    std::unique_ptr<FileDialogs> m_dialogs;
    PcmAudioOutput m_output;
    bool m_dialogBusy = false;
    std::optional<MethodResult> m_pendingPlay;
    PcmAudioInput m_input;
    std::optional<MethodResult> m_pendingRecording;
    /** Decodes one board file's pictures at a time, away from the window's thread. */
    QThreadPool m_pictureWorker;
    /** Set when the handler goes: the worker stops before its next picture. */
    std::atomic_bool m_closing = false;
};

} // namespace parlima
