// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_document_service.h"

#include "app/core/errors/app_errors.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

[[noreturn]] void throwBadAnswer()
{
    throw FormatError(u"La respuesta de documentos del sistema no es válida."_s);
}

EncodableValue contentsArguments(const QByteArray &contents)
{
    EncodableMap arguments;
    arguments.append(EncodableValue(u"contents"_s), EncodableValue(contents));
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

std::shared_ptr<LocalDocumentService> LocalDocumentService::create(BinaryMessenger &messenger)
{
    return std::shared_ptr<LocalDocumentService>(new LocalDocumentService(messenger));
}

LocalDocumentService::LocalDocumentService(BinaryMessenger &messenger)
    : m_channel(messenger, channelName.toString())
{
}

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
    co_return co_await chosenFile(u"openBackup"_s);
}

QCoro::Task<bool> LocalDocumentService::saveBackup(QByteArray contents)
{
    auto self = shared_from_this();
    const EncodableValue answer =
        co_await m_channel.invokeMethod(u"saveBackup"_s, contentsArguments(contents));
    co_return flagOf(answer);
}

QCoro::Task<std::optional<LocalDocumentService::BoardFile>> LocalDocumentService::openBoards()
{
    auto self = shared_from_this();
    const EncodableValue answer = co_await m_channel.invokeMethod(u"openBoards"_s);
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    const auto *map = answer.getIf<EncodableMap>();
    const EncodableValue *name = map == nullptr ? nullptr : map->find(u"name"_s);
    const EncodableValue *contents = map == nullptr ? nullptr : map->find(u"contents"_s);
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
    arguments.append(EncodableValue(u"name"_s), EncodableValue(std::move(name)));
    arguments.append(EncodableValue(u"contents"_s), EncodableValue(std::move(contents)));
    const EncodableValue answer =
        co_await m_channel.invokeMethod(u"saveBoards"_s, EncodableValue(std::move(arguments)));
    co_return flagOf(answer);
}

QCoro::Task<bool> LocalDocumentService::saveActivity(QString name, QByteArray contents)
{
    auto self = shared_from_this();
    EncodableMap arguments;
    arguments.append(EncodableValue(u"name"_s), EncodableValue(std::move(name)));
    arguments.append(EncodableValue(u"contents"_s), EncodableValue(std::move(contents)));
    const EncodableValue answer =
        co_await m_channel.invokeMethod(u"saveActivity"_s, EncodableValue(std::move(arguments)));
    co_return flagOf(answer);
}

QCoro::Task<std::optional<QByteArray>> LocalDocumentService::pickImage()
{
    auto self = shared_from_this();
    co_return co_await chosenFile(u"pickImage"_s);
}

QCoro::Task<std::optional<QByteArray>> LocalDocumentService::pickAudio()
{
    auto self = shared_from_this();
    co_return co_await chosenFile(u"pickAudio"_s);
}

QCoro::Task<bool> LocalDocumentService::validateImages(QList<QByteArray> images)
{
    auto self = shared_from_this();
    if (images.isEmpty()) {
        co_return true;
    }
    EncodableList list;
    list.reserve(std::size_t(images.size()));
    for (const QByteArray &image : std::as_const(images)) {
        list.emplace_back(image);
    }
    EncodableMap arguments;
    arguments.append(EncodableValue(u"images"_s), EncodableValue(std::move(list)));
    const EncodableValue answer =
        co_await m_channel.invokeMethod(u"validateImages"_s, EncodableValue(std::move(arguments)));
    co_return flagOf(answer);
}

QCoro::Task<> LocalDocumentService::playCardAudio(QByteArray contents)
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(u"playCardAudio"_s, contentsArguments(contents));
}

QCoro::Task<> LocalDocumentService::stopCardAudio()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(u"stopCardAudio"_s);
}

} // namespace parlima
