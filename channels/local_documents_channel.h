// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

/**
 * The local documents channel as both sides speak it: its name, methods, argument and answer keys,
 * error codes and the reasons a refused file carries in its details. Names are QStringViews, for the
 * reasons given in speech_channel.h.
 */
namespace parlima::channels::documents {

inline constexpr QStringView name = u"app.kivora/local_documents";

namespace method {
/** Asks where to save "contents" (a profile copy); true when saved, null when cancelled. */
inline constexpr QStringView saveBackup = u"saveBackup";
/** Asks for a profile copy to read; its bytes, or null when cancelled. */
inline constexpr QStringView openBackup = u"openBackup";
/** Asks for an Open Board file; {"name", "contents"}, or null when cancelled. */
inline constexpr QStringView openBoards = u"openBoards";
/** Asks where to save "contents" as an Open Board file suggested as "name". */
inline constexpr QStringView saveBoards = u"saveBoards";
/** Asks where to save "contents" as an activity log (LAM or Open Board Log) suggested as "name". */
inline constexpr QStringView saveActivity = u"saveActivity";
inline constexpr QStringView pickImage = u"pickImage";
inline constexpr QStringView pickAudio = u"pickAudio";
/** Whether every picture of "images" is one a card can show. */
inline constexpr QStringView validateImages = u"validateImages";
/**
 * Turns each picture file of "images" (PNG, JPEG or WebP) into a card picture, as a picked one is:
 * a list with, for each in turn, the card's JPEG bytes or the text of its refusalReason.
 */
inline constexpr QStringView cardPictures = u"cardPictures";
/** Plays "contents" (a card's WAV sound); answers when it ends or is stopped. */
inline constexpr QStringView playCardAudio = u"playCardAudio";
inline constexpr QStringView stopCardAudio = u"stopCardAudio";
/** Records the default input for at most ten seconds; a card WAV, or null when nothing was recorded. */
inline constexpr QStringView recordCardAudio = u"recordCardAudio";
/** Ends a recording under way; its answer is what was recorded so far. */
inline constexpr QStringView stopRecording = u"stopRecording";
/** From the host: the input's {"level"} (0 to 1) while a recording runs. */
inline constexpr QStringView recordingLevel = u"recordingLevel";
} // namespace method

namespace key {
inline constexpr QStringView contents = u"contents";
inline constexpr QStringView fileName = u"name";
inline constexpr QStringView images = u"images";
inline constexpr QStringView level = u"level";
} // namespace key

namespace error {
/** Another file dialog is open. */
inline constexpr QStringView busy = u"document_busy";
/** What is to be saved is larger than allowed. */
inline constexpr QStringView size = u"document_size";
/** No file dialog could be shown. */
inline constexpr QStringView unavailable = u"document_unavailable";
/** The chosen file could not be read or written; a refused file says why (refusalReason). */
inline constexpr QStringView failed = u"document_failed";
inline constexpr QStringView cardAudio = u"card_audio";
inline constexpr QStringView recording = u"card_recording";
} // namespace error

/** Why a chosen file was refused, as a "document_failed" error's details say it. */
namespace refusalReason {
inline constexpr QStringView notAFile = u"not_a_file";
inline constexpr QStringView tooLarge = u"too_large";
inline constexpr QStringView empty = u"empty";
inline constexpr QStringView unreadable = u"unreadable";
/** Pictures only: not a JPEG, or a frame outside 1 to 512 pixels. */
inline constexpr QStringView wrongType = u"wrong_type";
inline constexpr QStringView pixelSize = u"pixel_size";
} // namespace refusalReason

} // namespace parlima::channels::documents
