// SPDX-License-Identifier: GPL-3.0-or-later
// The application's channel clients against the host's real handlers: every method a client calls
// is in its channel's contract and answered by the host (never "not implemented"), every method of
// a contract is called by some client operation, and what the host hands back reads as the client
// expects (voice entries, a vault record, a refused file's reason).
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/device_speech_repository.h"
#include "app/data/services/device_speech_service.h"
#include "app/data/services/local_document_service.h"
#include "app/data/services/vault_passphrase.h"
#include "channels/local_documents_channel.h"
#include "channels/snapshot_vault_channel.h"
#include "channels/speech_channel.h"
#include "channels/standard_method_codec.h"
#include "host/linux/local_documents_handler.h"
#include "host/linux/speech_handler.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/scripted_file_dialogs.h"
#include "tests/support/vault_test_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

namespace speech = parlima::channels::speech;
namespace vault = parlima::channels::vault;
namespace documents = parlima::channels::documents;

using Methods = std::set<QString>;

Methods methodsOf(std::initializer_list<QStringView> names)
{
    Methods out;
    for (const QStringView name : names) {
        out.insert(name.toString());
    }
    return out;
}

/**
 * The host's side of an in-process messenger that notes the method of every call the host's handler
 * receives, and whether it answered "not implemented".
 */
class RecordingHostSide : public BinaryMessenger
{
public:
    explicit RecordingHostSide(BinaryMessenger &inner)
        : m_inner(inner)
    {
    }

    void send(const QString &channel, const QByteArray &message, BinaryReply reply) override
    {
        m_inner.send(channel, message, std::move(reply));
    }

    void setMessageHandler(const QString &channel, BinaryMessageHandler handler) override
    {
        if (!handler) {
            m_inner.setMessageHandler(channel, nullptr);
            return;
        }
        m_inner.setMessageHandler(channel, [this, handler](const QByteArray &message, BinaryReply reply) {
            QString method;
            try {
                const MethodCall call = StandardMethodCodec::decodeMethodCall(message);
                method = call.method;
                if (const auto *arguments = call.arguments.getIf<EncodableMap>()) {
                    for (const EncodableEntry &entry : arguments->entries()) {
                        const QString *key = entry.key.getIf<QString>();
                        argumentKeys.insert(key != nullptr ? *key : u"(not a text)"_s);
                    }
                }
            } catch (const CodecError &) {
                method = u"(undecodable)"_s;
            }
            received.insert(method);
            handler(message, [this, method, reply](std::optional<QByteArray> answer) {
                if (!answer) {
                    unanswered.insert(method);
                }
                reply(std::move(answer));
            });
        });
    }

    Methods received;
    Methods unanswered;
    /** Every key of every argument map the host was sent. */
    std::set<QString> argumentKeys;

private:
    BinaryMessenger &m_inner;
};

/** Runs a client operation; only "no such method" counts against it. */
void callOnce(const std::function<QCoro::Task<>()> &operation, const char *what)
{
    try {
        runTask(operation());
    } catch (const MethodNotImplemented &missing) {
        ADD_FAILURE() << what << ": " << missing.what();
    } catch (const std::exception &) {
        // A refusal (bad arguments, no file chosen) is an answer: the method is known.
    }
}

} // namespace

TEST(SpeechChannelContract, TheClientAndTheHostSpeakTheSameMethods)
{
    InProcessMessenger messenger;
    RecordingHostSide host(messenger.hostSide());
    SpeechHandler handler(host, [] { return false; });
    const auto service = DeviceSpeechService::create(messenger.appSide());
    const auto repository = std::make_shared<DeviceSpeechRepository>(service);

    std::vector<SpeechVoice> voices;
    callOnce([&]() -> QCoro::Task<> { voices = co_await repository->listVoices(u"es-AR"_s); }, "listVoices");
    // An empty text is refused at once: nothing is spoken, but the method is known.
    callOnce([&] { return service->speak(QString(), std::nullopt, std::nullopt, 0.46, 0.78, nullptr); },
             "speak");
    ASSERT_FALSE(voices.empty());
    callOnce([&] { return service->previewVoice(voices.front(), 5.0, 5.0, nullptr); }, "previewVoice");
    callOnce([&] { return service->stopSpeaking(); }, "stopSpeaking");
    bool paused = true;
    bool resumed = true;
    callOnce([&]() -> QCoro::Task<> { paused = co_await service->pauseSpeaking(); }, "pauseSpeaking");
    callOnce([&]() -> QCoro::Task<> { resumed = co_await service->resumeSpeaking(); }, "resumeSpeaking");
    callOnce([&] { return service->openTtsSettings(); }, "openTtsSettings");
    callOnce([&]() -> QCoro::Task<> { co_await service->requestMicrophonePermission(); },
             "requestMicrophonePermission");
    callOnce([&]() -> QCoro::Task<> { co_await service->listen(); }, "listen");
    callOnce([&] { return service->cancelListening(); }, "cancelListening");

    EXPECT_EQ(host.received,
              methodsOf({speech::method::speak, speech::method::previewVoice, speech::method::listVoices,
                         speech::method::stopSpeaking, speech::method::pauseSpeaking,
                         speech::method::resumeSpeaking, speech::method::openTtsSettings,
                         speech::method::requestMicrophonePermission, speech::method::listen,
                         speech::method::cancelListening}));
    EXPECT_TRUE(host.unanswered.empty());
    // Every argument the client sends is one the contract names (so one the host reads).
    EXPECT_EQ(host.argumentKeys,
              methodsOf({speech::utteranceKey::id, speech::utteranceKey::text, speech::utteranceKey::locale,
                         speech::utteranceKey::voiceName, speech::utteranceKey::voiceEngine,
                         speech::utteranceKey::rate, speech::utteranceKey::pitch}));
    // Nothing speaks, so nothing is held.
    EXPECT_FALSE(paused);
    EXPECT_FALSE(resumed);
    // The built-in voices' entries come through with their variant.
    const SpeechVoice &first = voices.front();
    EXPECT_EQ(first.engine(), speech::engine::builtIn.toString());
    EXPECT_TRUE(first.variant().has_value());
}

