// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/local_documents_channel.h"
#include "host/linux/jpeg_image_check.h"
#include "host/linux/local_documents_handler.h"
#include "sound/wave_sound.h"
#include "tests/support/file_contents.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/private_sound_sink.h"
#include "tests/support/scripted_file_dialogs.h"
#include "tests/support/wait_until.h"

#include <QAudioDevice>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <deque>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::contentsOf;
using parlima::testing::pcmWav;
using parlima::testing::writeContents;
using namespace parlima;
using parlima::testing::ScriptedFileDialogs;
using parlima::testing::waitUntil;

namespace {

const QString channel = channels::documents::name.toString();

/** A real JPEG of @p width × @p height pixels, encoded by libjpeg-turbo. */
QByteArray jpeg(int width, int height)
{
    // Three bytes per pixel, matching TJPF_RGB below.
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The value wraps at 256 and gives a varied pattern without randomness, so two calls with
        // the same size can be compared byte for byte.
        pixels[i] = static_cast<unsigned char>(i * 7);
    }
    tjhandle compressor = tjInitCompress();
    // A null buffer and no flags let libjpeg-turbo allocate the output, which then has to go back
    // through tjFree.
    unsigned char *out = nullptr;
    unsigned long size = 0;
    const int status =
        tjCompress2(compressor, pixels.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
    // Copied before the buffer is freed; a failed compression gives empty bytes.
    QByteArray bytes =
        status == 0 ? QByteArray(reinterpret_cast<const char *>(out), qsizetype(size)) : QByteArray();
    tjFree(out);
    tjDestroy(compressor);
    return bytes;
}

/** A JPEG padded with a comment segment to exactly @p size bytes. */
QByteArray paddedJpeg(qsizetype size)
{
    const QByteArray image = jpeg(8, 8);
    // The first two bytes are the start-of-image marker. The comment segments go right after it
    // and the rest of the image follows unchanged, so the file still decodes.
    QByteArray out = image.first(2);
    qsizetype remaining = size - image.size();
    while (remaining > 0) {
        // The 16-bit length field counts its own two bytes, so a body holds at most 65535 - 2 =
        // 65533. Marker and length cost four more: 100000 bytes of padding become one segment of
        // 65537 and one of 34463, whose body is 34459. The last segment needs a remainder of at
        // least four bytes.
        const qsizetype body = std::min<qsizetype>(remaining - 4, 65533);
        out += "\xFF\xFE";
        char length[2];
        qToBigEndian(quint16(body + 2), length);
        out += QByteArray(length, 2) + QByteArray(body, 'x');
        remaining -= body + 4;
    }
    return out + image.sliced(2);
}

// An empty list gives an empty map, which is not the same argument as the null value sent by
// default.
EncodableValue map(std::initializer_list<std::pair<QString, EncodableValue>> entries)
{
    EncodableMap out;
    for (const auto &[key, value] : entries) {
        out.append(EncodableValue(key), value);
    }
    return EncodableValue(std::move(out));
}

/** What came back for one call. */
struct Reply
{
    // Stays none until the callback runs. notImplemented means an answer without bytes, as for an
    // unknown method or a handler that has gone.
    enum class Kind { none, success, error, notImplemented };
    Kind kind = Kind::none;
    // Holds the result of a success or the details of an error, so read it together with the kind.
    EncodableValue value;
    QString code;
    QString message;

    /** The reason an error gave in its details; empty when it gave none. */
    [[nodiscard]] QString reason() const
    {
        const QString *text = kind == Kind::error ? value.getIf<QString>() : nullptr;
        return text == nullptr ? QString() : *text;
    }
    [[nodiscard]] bool arrived() const { return kind != Kind::none; }
    // Checks the kind as well, so that a call still waiting or an error is not taken for an answer
    // of null.
    [[nodiscard]] bool isNull() const { return kind == Kind::success && value.isNull(); }
};

// A null default output means there is no device to play on.
bool soundServerAnswers()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace

/** Talks to the handler as the application does: encoded calls on the app side of the messenger. */
class DocumentsChannel : public ::testing::Test
{
protected:
    // Returns without waiting, which lets a test have several calls under way. The callback shares
    // ownership of the reply, so an answer that comes late still has somewhere to go.
    std::shared_ptr<Reply> send(const QString &method, const EncodableValue &arguments = {})
    {
        auto reply = std::make_shared<Reply>();
        messenger.appSide().send(channel,
                                 StandardMethodCodec::encodeMethodCall(MethodCall{method, arguments}),
                                 [reply](std::optional<QByteArray> bytes) {
                                     // No bytes at all is the channel's way of saying that nobody
                                     // handled the call; it is different from an envelope that
                                     // holds null.
                                     if (!bytes) {
                                         reply->kind = Reply::Kind::notImplemented;
                                         return;
                                     }
                                     auto envelope = StandardMethodCodec::decodeEnvelope(*bytes);
                                     if (auto *error = std::get_if<MethodError>(&envelope)) {
                                         reply->kind = Reply::Kind::error;
                                         reply->code = error->code;
                                         reply->message = error->message;
                                         reply->value = error->details;
                                     } else {
                                         reply->kind = Reply::Kind::success;
                                         reply->value = std::get<EncodableValue>(envelope);
                                     }
                                 });
        return reply;
    }

