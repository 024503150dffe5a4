// SPDX-License-Identifier: GPL-3.0-or-later
// The application's documents client talking to the real host handler over an in-process messenger;
// only the user's side of the file dialogs is scripted.
#include "app/data/services/local_document_service.h"
#include "app/domain/models/card_media.h"
#include "channels/platform_exception.h"
#include "host/linux/local_documents_handler.h"
#include "tests/support/file_contents.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/run_task.h"
#include "tests/support/scripted_file_dialogs.h"
#include "tests/support/wait_until.h"

#include <QAudioDevice>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMediaDevices>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::contentsOf;
using parlima::testing::writeContents;
using namespace parlima;
using parlima::testing::runTask;
using parlima::testing::ScriptedFileDialogs;
using parlima::testing::waitUntil;

namespace {

// Each test queues the outcomes of the file dialogs in a shared script, runs a service call to its
// end with runTask, and compares the bytes, the empty optional or the PlatformException text that
// comes back. An answer has to be queued before the call that opens its dialog; with none queued,
// the dialog stays open until the test releases it. The service and the handler meet only through
// the messenger, so what a test sees has crossed the channel in both directions. Files are written
// to a temporary folder that lasts as long as the test.
QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

/** "code: message" of the PlatformException that @p call throws, or what else happened. */
template <typename Call>
std::string platformErrorOf(Call &&call)
{
    // The specific handler has to stand first: a std::exception handler above it would also catch
    // any error derived from it, and the code would be lost.
    try {
        call();
    } catch (const PlatformException &error) {
        return QString(error.code() + u": "_s + error.message()).toStdString();
    } catch (const std::exception &error) {
        return std::string("other error: ") + error.what();
    }
    return "no error";
}

} // namespace

