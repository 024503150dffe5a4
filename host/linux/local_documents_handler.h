// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/method_channel.h"
#include "host/linux/file_dialogs.h"
#include "host/linux/pcm_audio_output.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The host's side of "app.kivora/local_documents": file dialogs for profile backups and card
 * media, safe reading and writing of the chosen files, the card picture check and card sound.
 *
 * One dialog at a time: a second dialog call while one is open is refused as busy, while checking
 * pictures and playing or stopping card sound keep working. A backup is saved through a new
 * "<target>.parlima-pending" file, flushed and then moved onto the target, so a failed save never
 * touches the chosen file (and a pending file left behind blocks saving to that target until it is
 * removed). One card sound plays at a time; its "playCardAudio" call is answered with null when the
 * sound ends or is stopped. Everything runs on the thread that owns the handler.
 */
class LocalDocumentsHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr char16_t channelName[] = u"app.kivora/local_documents";
    static constexpr qsizetype maxBackupBytes = 5242880;
    static constexpr qsizetype maxImageBytes = 262144;
    static constexpr qsizetype maxAudioBytes = 1048576;
    /** Largest board file (.obf or .obz) opened or saved. */
    static constexpr qsizetype maxBoardFileBytes = 25165824;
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

    [[nodiscard]] bool isDialogOpen() const { return m_dialogBusy; }
    [[nodiscard]] bool isPlayingCardAudio() const { return m_pendingPlay.has_value(); }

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
    void playCardAudio(const EncodableValue &arguments, const MethodResult &result);
    void onSoundEnded();
    void onSoundFailed();

    MethodChannel m_channel;
    std::unique_ptr<FileDialogs> m_dialogs;
    PcmAudioOutput m_output;
    bool m_dialogBusy = false;
    std::optional<MethodResult> m_pendingPlay;
};

} // namespace parlima
