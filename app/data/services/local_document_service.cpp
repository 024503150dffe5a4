// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_document_service.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "channels/local_documents_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace documents = parlima::channels::documents;

namespace parlima {

namespace {

// Talks to the host over one method channel to open and save files, check pictures, and play and
// record sound. A method sends its arguments as a map and awaits the answer; where it returns a
// result, an answer of an unexpected type throws FormatError. In the other direction the host
// reports the recording level, which reaches the listener that recordCardAudio installed. The
// coroutines take their arguments by value and hold a shared pointer to the service, so both last
// until the answer arrives.
[[noreturn]] void throwBadAnswer()
{
    throw FormatError(StorageStrings().documentsReplyInvalid());
}

// The argument map for calls that send a single block of bytes, used by saveBackup and
// playCardAudio.
EncodableValue contentsArguments(const QByteArray &contents)
{
    EncodableMap arguments;
    arguments.append(EncodableValue(documents::key::contents), EncodableValue(contents));
    return EncodableValue(std::move(arguments));
}

/** False for a null answer; anything but a boolean is not an answer the host gives. */
bool flagOf(const EncodableValue &answer)
{
    if (answer.isNull()) {
        return false;
    }
    if (const auto *flag = answer.getIf<bool>()) {
        return *flag;
    }
    throwBadAnswer();
}

} // namespace

// The service has to be owned by a shared_ptr from the start, because its coroutines call
// shared_from_this(), which throws without such an owner.
std::shared_ptr<LocalDocumentService> LocalDocumentService::create(BinaryMessenger &messenger)
{
    return std::shared_ptr<LocalDocumentService>(new LocalDocumentService(messenger));
}

LocalDocumentService::LocalDocumentService(BinaryMessenger &messenger)
    : m_channel(messenger, documents::name.toString())
{
    // The host's only call is the level of a running recording; anything else is not ours.
    m_channel.setMethodCallHandler([listener = m_levelListener](const MethodCall &call, MethodResult result) {
        // The handler captures the shared listener slot and not the service, so a late call from
        // the host does not touch a service that is gone.
        if (call.method != documents::method::recordingLevel) {
            result.notImplemented();
            return;
        }
        const auto *map = call.arguments.getIf<EncodableMap>();
        // A missing map, a missing level or a level that is not a double ends up as a null pointer
        // here and is ignored below.
        const EncodableValue *value = map == nullptr ? nullptr : map->find(documents::key::level);
        const auto *level = value == nullptr ? nullptr : value->getIf<double>();
        // Levels outside 0 to 1 are dropped, and so is NaN, for which both comparisons are false.
        // The host still gets a success answer.
        if (level != nullptr && *listener && *level >= 0 && *level <= 1) {
            (*listener)(*level);
        }
        result.success();
    });
}

// Shared by the calls that yield one file. Null becomes nullopt, while an empty byte array is
// still a value, so callers can tell the two apart.
QCoro::Task<std::optional<QByteArray>> LocalDocumentService::chosenFile(QString method)
{
    auto self = shared_from_this();
    const EncodableValue answer = co_await m_channel.invokeMethod(std::move(method));
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    if (const auto *bytes = answer.getIf<QByteArray>()) {
        co_return std::optional<QByteArray>(*bytes);
    }
    throwBadAnswer();
}

QCoro::Task<std::optional<QByteArray>> LocalDocumentService::openBackup()
{
    auto self = shared_from_this();
    co_return co_await chosenFile(documents::method::openBackup.toString());
}

QCoro::Task<bool> LocalDocumentService::saveBackup(QByteArray contents)
{
    auto self = shared_from_this();
    const EncodableValue answer = co_await m_channel.invokeMethod(documents::method::saveBackup.toString(),
                                                                  contentsArguments(contents));
    // A null answer comes out as false, just like a plain false.
    co_return flagOf(answer);
}

QCoro::Task<std::optional<LocalDocumentService::BoardFile>> LocalDocumentService::openBoards()
{
    auto self = shared_from_this();
    const EncodableValue answer = co_await m_channel.invokeMethod(documents::method::openBoards.toString());
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    const auto *map = answer.getIf<EncodableMap>();
    const EncodableValue *name = map == nullptr ? nullptr : map->find(documents::key::fileName);
    const EncodableValue *contents = map == nullptr ? nullptr : map->find(documents::key::contents);
    // Both members must be present and of the right type before either is read, so the
    // dereferences below cannot meet a null pointer.
    if (name == nullptr || contents == nullptr || name->getIf<QString>() == nullptr ||
        contents->getIf<QByteArray>() == nullptr) {
        throwBadAnswer();
    }
    co_return BoardFile{*name->getIf<QString>(), *contents->getIf<QByteArray>()};
}

QCoro::Task<bool> LocalDocumentService::saveBoards(QString name, QByteArray contents)
{
    auto self = shared_from_this();
    EncodableMap arguments;
    arguments.append(EncodableValue(documents::key::fileName), EncodableValue(std::move(name)));
    arguments.append(EncodableValue(documents::key::contents), EncodableValue(std::move(contents)));
    const EncodableValue answer = co_await m_channel.invokeMethod(documents::method::saveBoards.toString(),
                                                                  EncodableValue(std::move(arguments)));
    co_return flagOf(answer);
}

QCoro::Task<bool> LocalDocumentService::saveActivity(QString name, QByteArray contents)
{
    auto self = shared_from_this();
    EncodableMap arguments;
    arguments.append(EncodableValue(documents::key::fileName), EncodableValue(std::move(name)));
    arguments.append(EncodableValue(documents::key::contents), EncodableValue(std::move(contents)));
    const EncodableValue answer = co_await m_channel.invokeMethod(documents::method::saveActivity.toString(),
                                                                  EncodableValue(std::move(arguments)));
    co_return flagOf(answer);
}

QCoro::Task<std::optional<QByteArray>> LocalDocumentService::pickImage()
{
    auto self = shared_from_this();
    co_return co_await chosenFile(documents::method::pickImage.toString());
}

QCoro::Task<std::optional<QByteArray>> LocalDocumentService::pickAudio()
{
    auto self = shared_from_this();
    co_return co_await chosenFile(documents::method::pickAudio.toString());
}

QCoro::Task<bool> LocalDocumentService::validateImages(QList<QByteArray> images)
{
    auto self = shared_from_this();
    // With nothing to check the answer is true, and the host is not asked.
    if (images.isEmpty()) {
        co_return true;
    }
    EncodableList list;
    list.reserve(std::size_t(images.size()));
    // as_const keeps the loop from detaching the list, which would copy it if it is shared.
    for (const QByteArray &image : std::as_const(images)) {
        list.emplace_back(image);
    }
    EncodableMap arguments;
    arguments.append(EncodableValue(documents::key::images), EncodableValue(std::move(list)));
    const EncodableValue answer = co_await m_channel.invokeMethod(
        documents::method::validateImages.toString(), EncodableValue(std::move(arguments)));
    // One flag covers the whole list, so the caller does not learn which picture was refused.
    co_return flagOf(answer);
}

QCoro::Task<QList<CardPictureOutcome>> LocalDocumentService::cardPictures(QList<QByteArray> files)
{
    auto self = shared_from_this();
    QList<CardPictureOutcome> outcomes;
    if (files.isEmpty()) {
        co_return outcomes;
    }
    EncodableList list;
    list.reserve(std::size_t(files.size()));
    for (const QByteArray &file : std::as_const(files)) {
        list.emplace_back(file);
    }
    EncodableMap arguments;
    arguments.append(EncodableValue(documents::key::images), EncodableValue(std::move(list)));
    const EncodableValue answer = co_await m_channel.invokeMethod(documents::method::cardPictures.toString(),
                                                                  EncodableValue(std::move(arguments)));
    const auto *answers = answer.getIf<EncodableList>();
    // Outcomes are matched to files by position, so a list of another length cannot be used. A
    // null answer fails here too.
    if (answers == nullptr || qsizetype(answers->size()) != files.size()) {
        throwBadAnswer();
    }
    for (const EncodableValue &each : *answers) {
        // An entry is either picture bytes or a text with the reason. For two files, an answer of
        // bytes and then a text gives one picture and one reason; an entry of another type
        // discards the whole result.
        if (const auto *jpeg = each.getIf<QByteArray>()) {
            outcomes.append({*jpeg, {}});
        } else if (const auto *reason = each.getIf<QString>()) {
            outcomes.append({std::nullopt, *reason});
        } else {
            throwBadAnswer();
        }
    }
    co_return outcomes;
}

// The answer's content is dropped, but an error thrown by the call still reaches the caller.
QCoro::Task<> LocalDocumentService::playCardAudio(QByteArray contents)
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(documents::method::playCardAudio.toString(), contentsArguments(contents));
}