class LocalDocumentServiceTest : public ::testing::Test
{
protected:
    QString pathOf(const QString &name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    // Declared before the handler and the service because both are built from its two sides.
    // Members are destroyed in reverse order, so the messenger also outlives them.
    InProcessMessenger messenger;
    // Shared, because the dialogs object moves into the handler while the test goes on adding
    // answers and reading requests through its own pointer.
    std::shared_ptr<ScriptedFileDialogs::Script> script = std::make_shared<ScriptedFileDialogs::Script>();
    std::unique_ptr<LocalDocumentsHandler> handler = std::make_unique<LocalDocumentsHandler>(
        messenger.hostSide(), std::make_unique<ScriptedFileDialogs>(script));
    std::shared_ptr<LocalDocumentService> service = LocalDocumentService::create(messenger.appSide());
};

TEST_F(LocalDocumentServiceTest, BackupsAreSavedAndOpenedOrCancelled)
{
    const QByteArray copy = R"({"format":"parlima.profile"})"_ba;
    const QString target = pathOf(u"Parlima-perfil.json"_s);

    script->answers.push_back(FileDialogChoice::chosen(target));
    EXPECT_TRUE(runTask(service->saveBackup(copy)));
    EXPECT_EQ(contentsOf(target), copy);

    // Cancelling gives false, not an exception, and the target keeps the bytes of the earlier
    // save: "other" is not written.
    script->answers.push_back(FileDialogChoice::cancelled());
    EXPECT_FALSE(runTask(service->saveBackup("other"_ba)));
    EXPECT_EQ(contentsOf(target), copy);

    script->answers.push_back(FileDialogChoice::chosen(target));
    EXPECT_EQ(runTask(service->openBackup()), std::optional<QByteArray>(copy));
    script->answers.push_back(FileDialogChoice::cancelled());
    EXPECT_EQ(runTask(service->openBackup()), std::nullopt);
}

TEST_F(LocalDocumentServiceTest, CardMediaIsPickedOrCancelled)
{
    const QByteArray picture = jpeg(32, 24);
    const QByteArray sound = parlima::testing::wavBytes(48 + 44);
    ASSERT_TRUE(writeContents(pathOf(u"gato.jpg"_s), picture));
    ASSERT_TRUE(writeContents(pathOf(u"maullido.wav"_s), sound));

    script->answers.push_back(FileDialogChoice::chosen(pathOf(u"gato.jpg"_s)));
    // The host hands the picture over as it keeps it: a card JPEG of the same size.
    const std::optional<QByteArray> picked = runTask(service->pickImage());
    // Stops the test here on an empty result, since the next lines dereference it.
    ASSERT_TRUE(picked.has_value());
    EXPECT_TRUE(CardMedia::isValidJpeg(*picked));
    EXPECT_EQ(QImage::fromData(*picked, "JPEG").size(), QSize(32, 24));
    script->answers.push_back(FileDialogChoice::chosen(pathOf(u"maullido.wav"_s)));
    // The sound is compared byte for byte, unlike the picture, of which only the format and the
    // size are checked.
    EXPECT_EQ(runTask(service->pickAudio()), std::optional<QByteArray>(sound));
    script->answers.push_back(FileDialogChoice::cancelled());
    EXPECT_EQ(runTask(service->pickImage()), std::nullopt);
    script->answers.push_back(FileDialogChoice::cancelled());
    EXPECT_EQ(runTask(service->pickAudio()), std::nullopt);
}

TEST_F(LocalDocumentServiceTest, HostErrorsReachTheCallerUnchanged)
{
    // Cancelling is not an error, but a dialog that cannot be shown is.
    script->answers.push_back(FileDialogChoice::unavailable());
    EXPECT_EQ(platformErrorOf([&] { (void)runTask(service->openBackup()); }),
              "document_unavailable: No se pudo leer o escribir el archivo.");

    // A copy larger than the host takes is refused before any dialog.
    EXPECT_EQ(platformErrorOf([&] {
                  (void)runTask(
                      service->saveBackup(QByteArray(LocalDocumentsHandler::maxBackupBytes + 1, '{')));
              }),
              "document_size: La copia supera el tamaño permitido.");
    // The one request is that of openBackup above; the oversized copy added none.
    EXPECT_EQ(script->requests.size(), 1U);

    // A second dialog while one is open is refused; the first still ends normally.
    auto held = service->openBackup();
    // No answer is queued, so the first dialog stays open and fills held. Waiting for that makes
    // sure it is really open before the second call is sent.
    ASSERT_TRUE(waitUntil([&] { return bool(script->held); }));
    EXPECT_EQ(platformErrorOf([&] { (void)runTask(service->pickImage()); }),
              "document_busy: Ya hay un selector de archivos abierto.");
    script->release(FileDialogChoice::cancelled());
    EXPECT_EQ(runTask(std::move(held)), std::nullopt);

    EXPECT_EQ(platformErrorOf([&] { runTask(service->playCardAudio("not a sound"_ba)); }),
              "card_audio: No se pudo reproducir el audio.");
}

TEST_F(LocalDocumentServiceTest, ImagesAreCheckedByTheHost)
{
    // The pictures share one verdict: a single bad one fails the list even after a good one. A
    // width of 512 passes and a width of 600 does not.
    const struct
    {
        const char *what;
        QList<QByteArray> images;
        bool valid;
    } cases[] = {
        {"no images", {}, true},
        {"small pictures", {jpeg(16, 16), jpeg(512, 300)}, true},
        {"one picture too wide", {jpeg(16, 16), jpeg(600, 400)}, false},
        {"not a picture", {"JFIF"_ba}, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(runTask(service->validateImages(c.images)), c.valid) << c.what;
    }
}

TEST_F(LocalDocumentServiceTest, EmptyImageListIsValidWithoutAskingTheHost)
{
    // Only the host side goes away; the messenger and the service remain, so a call that needs the
    // channel fails.
    handler.reset(); // nobody answers the channel any more
    EXPECT_TRUE(runTask(service->validateImages({})));
    EXPECT_THROW((void)runTask(service->validateImages({jpeg(8, 8)})), std::exception);
}

TEST_F(LocalDocumentServiceTest, CardSoundCompletesWhenStopped)
{
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        GTEST_SKIP() << "no sound server answers (run the tests with tests/run-tests.sh)";
    }
    // Five seconds of silence: it ends by being stopped.
    auto playing = service->playCardAudio(parlima::testing::wavBytes(44 + 48000 * 4 * 5));
    // Stopping too early would find nothing to stop. The clip holds 48000 * 4 * 5 = 960,000 bytes
    // of samples, which leaves time to see it playing.
    ASSERT_TRUE(waitUntil([&] { return handler->isPlayingCardAudio(); }));
    runTask(service->stopCardAudio());
    // The play call must end normally after the stop; an exception here would fail the test.
    runTask(std::move(playing));
    EXPECT_FALSE(handler->isPlayingCardAudio());
}