TEST(DocumentsChannelContract, TheClientAndTheHostSpeakTheSameMethods)
{
    InProcessMessenger messenger;
    RecordingHostSide host(messenger.hostSide());
    auto script = std::make_shared<parlima::testing::ScriptedFileDialogs::Script>();
    for (int i = 0; i < 6; ++i) {
        FileDialogChoice cancelled;
        cancelled.outcome = FileDialogChoice::Outcome::cancelled;
        script->answers.push_back(cancelled);
    }
    LocalDocumentsHandler handler(host, std::make_unique<parlima::testing::ScriptedFileDialogs>(script));
    const auto service = LocalDocumentService::create(messenger.appSide());

    callOnce([&]() -> QCoro::Task<> { co_await service->saveBackup("{}"); }, "saveBackup");
    callOnce([&]() -> QCoro::Task<> { co_await service->openBackup(); }, "openBackup");
    callOnce([&]() -> QCoro::Task<> { co_await service->openBoards(); }, "openBoards");
    callOnce([&]() -> QCoro::Task<> { co_await service->saveBoards(u"Tableros.obz"_s, "PK"); }, "saveBoards");
    callOnce([&]() -> QCoro::Task<> { co_await service->pickImage(); }, "pickImage");
    callOnce([&]() -> QCoro::Task<> { co_await service->pickAudio(); }, "pickAudio");
    callOnce(
        [&]() -> QCoro::Task<> {
            QList<QByteArray> notAPicture{QByteArray("GIF89a")};
            co_await service->validateImages(std::move(notAPicture));
        },
        "validateImages");
    callOnce(
        [&]() -> QCoro::Task<> {
            QList<QByteArray> notAPicture{QByteArray("GIF89a")};
            co_await service->cardPictures(std::move(notAPicture));
        },
        "cardPictures");
    callOnce([&] { return service->playCardAudio("not a sound"); }, "playCardAudio");
    callOnce([&] { return service->stopCardAudio(); }, "stopCardAudio");

    EXPECT_EQ(host.received, methodsOf({documents::method::saveBackup, documents::method::openBackup,
                                        documents::method::openBoards, documents::method::saveBoards,
                                        documents::method::pickImage, documents::method::pickAudio,
                                        documents::method::validateImages, documents::method::cardPictures,
                                        documents::method::playCardAudio, documents::method::stopCardAudio}));
    EXPECT_TRUE(host.unanswered.empty());
    EXPECT_EQ(host.argumentKeys,
              methodsOf({documents::key::contents, documents::key::fileName, documents::key::images}));
}

class VaultChannelContract : public parlima::testing::VaultTestFixture
{
};

TEST_F(VaultChannelContract, TheClientAndTheHostSpeakTheSameMethods)
{
    // The fixture's handler sits on the plain host side; this one records what it is asked.
    m_vault.reset();
    RecordingHostSide host(m_messenger.hostSide());
    m_vault = std::make_unique<SnapshotVaultHandler>(host, m_scratch.filePath(u"vault"_s), m_entry);
    const auto snapshots = snapshotsOf(vault::primaryNamespace.toString());

    const QString record = vault::record::library.toString();
    runTask(snapshots->save(record, u"{\"version\":1}"_s));
    EXPECT_EQ(runTask(snapshots->load(record, {})), u"{\"version\":1}"_s);
    runTask(snapshots->rotateKey());
    // The store here is under the keyring's key: both passphrase calls are answered with a refusal.
    const auto passphrase = VaultPassphrase::create(m_messenger.appSide());
    EXPECT_THROW(runTask(passphrase->protect(u"una frase de paso"_s)), StateError);
    EXPECT_THROW(runTask(passphrase->unlock(u"una frase de paso"_s)), StateError);

    EXPECT_EQ(host.received,
              methodsOf({vault::method::read, vault::method::write, vault::method::rotateKey,
                         vault::method::protectWithPassphrase, vault::method::unlockWithPassphrase}));
    EXPECT_TRUE(host.unanswered.empty());
    EXPECT_EQ(host.argumentKeys, methodsOf({vault::key::id, vault::key::value, vault::key::passphrase}));
    // The host knows every record name the application stores under.
    for (const QStringView name : vault::recordNames) {
        EXPECT_NO_THROW(runTask(snapshots->load(name.toString(), {}))) << name.toString().toStdString();
    }
    // The handler goes before the recording side it was given.
    m_vault.reset();
}