QCoro::Task<> LocalDocumentService::stopCardAudio()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(documents::method::stopCardAudio.toString());
}

QCoro::Task<std::optional<QByteArray>> LocalDocumentService::recordCardAudio(LevelListener onLevel)
{
    auto self = shared_from_this();
    // A replaced recording ends after its successor started: it leaves the successor's listener.
    auto mine = std::make_shared<LevelListener>(std::move(onLevel));
    *m_levelListener = [mine](double level) {
        // Empty when the caller passed no listener or when this recording has ended; the outer
        // function stays installed and then does nothing.
        if (*mine) {
            (*mine)(level);
        }
    };
    // Empties this recording's own listener and not the shared slot. If recording B starts while A
    // is pending, the slot already holds B's function; when A ends, clearing the slot would
    // silence B.
    const auto forget = [mine] { *mine = {}; };
    EncodableValue answer;
    try {
        // The listener is in place before this call, so levels that arrive while the answer is
        // pending find it.
        answer = co_await m_channel.invokeMethod(documents::method::recordCardAudio.toString());
    } catch (...) {
        // A failed recording must let go of its listener too, or later levels would still reach a
        // caller that has already received the error.
        forget();
        throw;
    }
    forget();
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    if (const auto *bytes = answer.getIf<QByteArray>()) {
        co_return std::optional<QByteArray>(*bytes);
    }
    throwBadAnswer();
}

// Returns no sound itself: recorded bytes come as the answer to the pending recordCardAudio call,
// which also drops its listener then.
QCoro::Task<> LocalDocumentService::stopRecording()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(documents::method::stopRecording.toString());
}

} // namespace parlima