    // Waits for the answer. If none comes, the failure names the method and the returned reply
    // still has kind none, which outcomeOf prints as "no answer".
    Reply call(const QString &method, const EncodableValue &arguments = {})
    {
        const std::shared_ptr<Reply> reply = send(method, arguments);
        EXPECT_TRUE(waitUntil([&] { return reply->arrived(); })) << method.toStdString();
        return *reply;
    }

    /** The answer to a dialog call whose dialog ends with @p choice. */
    Reply callWithDialog(const QString &method, const FileDialogChoice &choice,
                         const EncodableValue &arguments = {})
    {
        // Queued before the call, so that the dialog finds its answer when it opens. With nothing
        // queued the dialog stays open until the script releases it.
        script->answers.push_back(choice);
        return call(method, arguments);
    }

    QString pathOf(const QString &name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    // Declared before the handler, which is built on its host side. Members are destroyed in
    // reverse order, so the handler goes first.
    InProcessMessenger messenger;
    std::shared_ptr<ScriptedFileDialogs::Script> script = std::make_shared<ScriptedFileDialogs::Script>();
    // Held by pointer so that a test can destroy it early and see what becomes of the calls under
    // way.
    std::unique_ptr<LocalDocumentsHandler> handler = std::make_unique<LocalDocumentsHandler>(
        messenger.hostSide(), std::make_unique<ScriptedFileDialogs>(script));
};

/** "code: message" of an error answer, or what else came back. */
std::string outcomeOf(const Reply &reply)
{
    // The code is part of the text because some errors share their message and differ in the code
    // alone.
    switch (reply.kind) {
    case Reply::Kind::error:
        return QString(reply.code + u": "_s + reply.message).toStdString();
    case Reply::Kind::success:
        return "success";
    case Reply::Kind::notImplemented:
        return "not implemented";
    case Reply::Kind::none:
        break;
    }
    return "no answer";
}

// The expected errors in the form outcomeOf gives them. document_unavailable and document_failed
// carry the same message, so the code is what tells a dialog that gave no path from a file that
// could not be used.
const std::string sizeError = "document_size: La copia supera el tamaño permitido.";
const std::string busyError = "document_busy: Ya hay un selector de archivos abierto.";
const std::string unavailableError = "document_unavailable: No se pudo leer o escribir el archivo.";
const std::string failedError = "document_failed: No se pudo leer o escribir el archivo.";
const std::string cardAudioError = "card_audio: No se pudo reproducir el audio.";

TEST_F(DocumentsChannel, SaveBackupChecksItsContentsBeforeAnyDialog)
{
    // Contents must be a byte array of 1 to maxBackupBytes bytes. Text is refused even when it
    // would be a valid copy, and so is one byte too many.
    const struct
    {
        const char *name;
        EncodableValue arguments;
    } refused[] = {
        {"no arguments", EncodableValue()},
        {"no contents", map({})},
        {"contents as text", map({{u"contents"_s, u"{}"_s}})},
        {"empty contents", map({{u"contents"_s, QByteArray()}})},
        {"one byte over the limit",
         map({{u"contents"_s, QByteArray(LocalDocumentsHandler::maxBackupBytes + 1, 'a')}})},
    };
    // No dialog answer is queued here: the refusal has to come before a dialog is asked for, which
    // the empty request list below confirms.
    for (const auto &c : refused) {
        EXPECT_EQ(outcomeOf(call(u"saveBackup"_s, c.arguments)), sizeError) << c.name;
    }
    EXPECT_TRUE(script->requests.empty());

    // The largest copy shows the save dialog; cancelling it is not an error.
    const Reply cancelled =
        callWithDialog(u"saveBackup"_s, FileDialogChoice::cancelled(),
                       map({{u"contents"_s, QByteArray(LocalDocumentsHandler::maxBackupBytes, 'a')}}));
    EXPECT_TRUE(cancelled.isNull());
    ASSERT_EQ(script->requests.size(), 1u);
    const FileDialogRequest &request = script->requests.front();
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::save);
    EXPECT_EQ(request.suggestedName, u"Parlima-perfil.json"_s);
    EXPECT_EQ(request.defaultSuffix, u"json"_s);
    EXPECT_EQ(request.filterName, u"Copia Parlima"_s);
    EXPECT_EQ(request.patterns, QStringList{u"*.json"_s});
    // Cancelling must also clear the open state, or later dialog calls would be answered as busy.
    EXPECT_FALSE(handler->isDialogOpen());
}

TEST_F(DocumentsChannel, SaveBackupReplacesTheChosenFileAndLeavesNoPendingFile)
{
    const QString target = pathOf(u"Parlima-perfil.json"_s);
    // The target exists beforehand, so this covers replacing a file and not just creating one.
    EXPECT_TRUE(writeContents(target, "old copy"));
    const QByteArray copy = R"({"format":"parlima.profile","version":1})";
    const Reply saved =
        callWithDialog(u"saveBackup"_s, FileDialogChoice::chosen(target), map({{u"contents"_s, copy}}));
    ASSERT_EQ(saved.kind, Reply::Kind::success);
    EXPECT_EQ(saved.value, EncodableValue(true));
    EXPECT_EQ(contentsOf(target), copy);
    // Listing the folder catches a leftover pending file under whatever name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"Parlima-perfil.json"_s});
}

TEST_F(DocumentsChannel, AFailedSaveNeverTouchesTheChosenFile)
{
    const QString target = pathOf(u"copia.json"_s);
    // The name under which the handler writes the new copy beside the target. It must match the
    // handler's own suffix for this test to block the save.
    const QString pending = target + u".parlima-pending"_s;
    EXPECT_TRUE(writeContents(target, "old copy"));
    EXPECT_TRUE(writeContents(pending, "someone else's"));
    const EncodableValue arguments = map({{u"contents"_s, QByteArray("new")}});

    // A stale pending file blocks the save and is itself left alone.
    EXPECT_EQ(outcomeOf(callWithDialog(u"saveBackup"_s, FileDialogChoice::chosen(target), arguments)),
              failedError);
    // Both files are compared by contents, since a save that truncated and then failed would still
    // leave them in place.
    EXPECT_EQ(contentsOf(target), "old copy");
    EXPECT_EQ(contentsOf(pending), "someone else's");

    // A folder that does not exist, and a target that is a folder: nothing is written anywhere.
    EXPECT_EQ(outcomeOf(callWithDialog(u"saveBackup"_s,
                                       FileDialogChoice::chosen(pathOf(u"missing/copia.json"_s)), arguments)),
              failedError);
    // A file cannot take the place of a folder, so this save fails and must leave neither a
    // pending file beside the folder nor anything inside it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"carpeta"_s));
    EXPECT_EQ(
        outcomeOf(callWithDialog(u"saveBackup"_s, FileDialogChoice::chosen(pathOf(u"carpeta"_s)), arguments)),
        failedError);
    EXPECT_FALSE(QFile::exists(pathOf(u"carpeta.parlima-pending"_s)));
    EXPECT_TRUE(QDir(pathOf(u"carpeta"_s)).isEmpty());
    EXPECT_FALSE(handler->isDialogOpen());
}

TEST_F(DocumentsChannel, DialogsThatCannotBeShownOrGiveNoPathAreUnavailable)
{
    // For these methods, a dialog that cannot be shown and a choice with an empty path give the
    // same error, while cancelling is an ordinary answer of null.
    for (const QString &method : {u"openBackup"_s, u"pickImage"_s, u"pickAudio"_s}) {
        EXPECT_EQ(outcomeOf(callWithDialog(method, FileDialogChoice::unavailable())), unavailableError);
        EXPECT_EQ(outcomeOf(callWithDialog(method, FileDialogChoice::chosen(QString()))), unavailableError);
        EXPECT_TRUE(callWithDialog(method, FileDialogChoice::cancelled()).isNull()) << method.toStdString();
    }
    // Tested apart because saveBackup needs valid contents to get as far as its dialog.
    EXPECT_EQ(outcomeOf(callWithDialog(u"saveBackup"_s, FileDialogChoice::unavailable(),
                                       map({{u"contents"_s, QByteArray("x")}}))),
              unavailableError);
    EXPECT_FALSE(handler->isDialogOpen());
}

TEST_F(DocumentsChannel, OneDialogAtATimeWhileTheOtherMethodsKeepWorking)
{
    // No answer is queued, so this dialog stays open and the call unanswered until release is
    // called below.
    const std::shared_ptr<Reply> first = send(u"openBackup"_s);
    ASSERT_TRUE(waitUntil([&] { return bool(script->held); }));
    EXPECT_TRUE(handler->isDialogOpen());

    // Busy comes before the contents check.
    for (const auto &[method, arguments] : std::vector<std::pair<QString, EncodableValue>>{
             {u"saveBackup"_s, map({})},
             {u"saveBackup"_s, map({{u"contents"_s, QByteArray("x")}})},
             {u"openBackup"_s, {}},
             {u"pickImage"_s, {}},
             {u"pickAudio"_s, {}},
         }) {
        // The first saveBackup has no contents and would get the size error if they were checked
        // first.
        EXPECT_EQ(outcomeOf(call(method, arguments)), busyError) << method.toStdString();
    }
    // Methods without a dialog must not be held up. The card_audio error for playCardAudio shows
    // that the call reached its own argument check and was not turned away as busy.
    EXPECT_EQ(call(u"validateImages"_s, map({{u"images"_s, EncodableList{}}})).value, EncodableValue(true));
    EXPECT_TRUE(call(u"stopCardAudio"_s).isNull());
    EXPECT_EQ(outcomeOf(call(u"playCardAudio"_s, map({}))), cardAudioError);
    EXPECT_FALSE(first->arrived());
    // The refused calls must not have opened a second dialog behind the first.
    EXPECT_EQ(script->requests.size(), 1u);

    const QString path = pathOf(u"copia.json"_s);
    EXPECT_TRUE(writeContents(path, "{}"));
    script->release(FileDialogChoice::chosen(path));
    ASSERT_TRUE(waitUntil([&] { return first->arrived(); }));
    EXPECT_EQ(first->value, EncodableValue(QByteArray("{}")));
    EXPECT_FALSE(handler->isDialogOpen());
    // A new dialog call gets through, so the busy state ended with the first answer.
    EXPECT_TRUE(callWithDialog(u"pickAudio"_s, FileDialogChoice::cancelled()).isNull());
}

TEST_F(DocumentsChannel, PickedPicturesBecomeCardPictures)
{
    // A picture over the card's limits, as a PNG under a name that says otherwise, comes back as a
    // card JPEG; a damaged one says so.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(900, 300, QImage::Format_ARGB32);
        picture.fill(QColor(0, 90, 200, 255));
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    const QString path = pathOf(u"foto.jpg"_s);
    ASSERT_TRUE(writeContents(path, png));
    const Reply reply = callWithDialog(u"pickImage"_s, FileDialogChoice::chosen(path));
    const auto *bytes = reply.value.getIf<QByteArray>();
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(isAcceptedJpegImage(*bytes));
    // 300 x 512 / 900 is 170.67, and the expected height drops the fraction.
    EXPECT_EQ(QImage::fromData(*bytes).size(), QSize(512, 170));

    // Half of the PNG keeps its signature and header, so the type is still recognized and the
    // refusal has to come from reading the pixels.
    ASSERT_TRUE(writeContents(path, png.first(png.size() / 2)));
    const Reply damaged = callWithDialog(u"pickImage"_s, FileDialogChoice::chosen(path));
    EXPECT_EQ(outcomeOf(damaged), failedError);
    EXPECT_EQ(damaged.reason(), u"unreadable"_s);
}

TEST_F(DocumentsChannel, OpenedFilesAreReadWithTheirLimits)
{
    // Sizes are tried at the limit and one byte past it. A refusal gives the same error for the
    // different causes; the reason in its details tells them apart.
    const struct
    {
        const char *name;
        QString method;
        QByteArray contents; // empty: no file at all
        bool accepted;
        QString reason = {}; // what a refusal names
    } cases[] = {
        {"backup", u"openBackup"_s, "{\"version\":1}", true},
        {"backup at its limit", u"openBackup"_s, QByteArray(LocalDocumentsHandler::maxBackupBytes, 'a'),
         true},
        {"backup over its limit", u"openBackup"_s, QByteArray(LocalDocumentsHandler::maxBackupBytes + 1, 'a'),
         false, u"too_large"_s},
        {"empty backup", u"openBackup"_s, QByteArray(), false, u"empty"_s},
        // Pictures are converted (see PickedPicturesBecomeCardPictures); these are refused first.
        {"picture over its file limit", u"pickImage"_s,
         paddedJpeg(LocalDocumentsHandler::maxPictureFileBytes + 1), false, u"too_large"_s},
        {"text named .jpg", u"pickImage"_s, "no es una imagen", false, u"wrong_type"_s},
        {"empty picture", u"pickImage"_s, QByteArray(), false, u"empty"_s},
        // Sounds are checked by the application when it makes the card, not here.
        {"any sound file", u"pickAudio"_s, "not a wav", true},
        {"sound over its limit", u"pickAudio"_s, QByteArray(LocalDocumentsHandler::maxAudioBytes + 1, 'a'),
         false, u"too_large"_s},
    };
    int index = 0;
    for (const auto &c : cases) {
        const QString path = pathOf(QString::number(index++) + u".jpg"_s);
        // The files are named .jpg whatever they hold, so a result here rests on contents and size
        // and not on the name.
        EXPECT_TRUE(writeContents(path, c.contents));
        const Reply reply = callWithDialog(c.method, FileDialogChoice::chosen(path));
        if (c.accepted) {
            EXPECT_EQ(reply.value, EncodableValue(c.contents)) << c.name;
        } else {
            EXPECT_EQ(outcomeOf(reply), failedError) << c.name;
            EXPECT_EQ(reply.reason(), c.reason) << c.name;
        }
    }
    // A path that no longer exists, as when the file is removed after it was chosen.
    EXPECT_EQ(outcomeOf(callWithDialog(u"openBackup"_s, FileDialogChoice::chosen(pathOf(u"missing.json"_s)))),
              failedError);
    const Reply aFolder = callWithDialog(u"openBackup"_s, FileDialogChoice::chosen(folder.path()));
    EXPECT_EQ(outcomeOf(aFolder), failedError);
    EXPECT_EQ(aFolder.reason(), u"not_a_file"_s);
    // A named pipe is refused at once instead of waiting for a writer.
    const QString pipe = pathOf(u"tubo.json"_s);
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a handler that simply opened it would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(outcomeOf(callWithDialog(u"openBackup"_s, FileDialogChoice::chosen(pipe))), failedError);

    const QStringList imagePatterns{u"*.png"_s, u"*.jpg"_s, u"*.jpeg"_s, u"*.webp"_s};
    // Requests are numbered in the order of the cases above: 4 is the first picture and 7 the
    // first sound. Adding or moving a case shifts these numbers.
    EXPECT_EQ(script->requests[4].filterName, u"Imagen PNG, JPEG o WebP"_s);
    EXPECT_EQ(script->requests[4].patterns, imagePatterns);
    EXPECT_EQ(script->requests[7].filterName, u"Audio PCM WAV"_s);
    EXPECT_EQ(script->requests[7].mode, FileDialogRequest::Mode::open);
}

TEST_F(DocumentsChannel, ValidateImagesDecodesEveryPicture)
{
    QByteArray truncated = jpeg(64, 64);
    // The end marker is put back after the cut, so looking at the first and last bytes is not
    // enough to notice the loss; the picture has to be decoded.
    truncated = truncated.first(truncated.size() / 2) + "\xFF\xD9";
    const QByteArray valid = jpeg(16, 16);
    // One bad picture makes the whole answer false. A side of 512 pixels passes and 513 fails, in
    // width and in height alike. Malformed arguments are answered with false and not with an
    // error, while an empty list is true because nothing in it fails.
    const struct
    {
        const char *name;
        EncodableValue arguments;
        bool expected;
    } cases[] = {
        {"empty list", map({{u"images"_s, EncodableList{}}}), true},
        {"the largest and the smallest frame",
         map({{u"images"_s, EncodableList{jpeg(512, 512), jpeg(1, 1)}}}), true},
        {"one valid, one 513 x 10", map({{u"images"_s, EncodableList{valid, jpeg(513, 10)}}}), false},
        {"10 x 513", map({{u"images"_s, EncodableList{jpeg(10, 513)}}}), false},
        {"truncated data with the end marker", map({{u"images"_s, EncodableList{truncated}}}), false},
        {"markers only", map({{u"images"_s, EncodableList{QByteArray("\xFF\xD8\xFF\xD9", 4)}}}), false},
        {"an element that is not bytes", map({{u"images"_s, EncodableList{valid, EncodableValue(u"x"_s)}}}),
         false},
        {"no images", map({}), false},
        {"images not a list", map({{u"images"_s, valid}}), false},
        {"no arguments", EncodableValue(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(call(u"validateImages"_s, c.arguments).value, EncodableValue(c.expected)) << c.name;
    }
    EXPECT_TRUE(script->requests.empty());
    // A method the handler does not know must come back as not implemented, not as an error of the
    // document kind.
    EXPECT_EQ(call(u"printDocument"_s).kind, Reply::Kind::notImplemented);
}

// A board file's pictures are converted as a picked one is, off the handler's thread, and each is
// answered in turn with its card picture or the reason it was refused; a second call waits its turn.
TEST_F(DocumentsChannel, CardPicturesAnswersEachPictureWithItsCardJpegOrItsReason)
{
    // Twice as wide as high and over the limit: 700 x 350 comes back as 512 x 256.
    QImage drawing(700, 350, QImage::Format_ARGB32);
    drawing.fill(QColor(200, 30, 30, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(drawing.save(&buffer, "PNG"));
    const std::shared_ptr<Reply> first =
        send(u"cardPictures"_s,
             map({{u"images"_s, EncodableList{png, QByteArray("no es una imagen"), jpeg(16, 16)}}}));
    // Sent without waiting for the first call. The 60 bytes include the PNG signature and header,
    // so this picture counts as damaged and not as a wrong type.
    const std::shared_ptr<Reply> second =
        send(u"cardPictures"_s, map({{u"images"_s, EncodableList{png.first(60)}}}));
    ASSERT_TRUE(waitUntil([&] { return first->arrived() && second->arrived(); }));
    ASSERT_EQ(first->kind, Reply::Kind::success);
    const auto *outcomes = first->value.getIf<EncodableList>();
    // One outcome per picture, in the order sent. A card picture comes as bytes and a refusal as
    // its reason text, so a bad picture does not spoil its neighbours.
    ASSERT_TRUE(outcomes != nullptr && outcomes->size() == 3);
    const auto *card = outcomes->at(0).getIf<QByteArray>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(isAcceptedJpegImage(*card));
    EXPECT_EQ(QImage::fromData(*card, "JPEG").size(), QSize(512, 256));
    EXPECT_EQ(outcomes->at(1), EncodableValue(u"wrong_type"_s));
    // Comparing with a fresh encoding works because the helper makes the same bytes each time.
    EXPECT_EQ(outcomes->at(2), EncodableValue(jpeg(16, 16))) << "a card picture already stays as it is";
    EXPECT_EQ(second->value, EncodableValue(EncodableList{EncodableValue(u"unreadable"_s)}));

    EXPECT_EQ(call(u"cardPictures"_s, map({{u"images"_s, EncodableList{}}})).value,
              EncodableValue(EncodableList{}));
    // An element that is not bytes is a malformed call and not a bad picture, so the call as a
    // whole fails and the valid PNG gets no outcome.
    EXPECT_EQ(
        outcomeOf(call(u"cardPictures"_s, map({{u"images"_s, EncodableList{png, EncodableValue(u"x"_s)}}}))),
        failedError);
    // A missing list and a list with one picture too many share the document_size code, here with
    // the general message and not the one about the copy's size.
    EXPECT_EQ(outcomeOf(call(u"cardPictures"_s, map({}))),
              "document_size: No se pudo leer o escribir el archivo.");
    const EncodableList tooMany(std::size_t(LocalDocumentsHandler::maxPictureFiles + 1), EncodableValue(png));
    EXPECT_EQ(outcomeOf(call(u"cardPictures"_s, map({{u"images"_s, tooMany}}))),
              "document_size: No se pudo leer o escribir el archivo.");
    EXPECT_TRUE(script->requests.empty());
}

// The handler goes while a board file's pictures are still being converted: it waits for the one under
// way, and nothing is answered after it has gone.
TEST_F(DocumentsChannel, AHandlerThatGoesWhilePicturesAreConvertedEndsCleanly)
{
    // Eight pictures of 12 million pixels take long enough that the handler is destroyed in the
    // middle of the work.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(20, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "PNG"));
    // Parentheses make a list of eight copies of the same picture.
    const std::shared_ptr<Reply> reply = send(u"cardPictures"_s, map({{u"images"_s, EncodableList(8, png)}}));
    // Waiting for the conversion to begin is essential: destroying the handler before that would
    // not exercise the wait for running work.
    ASSERT_TRUE(waitUntil([&] { return handler->isConvertingPictures(); }));
    handler.reset();
    ASSERT_TRUE(waitUntil([&] { return reply->arrived(); }));
    // The call ends without bytes, which reads as not implemented; no partial list is delivered.
    EXPECT_EQ(reply->kind, Reply::Kind::notImplemented);
}

TEST_F(DocumentsChannel, RefusesCardSoundsThatAreNotAccepted)
{
    // 220500 samples at 22050 per second are exactly ten seconds, the longest sound accepted; the
    // refused case below has one sample more.
    const QByteArray tenSeconds = pcmWav(22050, 1, 220500);
    QByteArray offByOne = pcmWav(22050, 1, 100);
    // The RIFF size is stored little-endian at byte 4 and should be the file size less 8. Writing
    // the size less 7 claims one byte too many.
    qToLittleEndian(quint32(offByOne.size() - 7), offByOne.data() + 4);
    const struct
    {
        const char *name;
        EncodableValue arguments;
    } refused[] = {
        {"no arguments", EncodableValue()},
        {"no contents", map({})},
        {"contents not bytes", map({{u"contents"_s, u"x"_s}})},
        {"one sample past 10 seconds", map({{u"contents"_s, pcmWav(22050, 1, 220501)}})},
        {"96 kHz", map({{u"contents"_s, pcmWav(96000, 1, 100)}})},
        {"RIFF size off by one", map({{u"contents"_s, offByOne}})},
    };
    for (const auto &c : refused) {
        EXPECT_EQ(outcomeOf(call(u"playCardAudio"_s, c.arguments)), cardAudioError) << c.name;
    }
    // A refused sound must not leave the handler in the playing state, and stopping when nothing
    // plays is still answered with null.
    EXPECT_FALSE(handler->isPlayingCardAudio());
    EXPECT_TRUE(call(u"stopCardAudio"_s).isNull());
    // Parsed and not played, so the accepted side of the ten-second limit is checked without a
    // sound server.
    ASSERT_TRUE(WaveSound::parse(tenSeconds));
}

/** The same, for card sound on the sound server. */
class DocumentsChannelWithSound : public DocumentsChannel
{
protected:
    // Playback needs a real output device, so the tests are skipped and not failed where there is
    // none.
    void SetUp() override
    {
        if (!soundServerAnswers()) {
            GTEST_SKIP() << "no sound server answers (run the tests with tests/run-tests.sh)";
        }
    }
};

TEST_F(DocumentsChannelWithSound, PlaysOneSoundAtATimeAndAnswersWhenItEnds)
{
    // 2205 samples at 22050 per second last a tenth of a second. The call is answered when the
    // sound has ended, not when it starts.
    const std::shared_ptr<Reply> short1 =
        send(u"playCardAudio"_s, map({{u"contents"_s, pcmWav(22050, 1, 2205)}}));
    ASSERT_TRUE(waitUntil([&] { return short1->arrived(); }));
    EXPECT_TRUE(short1->isNull());
    EXPECT_FALSE(handler->isPlayingCardAudio());

    // A second sound stops the first, whose call is answered with null, and plays.
    const std::shared_ptr<Reply> first =
        send(u"playCardAudio"_s, map({{u"contents"_s, pcmWav(48000, 2, 240000)}}));
    // The first sound must be playing before the second is sent, or there would be nothing to
    // interrupt. It lasts seconds, so it cannot have ended by itself.
    ASSERT_TRUE(waitUntil([&] { return handler->isPlayingCardAudio(); }));
    const std::shared_ptr<Reply> second =
        send(u"playCardAudio"_s, map({{u"contents"_s, pcmWav(8000, 1, 800)}}));
    ASSERT_TRUE(waitUntil([&] { return first->arrived(); }));
    EXPECT_TRUE(first->isNull());
    // The first call is answered when the second sound takes over, before that sound has had time
    // to finish.
    EXPECT_FALSE(second->arrived());
    ASSERT_TRUE(waitUntil([&] { return second->arrived(); }));
    EXPECT_TRUE(second->isNull());
}

TEST_F(DocumentsChannelWithSound, StoppingAnswersThePlayingSoundWithNull)
{
    // Ten seconds, so that the sound is still running when each of the three ways of stopping
    // reaches it. All three end the call with null, not with an error.
    const EncodableValue longSound = map({{u"contents"_s, pcmWav(22050, 1, 220500)}});

    // Stopped by the application.
    const std::shared_ptr<Reply> played = send(u"playCardAudio"_s, longSound);
    ASSERT_TRUE(waitUntil([&] { return handler->isPlayingCardAudio(); }));
    EXPECT_TRUE(call(u"stopCardAudio"_s).isNull());
    ASSERT_TRUE(waitUntil([&] { return played->arrived(); }));
    EXPECT_TRUE(played->isNull());

    // Stopped because the application lost activation.
    const std::shared_ptr<Reply> deactivated = send(u"playCardAudio"_s, longSound);
    ASSERT_TRUE(waitUntil([&] { return handler->isPlayingCardAudio(); }));
    // Called directly and not through the channel: playback is over as soon as this returns, while
    // the answer to the call is awaited afterwards.
    handler->stopCardAudio();
    EXPECT_FALSE(handler->isPlayingCardAudio());
    ASSERT_TRUE(waitUntil([&] { return deactivated->arrived(); }));
    EXPECT_TRUE(deactivated->isNull());

    // Stopped because the handler goes away with the window.
    const std::shared_ptr<Reply> closing = send(u"playCardAudio"_s, longSound);
    ASSERT_TRUE(waitUntil([&] { return handler->isPlayingCardAudio(); }));
    // Unlike a picture conversion, which ends unanswered, a playing sound is answered with null as
    // the handler goes.
    handler.reset();
    ASSERT_TRUE(waitUntil([&] { return closing->arrived(); }));
    EXPECT_TRUE(closing->isNull());
}

/** Records on a null sink of its own: a tone played there is what the recording hears. */
class DocumentsChannelRecording : public DocumentsChannelWithSound
{
protected:
    void SetUp() override
    {
        DocumentsChannelWithSound::SetUp();
        ASSERT_TRUE(sink.loaded())
            << "no null sink of its own on the sound server (run with tests/run-tests.sh)";
        // Listens on the application side, because the handler reports the level by calling the
        // application while it records. Levels that arrive as doubles are kept, and whatever the
        // message, it is answered with null.
        messenger.appSide().setMessageHandler(channel, [this](const QByteArray &message, BinaryReply reply) {
            const MethodCall call = StandardMethodCodec::decodeMethodCall(message);
            const auto *arguments = call.arguments.getIf<EncodableMap>();
            const EncodableValue *level = arguments == nullptr ? nullptr : arguments->find(u"level"_s);
            if (call.method == u"recordingLevel"_s && level != nullptr && level->getIf<double>() != nullptr) {
                levels.push_back(*level->getIf<double>());
            }
            reply(StandardMethodCodec::encodeSuccessEnvelope(EncodableValue()));
        });
    }

    [[nodiscard]] double loudestLevel() const
    {
        // max_element on an empty list returns the end, which must not be read, so no report
        // counts as level 0.
        return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    }

    // A sink of its own keeps other sounds on the machine out of the recording and the recorded
    // tone off the speakers.
    parlima::testing::PrivateSoundSink sink{u"recording"_s};
    std::vector<double> levels;
};

TEST_F(DocumentsChannelRecording, RecordsWhatTheInputHearsWithItsLevelUntilStopped)
{
    const std::shared_ptr<Reply> recording = send(u"recordCardAudio"_s);
    ASSERT_TRUE(waitUntil([&] { return levels.size() >= 8; })) << "no level reported while recording";
    // Nothing plays yet: the meter stays down.
    EXPECT_LT(loudestLevel(), 0.02);
    EXPECT_TRUE(handler->isRecording());

    const std::shared_ptr<Reply> tone =
        send(u"playCardAudio"_s, map({{u"contents"_s, parlima::testing::toneWav(440, 800)}}));
    // The tone has to end before the recording is stopped, so that the whole of it is there to be
    // found in the result.
    ASSERT_TRUE(waitUntil([&] { return tone->arrived(); }));
    EXPECT_GT(loudestLevel(), 0.3) << "the meter did not move with the tone";
    EXPECT_FALSE(recording->arrived());

    // The stop call itself is answered with null; the WAV file arrives as the answer to the
    // recordCardAudio call that has been waiting since the start.
    EXPECT_TRUE(call(u"stopRecording"_s).isNull());
    ASSERT_TRUE(waitUntil([&] { return recording->arrived(); }));
    const auto *wav = recording->value.getIf<QByteArray>();
    ASSERT_NE(wav, nullptr) << recording->code.toStdString();
    const std::optional<WaveSound> sound = WaveSound::parse(*wav);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->sampleRate, LocalDocumentsHandler::recordingSampleRate);
    EXPECT_EQ(sound->channelCount, 1);
    // Mono samples take two bytes, so twice the sample rate is one second of sound.
    EXPECT_GT(sound->dataSize, LocalDocumentsHandler::recordingSampleRate * 2) << "less than a second";
    // The level reports and the returned file are checked separately: a moving meter does not
    // prove that the samples were kept. The peak is out of 32767.
    EXPECT_GT(parlima::testing::peakOfWav(*wav), 10000) << "the tone is not in the recording";
    EXPECT_FALSE(handler->isRecording());
}

TEST_F(DocumentsChannelRecording, ANewRecordingReplacesTheOneThatRunsAndTheHandlerEndsItsLast)
{
    const std::shared_ptr<Reply> first = send(u"recordCardAudio"_s);
    // The first recording must be running before the second is asked for, so that there is one to
    // replace.
    ASSERT_TRUE(waitUntil([&] { return handler->isRecording(); }));
    const std::shared_ptr<Reply> second = send(u"recordCardAudio"_s);
    ASSERT_TRUE(waitUntil([&] { return first->arrived(); }));
    // The replaced recording is answered with null and its sound is not delivered.
    EXPECT_TRUE(first->isNull());
    EXPECT_FALSE(second->arrived());
    // Destroying the handler ends the last recording the same way, with null and no WAV file, so
    // the waiting call is not left open.
    handler.reset();
    ASSERT_TRUE(waitUntil([&] { return second->arrived(); }));
    EXPECT_TRUE(second->isNull());
}
