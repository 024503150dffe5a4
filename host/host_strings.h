// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima {

/**
 * @brief The host's own texts, in Spanish (Rioplatense voseo): the titles, filters and file names of
 * the file chooser it opens, and the reasons its channels give when a call fails, which the
 * application may show as they are. The host reaches the application only through its entry header,
 * so it keeps its texts here, in one place, beside the application's text catalog.
 */
struct HostStrings
{
    // The built-in voice (eSpeak NG) and the speech channel.
    [[nodiscard]] static QString espeakUnavailable();
    [[nodiscard]] static QString espeakVoiceFailed();
    [[nodiscard]] static QString espeakSynthesisFailed();
    [[nodiscard]] static QString localVoiceFailed();
    [[nodiscard]] static QString openVoiceSettings();
    [[nodiscard]] static QString dictationUnsupported();
    [[nodiscard]] static QString installSpanishVoice();
    // Sound output and input.
    [[nodiscard]] static QString noAudioOutput();
    [[nodiscard]] static QString audioOutputFailed();
    [[nodiscard]] static QString audioOutputStopped();
    [[nodiscard]] static QString soundFormatUnplayable();
    [[nodiscard]] static QString noAudioInput();
    // The documents channel: refusals and the file chooser.
    [[nodiscard]] static QString chooserOpen();
    [[nodiscard]] static QString copyTooLarge();
    [[nodiscard]] static QString fileFailed();
    [[nodiscard]] static QString cardSoundFailed();
    [[nodiscard]] static QString recordingFailed();
    [[nodiscard]] static QString saveCopyTitle();
    [[nodiscard]] static QString openCopyTitle();
    [[nodiscard]] static QString copyFilter();
    [[nodiscard]] static QString copyFileName();
    [[nodiscard]] static QString choosePictureTitle();
    [[nodiscard]] static QString pictureFilter();
    [[nodiscard]] static QString chooseSoundTitle();
    [[nodiscard]] static QString soundFilter();
    [[nodiscard]] static QString importBoardsTitle();
    [[nodiscard]] static QString exportBoardsTitle();
    [[nodiscard]] static QString boardsFilter();
    [[nodiscard]] static QString boardsFileName();
    [[nodiscard]] static QString exportActivityTitle();
    [[nodiscard]] static QString lamFilter();
    [[nodiscard]] static QString oblFilter();
    [[nodiscard]] static QString activityFileName();
    // The profile store.
    [[nodiscard]] static QString localDataUnreachable();
    [[nodiscard]] static QString unknownLocalRecord();
};

} // namespace parlima
