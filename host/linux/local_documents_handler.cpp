// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_documents_handler.h"

#include "channels/local_documents_channel.h"
#include "channels/standard_method_codec.h"
#include "host/host_strings.h"
#include "host/linux/card_picture.h"
#include "host/linux/jpeg_image_check.h"
#include "host/linux/vault_files.h"
#include "sound/wave_sound.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace documents = parlima::channels::documents;

namespace parlima {

namespace {

// Answers the application's calls on the documents channel: saving and opening files through
// dialogs, checking and converting pictures, and playing and recording card sounds. Some calls are
// answered before the dispatcher returns; others keep their result until a dialog ends, the
// picture worker posts its list, or the audio objects signal an end. One flag admits a single
// dialog at a time. The pending play and the pending recording each hold one unanswered call, and
// are emptied as they are answered so that no call is answered twice.
const QString busyCode = documents::error::busy.toString();
const QString busyMessage = HostStrings::chooserOpen();
const QString sizeCode = documents::error::size.toString();
const QString sizeMessage = HostStrings::copyTooLarge();
// This code and the next share fileMessage, so the code alone tells them apart: unavailable when
// the dialog gave no path, failed when the file or its contents could not be used.
const QString unavailableCode = documents::error::unavailable.toString();
const QString failedCode = documents::error::failed.toString();
const QString fileMessage = HostStrings::fileFailed();
const QString cardAudioCode = documents::error::cardAudio.toString();
const QString cardAudioMessage = HostStrings::cardSoundFailed();
const QString recordingCode = documents::error::recording.toString();
const QString recordingMessage = HostStrings::recordingFailed();

/** The bytes under @p key of a map argument; any other kind counts as absent. */
const QByteArray *bytesArgument(const EncodableValue &arguments, QStringView key)
{
    const auto *map = arguments.getIf<EncodableMap>();
    if (map == nullptr) {
        return nullptr;
    }
    // The pointer returned leads into the arguments and is valid only as long as they are. Callers
    // that answer later must copy the bytes.
    const EncodableValue *value = map->find(key);
    return value == nullptr ? nullptr : value->getIf<QByteArray>();
}

/** True when there is a list of images and every one is accepted (an empty list is true). */
bool allImagesAccepted(const EncodableValue &arguments)
{
    const auto *map = arguments.getIf<EncodableMap>();
    const EncodableValue *images = map == nullptr ? nullptr : map->find(documents::key::images);
    const auto *list = images == nullptr ? nullptr : images->getIf<EncodableList>();
    if (list == nullptr) {
        return false;
    }
    for (const EncodableValue &image : *list) {
        // Every accepted image costs a full decode, so the loop stops at the first one that is not
        // accepted or is not bytes.
        const auto *bytes = image.getIf<QByteArray>();
        if (bytes == nullptr || !isAcceptedJpegImage(*bytes)) {
            return false;
        }
    }
    return true;
}

/** The text under @p key of a map argument; empty for any other kind. */
QString textArgument(const EncodableValue &arguments, QStringView key)
{
    const auto *map = arguments.getIf<EncodableMap>();
    const EncodableValue *value = map == nullptr ? nullptr : map->find(key);
    const auto *text = value == nullptr ? nullptr : value->getIf<QString>();
    return text == nullptr ? QString() : *text;
}

/**
 * A file name offered on saving: @p suggested when it is a plain name (no folder, not hidden, at most
 * 80 characters) ending in one of @p extensions, else @p fallback.
 */
QString offeredFileName(const QString &suggested, std::initializer_list<QStringView> extensions,
                        const QString &fallback)
{
    // With the board extensions, "casa.obf" is kept, while "../casa.obf" (a slash), ".obf"
    // (hidden) and "casa.txt" (other ending) all give the fallback.
    const bool plain = !suggested.isEmpty() && suggested.size() <= 80 && !suggested.contains(u'/') &&
                       !suggested.contains(u'\\') && !suggested.startsWith(u'.');
    // The comparison is case-sensitive, so "casa.OBF" also gives the fallback. The dialog code
    // compares endings in the same way.
    const bool known = std::any_of(extensions.begin(), extensions.end(), [&suggested](QStringView extension) {
        return suggested.endsWith(extension);
    });
    return plain && known ? suggested : fallback;
}

/** A board file name offered on saving: a plain name ending in .obf or .obz, else the default. */
QString boardFileName(const QString &suggested)
{
    return offeredFileName(suggested, {u".obf", u".obz"}, HostStrings::boardsFileName());
}

/** An activity file name offered on saving: a plain name ending in .lam or .obl, else the default. */
QString activityFileName(const QString &suggested)
{
    return offeredFileName(suggested, {u".lam", u".obl"}, HostStrings::activityFileName());
}

// Fills in what all dialogs have in common. A save request starts with the name and suffix of a
// backup copy; board and activity saves must overwrite both afterwards.
FileDialogRequest requestFor(bool save, QString title, QString filterName, QStringList patterns)
{
    FileDialogRequest request;
    request.mode = save ? FileDialogRequest::Mode::save : FileDialogRequest::Mode::open;
    request.title = std::move(title);
    request.filterName = std::move(filterName);
    request.patterns = std::move(patterns);
    if (save) {
        request.suggestedName = HostStrings::copyFileName();
        request.defaultSuffix = u"json"_s;
    }
    return request;
}

} // namespace

LocalDocumentsHandler::LocalDocumentsHandler(BinaryMessenger &messenger, std::unique_ptr<FileDialogs> dialogs,
                                             QObject *parent)
    : QObject(parent)
    , m_messenger(messenger)
    , m_channel(messenger, documents::name.toString())
    , m_dialogs(std::move(dialogs))
{
    // The signals can arrive when no call is waiting, for instance after a stop, so each slot
    // checks for a pending call before it answers.
    connect(&m_output, &PcmAudioOutput::finished, this, &LocalDocumentsHandler::onSoundEnded);
    connect(&m_output, &PcmAudioOutput::failed, this, &LocalDocumentsHandler::onSoundFailed);
    connect(&m_input, &PcmAudioInput::level, this, &LocalDocumentsHandler::onRecordingLevel);
    connect(&m_input, &PcmAudioInput::finished, this, &LocalDocumentsHandler::onRecordingFinished);
    connect(&m_input, &PcmAudioInput::failed, this, &LocalDocumentsHandler::onRecordingFailed);
    // With one thread, batches are converted one after another in the order they came, and the
    // destructor has at most one running batch to wait for.
    m_pictureWorker.setMaxThreadCount(1);
    m_channel.setMethodCallHandler(
        [this](const MethodCall &call, const MethodResult &result) { handle(call, result); });
}

LocalDocumentsHandler::~LocalDocumentsHandler()
{
    // The waiting sound calls are answered first, with nothing, while the audio members and the
    // channel still exist.
    stopCardAudio();
    m_input.cancel();
    if (m_pendingRecording) {
        std::exchange(m_pendingRecording, std::nullopt)->success();
    }
    m_channel.setMethodCallHandler(nullptr);
    // An open dialog closes with its owner; its call is then answered as not implemented.
    m_dialogs.reset();
    // Pictures still waiting are dropped; the one being decoded is finished before the handler goes.
    m_closing = true;
    // The closing flag is set before this, so a running batch leaves its loop at the next picture
    // instead of converting the rest. Clearing only drops batches that have not started.
    m_pictureWorker.clear();
    // The worker reads the closing flag and posts to this object, so the members may not be
    // destroyed before it has returned.
    m_pictureWorker.waitForDone();
}

void LocalDocumentsHandler::handle(const MethodCall &call, const MethodResult &result)
{
    const QString &method = call.method;
    if (method == documents::method::saveBackup) {
        // Tested here as well as in showDialog, so that an open dialog is reported ahead of
        // unusable contents. The board and activity saves below check their contents first and can
        // answer with the size error while a dialog is open.
        if (m_dialogBusy) {
            result.error(busyCode, busyMessage);
            return;
        }
        // The contents are checked before any dialog is shown.
        const QByteArray *contents = bytesArgument(call.arguments, documents::key::contents);
        if (contents == nullptr || contents->isEmpty() || contents->size() > maxBackupBytes) {
            result.error(sizeCode, sizeMessage);
            return;
        }
        showDialog(DialogPurpose::saveBackup, result, *contents);
    } else if (method == documents::method::openBackup) {
        showDialog(DialogPurpose::openBackup, result, {});
    } else if (method == documents::method::openBoards) {
        showDialog(DialogPurpose::openBoards, result, {});
    } else if (method == documents::method::saveBoards) {
        const QByteArray *contents = bytesArgument(call.arguments, documents::key::contents);
        if (contents == nullptr || contents->isEmpty() || contents->size() > maxBoardFileBytes) {
            result.error(sizeCode, sizeMessage);
            return;
        }
        // The name is settled before the call, because showDialog derives the file pattern and the
        // suffix from its ending.
        showDialog(DialogPurpose::saveBoards, result, *contents,
                   boardFileName(textArgument(call.arguments, documents::key::fileName)));
    } else if (method == documents::method::saveActivity) {
        const QByteArray *contents = bytesArgument(call.arguments, documents::key::contents);
        if (contents == nullptr || contents->isEmpty() || contents->size() > maxActivityFileBytes) {
            result.error(sizeCode, sizeMessage);
            return;
        }
        showDialog(DialogPurpose::saveActivity, result, *contents,
                   activityFileName(textArgument(call.arguments, documents::key::fileName)));
    } else if (method == documents::method::pickImage) {
        showDialog(DialogPurpose::pickImage, result, {});
    } else if (method == documents::method::pickAudio) {
        showDialog(DialogPurpose::pickAudio, result, {});
    } else if (method == documents::method::validateImages) {
        // The images are decoded right here before the answer, on the handler's thread, unlike
        // cardPictures, which goes to the worker.
        result.success(EncodableValue(allImagesAccepted(call.arguments)));
    } else if (method == documents::method::cardPictures) {
        convertPictures(call.arguments, result);
    } else if (method == documents::method::playCardAudio) {
        playCardAudio(call.arguments, result);
    } else if (method == documents::method::stopCardAudio) {
        // Two calls may be answered here: first the play call that was waiting, then this one.
        // This one succeeds even when nothing was playing.
        stopCardAudio();
        result.success();
    } else if (method == documents::method::recordCardAudio) {
        recordCardAudio(result);
    } else if (method == documents::method::stopRecording) {
        // Only the stop call is answered here. The recorded sound goes to the recordCardAudio
        // call, once the input reports that it has finished.
        stopRecording();
        result.success();
    } else {
        result.notImplemented();
    }
}

// Builds the request for a purpose, takes the single dialog slot and shows the dialog. Unless the
// slot is taken, the call is answered in finishDialog, for which the contents are kept in the
// callback.
void LocalDocumentsHandler::showDialog(DialogPurpose purpose, const MethodResult &result, QByteArray contents,
                                       QString suggestedName)
{
    if (m_dialogBusy) {
        result.error(busyCode, busyMessage);
        return;
    }
    FileDialogRequest request;
    switch (purpose) {
    case DialogPurpose::saveBackup:
        request = requestFor(true, HostStrings::saveCopyTitle(), HostStrings::copyFilter(), {u"*.json"_s});
        break;
    case DialogPurpose::openBackup:
        request = requestFor(false, HostStrings::openCopyTitle(), HostStrings::copyFilter(), {u"*.json"_s});
        break;
    case DialogPurpose::pickImage:
        request = requestFor(false, HostStrings::choosePictureTitle(), HostStrings::pictureFilter(),
                             {u"*.png"_s, u"*.jpg"_s, u"*.jpeg"_s, u"*.webp"_s});
        break;
    case DialogPurpose::pickAudio:
        request =
            requestFor(false, HostStrings::chooseSoundTitle(), HostStrings::soundFilter(), {u"*.wav"_s});
        break;
    case DialogPurpose::openBoards:
        request = requestFor(false, HostStrings::importBoardsTitle(), HostStrings::boardsFilter(),
                             {u"*.obf"_s, u"*.obz"_s});
        break;
    case DialogPurpose::saveBoards:
        // The offered pattern follows the name: "casa.obf" gives "*.obf", and any other ending
        // gives "*.obz".
        request = requestFor(true, HostStrings::exportBoardsTitle(), HostStrings::boardsFilter(),
                             {suggestedName.endsWith(u".obf"_s) ? u"*.obf"_s : u"*.obz"_s});
        request.suggestedName = suggestedName;
        // Takes the suffix without its dot, "obf" from "casa.obf". This relies on the name ending
        // in a three-letter extension.
        request.defaultSuffix = suggestedName.right(3);
        break;
    case DialogPurpose::saveActivity:
        // The ending selects the filter text and the pattern together, so the two must test for
        // the same one.
        request = requestFor(true, HostStrings::exportActivityTitle(),
                             suggestedName.endsWith(u".obl"_s) ? HostStrings::oblFilter()
                                                               : HostStrings::lamFilter(),
                             {suggestedName.endsWith(u".obl"_s) ? u"*.obl"_s : u"*.lam"_s});
        request.suggestedName = suggestedName;
        request.defaultSuffix = suggestedName.right(3);
        break;
    }
    // Must be set before show, which may call back before it returns. Set afterwards, it would
    // undo the reset in finishDialog and every later dialog would be refused as busy.
    m_dialogBusy = true;
    // The callback may outlive the handler; the guarded pointer is then null and the choice is
    // ignored.
    QPointer<LocalDocumentsHandler> guard(this);
    m_dialogs->show(request,
                    [guard, purpose, result, contents = std::move(contents)](FileDialogChoice choice) {
                        if (guard) {
                            guard->finishDialog(purpose, result, contents, choice);
                        }
                    });
}

void LocalDocumentsHandler::finishDialog(DialogPurpose purpose, const MethodResult &result,
                                         const QByteArray &contents, const FileDialogChoice &choice)
{
    // Released before any answer and on every path, so the application can ask for another dialog
    // as soon as it has its answer.
    m_dialogBusy = false;
    // Closing the dialog is no error: the call succeeds with no value, which the application can
    // tell from the true or the contents of a completed one.
    if (choice.outcome == FileDialogChoice::Outcome::cancelled) {
        result.success();
        return;
    }
    if (choice.outcome != FileDialogChoice::Outcome::chosen || choice.path.isEmpty()) {
        result.error(unavailableCode, fileMessage);
        return;
    }
    if (purpose == DialogPurpose::saveBackup || purpose == DialogPurpose::saveBoards ||
        purpose == DialogPurpose::saveActivity) {
        // The pending file's path is the chosen path with a suffix added, so both are in the same
        // folder. The size of the contents was already checked before the dialog was shown.
        if (vault_files::replaceThroughNewPending(choice.path, choice.path + QStringView(pendingSuffix),
                                                  contents)) {
            result.success(EncodableValue(true));
        } else {
            result.error(failedCode, fileMessage);
        }
        return;
    }
    // The save purposes have returned by now, so the last case stands for pickAudio alone.
    const qsizetype limit = purpose == DialogPurpose::openBackup   ? maxBackupBytes
                            : purpose == DialogPurpose::pickImage  ? maxPictureFileBytes
                            : purpose == DialogPurpose::openBoards ? maxBoardFileBytes
                                                                   : maxAudioBytes;
    // The reason goes with the error, for the application to say why the file was refused.
    const auto refuse = [&result](QStringView problem) {
        result.error(failedCode, fileMessage, EncodableValue(problem));
    };
    const QFileInfo chosen(choice.path);
    // Folders and devices stop here. A path that does not exist passes this and the next two
    // tests, and is left to readWhole.
    if (chosen.exists() && !chosen.isFile()) {
        refuse(documents::refusalReason::notAFile);
        return;
    }
    // Checking the size beforehand gives the exact reason. The limit is still passed to readWhole,
    // since the file can change between the two steps.
    if (chosen.isFile() && chosen.size() > limit) {
        refuse(documents::refusalReason::tooLarge);
        return;
    }
    if (chosen.isFile() && chosen.size() == 0) {
        refuse(documents::refusalReason::empty);
        return;
    }
    const vault_files::ReadOutcome read = vault_files::readWhole(choice.path, limit);
    const auto *bytes = std::get_if<QByteArray>(&read);
    // Whatever readWhole returned instead of bytes is reported with the one reason unreadable.
    if (bytes == nullptr) {
        refuse(documents::refusalReason::unreadable);
        return;
    }
    if (purpose == DialogPurpose::openBoards) {
        // The application reads the file, and names it in what it says about it.
        const qsizetype slash = choice.path.lastIndexOf(u'/');
        // Only the name is passed on, not the folder: "/tmp/casa.obz" gives "casa.obz". Without a
        // slash the index is -1, and mid(0) keeps the whole path.
        result.success(EncodableValue(EncodableMap{
            {EncodableValue(documents::key::fileName), EncodableValue(choice.path.mid(slash + 1))},
            {EncodableValue(documents::key::contents), EncodableValue(*bytes)}}));
        return;
    }
    if (purpose == DialogPurpose::pickImage) {
        // Any PNG, JPEG or WebP picture becomes the card's JPEG, within the card's limits.
        CardPicture picture = CardPicture::fromFile(*bytes);
        // The picture is converted on this thread before the answer. A refusal carries the same
        // kind of reason that convertPictures puts in its list.
        if (picture.problem != CardPicture::Problem::none) {
            result.error(failedCode, fileMessage, EncodableValue(reasonOf(picture.problem)));
            return;
        }
        result.success(EncodableValue(std::move(picture.jpeg)));
        return;
    }
    // Sound files are checked by the application when it makes the card.
    result.success(EncodableValue(*bytes));
}

// Converts a batch on the worker and answers with one entry per picture, in the order given: the
// JPEG bytes, or the reason as text. A picture that cannot be converted therefore does not fail
// the others.
void LocalDocumentsHandler::convertPictures(const EncodableValue &arguments, const MethodResult &result)
{
    const auto *map = arguments.getIf<EncodableMap>();
    const EncodableValue *images = map == nullptr ? nullptr : map->find(documents::key::images);
    const auto *list = images == nullptr ? nullptr : images->getIf<EncodableList>();
    // The number of pictures is limited before any are copied or queued. A missing list gets the
    // same error as one that is too long.
    if (list == nullptr || qsizetype(list->size()) > maxPictureFiles) {
        result.error(sizeCode, fileMessage);
        return;
    }
    QList<QByteArray> files;
    files.reserve(qsizetype(list->size()));
    for (const EncodableValue &image : *list) {
        const auto *bytes = image.getIf<QByteArray>();
        // An item that is not bytes refuses the whole call before the worker starts, unlike bytes
        // that turn out not to be a usable picture.
        if (bytes == nullptr) {
            result.error(failedCode, fileMessage);
            return;
        }
        // The worker runs after this method has returned, so it gets its own list and not pointers
        // into the arguments.
        files.append(*bytes);
    }
    // The worker answers through the handler's thread. The destructor stops the worker and waits for it,
    // so the handler is still there when the answer is posted; an answer posted while it goes is
    // dropped with the handler, which answers the call as unhandled on the handler's thread.
    m_pictureWorker.start([this, files = std::move(files), result]() mutable {
        EncodableList outcomes;
        outcomes.reserve(std::size_t(files.size()));
        for (const QByteArray &file : std::as_const(files)) {
            // The list stays incomplete when this breaks off, which does no harm because the
            // handler is being destroyed and the answer is dropped with it.
            if (m_closing) {
                break;
            }
            CardPicture picture = CardPicture::fromFile(file);
            outcomes.push_back(picture.problem == CardPicture::Problem::none
                                   ? EncodableValue(std::move(picture.jpeg))
                                   : EncodableValue(reasonOf(picture.problem)));
        }
        QMetaObject::invokeMethod(
            this,
            [result = std::move(result), outcomes = std::move(outcomes)]() mutable {
                result.success(EncodableValue(std::move(outcomes)));
            },
            Qt::QueuedConnection);
    });
}

void LocalDocumentsHandler::playCardAudio(const EncodableValue &arguments, const MethodResult &result)
{
    const QByteArray *contents = bytesArgument(arguments, documents::key::contents);
    const std::optional<WaveSound> sound = contents == nullptr ? std::nullopt : WaveSound::parse(*contents);
    // Refused before the running sound is touched, so a file that cannot be parsed does not
    // interrupt it.
    if (!sound) {
        result.error(cardAudioCode, cardAudioMessage);
        return;
    }
    // Ends the previous sound and answers its call, which frees the pending slot for this one.
    stopCardAudio();
    const PcmFormat format{sound->sampleRate, sound->channelCount};
    // The result of play tests true when the sound could not start, the reverse of start on the
    // input. Only the sample data is passed, cut out at the offset and size found by the parser,
    // without the file's header.
    if (m_output.play(contents->sliced(sound->dataOffset, sound->dataSize), format)) {
        result.error(cardAudioCode, cardAudioMessage);
        return;
    }
    // Kept only after a successful start; onSoundEnded, onSoundFailed or a later stop answers it.
    m_pendingPlay = result;
}

void LocalDocumentsHandler::stopCardAudio()
{
    // With no call waiting there is nothing to stop, so this can be called at any time, as the
    // destructor and a late finished signal do.
    if (!m_pendingPlay) {
        return;
    }
    m_output.stop();
    std::exchange(m_pendingPlay, std::nullopt)->success();
}

// A sound that plays to its end is answered just like one that was stopped: success with no value.
void LocalDocumentsHandler::onSoundEnded()
{
    stopCardAudio();
}

void LocalDocumentsHandler::onSoundFailed()
{
    // The sound server went away or stopped taking samples mid-sound: the sound was not played.
    if (!m_pendingPlay) {
        return;
    }
    // The output is stopped before the error is sent, and the slot is emptied, so a finished
    // signal arriving later finds no call to answer.
    m_output.stop();
    std::exchange(m_pendingPlay, std::nullopt)->error(cardAudioCode, cardAudioMessage);
}

void LocalDocumentsHandler::recordCardAudio(const MethodResult &result)
{
    // A new recording replaces the one that runs, whose call is answered with nothing.
    m_input.cancel();
    if (m_pendingRecording) {
        std::exchange(m_pendingRecording, std::nullopt)->success();
    }
    // One channel at the recording rate. The limit is one second's bytes times the longest sound
    // allowed, so it follows any change of format. onRecordingFinished must give the same rate and
    // channel count when it makes the file.
    const PcmFormat format{recordingSampleRate, 1};
    // The previous recording has already been cancelled by now, so it is lost even when the new
    // one cannot start.
    if (!m_input.start(format, format.bytesPerSecond() * WaveSound::maxSeconds)) {
        result.error(recordingCode, recordingMessage);
        return;
    }
    m_pendingRecording = result;
}

// Leaves the recording call pending on purpose: emptying the slot here would make
// onRecordingFinished discard the samples. Without a recording this does nothing.
void LocalDocumentsHandler::stopRecording()
{
    if (m_pendingRecording) {
        m_input.stop();
    }
}

void LocalDocumentsHandler::onRecordingLevel(double level)
{
    // Drops levels that arrive once the recording has been answered, so the application gets none
    // for a recording it considers over.
    if (!m_pendingRecording) {
        return;
    }
    const EncodableMap payload{{EncodableValue(documents::key::level), EncodableValue(level)}};
    // The application answers nothing that matters to a level.
    m_messenger.send(m_channel.name(),
                     StandardMethodCodec::encodeMethodCall(
                         MethodCall{documents::method::recordingLevel.toString(), EncodableValue(payload)}),
                     [](std::optional<QByteArray>) {});
}

void LocalDocumentsHandler::onRecordingFinished(const QByteArray &samples)
{
    if (!m_pendingRecording) {
        return;
    }
    // The slot is emptied before the answer, so both returns below leave it free for the next
    // recording.
    const MethodResult result = *std::exchange(m_pendingRecording, std::nullopt);
    // A recording without samples is answered with no value instead of a sound file that holds
    // nothing.
    if (samples.isEmpty()) {
        result.success();
        return;
    }
    // The samples come without a header, so the rate and channel count written here have to match
    // the format the recording was started with.
    result.success(EncodableValue(WaveSound::fileOf(samples, recordingSampleRate, 1)));
}

// Handles failures after the recording has begun; one that could not start was answered in
// recordCardAudio. The application gets the error and none of the samples recorded so far.
void LocalDocumentsHandler::onRecordingFailed()
{
    if (m_pendingRecording) {
        std::exchange(m_pendingRecording, std::nullopt)->error(recordingCode, recordingMessage);
    }
}

} // namespace parlima
