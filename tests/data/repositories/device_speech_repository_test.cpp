// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/device_speech_repository.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Exercises the speech repository from its public calls down to a method channel whose host end is
// played by the test. A test puts its reply in the fixture's answer function, runs a repository
// task with runTask, and checks the result, the delivered events or the exception. The small map
// helpers build voice entries and vary them by one field. Together the tests fix how voice lists
// are parsed, how playback phases become events, and which channel errors are passed on or
// translated.
EncodableMap voiceEntry(std::initializer_list<std::pair<QString, EncodableValue>> fields)
{
    EncodableMap entry;
    for (const auto &[key, value] : fields) {
        entry.append(EncodableValue(key), value);
    }
    return entry;
}

// The smallest complete entry apart from engine, which may be left out. Other cases are made from
// it by changing one field, so it must stay valid or the refusal checks would pass for the wrong
// reason.
EncodableMap fullEntry()
{
    return voiceEntry({{u"id"_s, u"roa/es-419"_s},
                       {u"locale"_s, u"es-419"_s},
                       {u"engine"_s, u"eSpeak NG"_s},
                       {u"requiresNetwork"_s, false},
                       {u"quality"_s, std::int32_t(0)}});
}

// Copies every field except the named one, in the same order. An absent key gives an unchanged
// copy.
EncodableMap without(EncodableMap entry, const QString &key)
{
    EncodableMap out;
    for (const EncodableEntry &field : entry.entries()) {
        if (field.key != EncodableValue(key)) {
            out.append(field.key, field.value);
        }
    }
    return out;
}

// Replaces a field that is present, such as quality, or adds one that is not, such as variant. The
// entry is taken by value, so the caller's map is unaffected.
EncodableMap with(EncodableMap entry, const QString &key, EncodableValue value)
{
    entry.set(EncodableValue(key), std::move(value));
    return entry;
}

} // namespace

/** The repository over the real service, against a fake host handler on the test messenger. */
class DeviceSpeechRepositoryTest : public ::testing::Test
{
protected:
    DeviceSpeechRepositoryTest()
    {
        // The handler reads the answer member at each call rather than copying it, so a test can
        // change the reply halfway without registering again. A test must assign it before the
        // first call, since calling an empty std::function throws.
        host.setMethodCallHandler(
            [this](const MethodCall &call, MethodResult result) { answer(call, result); });
    }

    // Declared first because the channel and the repository below are built from its two sides.
    // Members are initialised in declaration order, so moving it down would hand them an object
    // not yet constructed.
    InProcessMessenger messenger;
    MethodChannel host{messenger.hostSide(), u"app.kivora/assistive_speech"_s};
    std::shared_ptr<DeviceSpeechRepository> repository =
        std::make_shared<DeviceSpeechRepository>(DeviceSpeechService::create(messenger.appSide()));
    std::function<void(const MethodCall &, MethodResult)> answer;
};

TEST_F(DeviceSpeechRepositoryTest, ParsesVoiceEntriesAndRefusesTheWholeListForOneBadEntry)
{
    EncodableList reply;
    // Captures the list by reference, so assigning a new value to reply changes what the next
    // request receives.
    answer = [&](const MethodCall &, MethodResult result) { result.success(reply); };

    const EncodableMap serviceEntry = voiceEntry({{u"id"_s, u"espeak-ng/Spanish (Latin America)"_s},
                                                  {u"locale"_s, u"es-419"_s},
                                                  {u"engine"_s, u"Speech Dispatcher"_s},
                                                  {u"requiresNetwork"_s, false},
                                                  {u"quality"_s, std::int32_t(0)},
                                                  {u"module"_s, u"espeak-ng"_s},
                                                  {u"name"_s, u"Spanish (Latin America)"_s}});
    // The accepted variations are an absent engine, a 64-bit quality, a variant, and the module
    // and name of a service voice. Quality is required in the entry but does not appear in the
    // result, so the third voice equals the first.
    reply = {fullEntry(), without(with(fullEntry(), u"id"_s, u"roa/es"_s), u"engine"_s),
             with(fullEntry(), u"quality"_s, std::int64_t(5)), with(fullEntry(), u"variant"_s, u"female"_s),
             serviceEntry};
    // Voices keep the order of the reply and duplicates are not merged: five entries give five
    // voices, two of them identical.
    const std::vector<SpeechVoice> voices = runTask(repository->listVoices(u"es-AR"_s));
    EXPECT_EQ(voices, (std::vector<SpeechVoice>{
                          SpeechVoice(u"roa/es-419"_s, u"es-419"_s, false, u"eSpeak NG"_s),
                          SpeechVoice(u"roa/es"_s, u"es-419"_s, false, std::nullopt),
                          SpeechVoice(u"roa/es-419"_s, u"es-419"_s, false, u"eSpeak NG"_s),
                          SpeechVoice(u"roa/es-419"_s, u"es-419"_s, false, u"eSpeak NG"_s, u"female"_s),
                          SpeechVoice(u"espeak-ng/Spanish (Latin America)"_s, u"es-419"_s, false,
                                      u"Speech Dispatcher"_s, std::nullopt, u"espeak-ng"_s,
                                      u"Spanish (Latin America)"_s)}));
    EXPECT_FALSE(voices[3].isServiceVoice());
    EXPECT_TRUE(voices[4].isServiceVoice());

    // Optional fields may be absent, but once present they need the right type, and null is
    // refused as well. Types are not converted either: 0.0 is no valid quality and the integer 0
    // does not stand for false.
    const std::vector<EncodableMap> bad{
        without(fullEntry(), u"quality"_s),
        with(fullEntry(), u"quality"_s, 0.0),
        without(fullEntry(), u"id"_s),
        with(fullEntry(), u"locale"_s, EncodableValue()),
        without(fullEntry(), u"requiresNetwork"_s),
        with(fullEntry(), u"requiresNetwork"_s, std::int32_t(0)),
        with(fullEntry(), u"engine"_s, std::int32_t(1)),
        with(fullEntry(), u"engine"_s, EncodableValue()),
        with(fullEntry(), u"variant"_s, std::int32_t(1)),
        with(fullEntry(), u"module"_s, false),
        with(fullEntry(), u"name"_s, EncodableValue()),
    };
    for (const EncodableMap &entry : bad) {
        // The valid entry comes first to show that no partial list is returned: one bad entry
        // after it still makes the call throw.
        reply = {fullEntry(), entry};
        EXPECT_THROW(runTask(repository->listVoices(u"es-AR"_s)), FormatError);
    }
}

TEST_F(DeviceSpeechRepositoryTest, DeliversKnownPhasesAsEventsAndPassesChannelErrorsOn)
{
    answer = [&](const MethodCall &call, MethodResult result) {
        // Events must carry the id that the app sent with its request, so it is taken from the
        // call's arguments. This handler therefore expects a map with a string id in every call it
        // answers, previews included.
        const QString id = *call.arguments.getIf<EncodableMap>()->find(u"id"_s)->getIf<QString>();
        const std::vector<std::pair<QString, QString>> events{{u"started"_s, {}},
                                                              {u"paused"_s, {}},
                                                              {u"fallback"_s, u"service_silent"_s},
                                                              {u"fallback"_s, u"something_new"_s},
                                                              {u"cancelled"_s, {}},
                                                              {u"completed"_s, {}},
                                                              {u"error"_s, {}}};
        for (const auto &[phase, reason] : events) {
            EncodableMap payload{{EncodableValue(u"id"_s), EncodableValue(id)},
                                 {EncodableValue(u"phase"_s), EncodableValue(phase)}};
            // The reason key is left out entirely for phases without one, instead of being sent as
            // an empty text.
            if (!reason.isEmpty()) {
                payload.append(EncodableValue(u"reason"_s), EncodableValue(reason));
            }
            // Sends in the opposite direction, from host to app, over the same channel name. The
            // events go out before the call is answered, so they belong to a request that is still
            // open.
            messenger.hostSide().send(
                u"app.kivora/assistive_speech"_s,
                StandardMethodCodec::encodeMethodCall(MethodCall{u"ttsEvent"_s, payload}),
                [](std::optional<QByteArray>) {});
        }
        result.success();
    };
    std::vector<SpeechPlaybackEvent> events;
    // Seven events are sent and six arrive: "paused" is not a known phase here and is dropped. The
    // unknown fallback reason is kept and becomes voiceMissing. Later events still arrive after
    // "cancelled", so the listener is not cut off by a final phase.
    runTask(repository->speak(
        u"es-AR"_s, [&](const SpeechPlaybackEvent &event) { events.push_back(event); }, u"Hola"_s,
        std::nullopt, std::nullopt, 0.78, 0.46));
    // A fallback of a reason this version does not know still tells that another voice speaks.
    EXPECT_EQ(events, (std::vector<SpeechPlaybackEvent>{SpeechPlaybackEvent(SpeechPlaybackPhase::started),
                                                        SpeechPlaybackEvent(SpeechFallback::serviceSilent),
                                                        SpeechPlaybackEvent(SpeechFallback::voiceMissing),
                                                        SpeechPlaybackEvent(SpeechPlaybackPhase::cancelled),
                                                        SpeechPlaybackEvent(SpeechPlaybackPhase::completed),
                                                        SpeechPlaybackEvent(SpeechPlaybackPhase::error)}));
    // Without a listener, and for previews, the events go nowhere.
    runTask(repository->speak(u"es-AR"_s, nullptr, u"Hola"_s, std::nullopt, std::nullopt, 0.78, 0.46));
    runTask(repository->previewVoice(u"Hola"_s, SpeechVoice(u"roa/es"_s, u"es-ES"_s, false, std::nullopt),
                                     0.78, 0.46));

    // Replaces the event-sending reply with an error for the second half of the test. Speaking and
    // previewing must both pass it on as a PlatformException with its code intact, unlike
    // dictation, which translates codes.
    answer = [](const MethodCall &, MethodResult result) {
        result.error(u"tts_engine_changed"_s, u"Elegí una voz local de eSpeak NG."_s);
    };
    for (bool preview : {false, true}) {
        try {
            if (preview) {
                runTask(repository->previewVoice(
                    u"Hola"_s, SpeechVoice(u"roa/es"_s, u"es-ES"_s, false, std::nullopt), 0.78, 0.46));
            } else {
                runTask(
                    repository->speak(u"es-AR"_s, nullptr, u"Hola"_s, u"SAPI"_s, std::nullopt, 0.78, 0.46));
            }
            // Reached only when the call returned normally, which would otherwise let the test
            // pass without an error.
            ADD_FAILURE() << "expected tts_engine_changed";
        } catch (const PlatformException &error) {
            EXPECT_EQ(error.code(), u"tts_engine_changed"_s);
        }
    }
}

TEST_F(DeviceSpeechRepositoryTest, DictationErrorsBecomeSpeechFailures)
{
    // Shared with the handler by reference, so one handler serves all the cases and the loop only
    // changes the code.
    QString code;
    answer = [&](const MethodCall &, MethodResult result) { result.error(code, u"x"_s); };
    // Two different codes mean busy, and a code that is not recognised counts as unavailable, so
    // callers handle a closed set of failures.
    const std::vector<std::pair<QString, SpeechFailure>> cases{
        {u"microphone_permission_denied"_s, SpeechFailure::permissionDenied},
        {u"microphone_permission_permanently_denied"_s, SpeechFailure::permissionPermanentlyDenied},
        {u"speech_cancelled"_s, SpeechFailure::cancelled},
        {u"speech_busy"_s, SpeechFailure::busy},
        {u"microphone_permission_busy"_s, SpeechFailure::busy},
        {u"speech_unavailable"_s, SpeechFailure::unavailable},
        {u"anything_else"_s, SpeechFailure::unavailable},
    };
    for (const auto &[errorCode, failure] : cases) {
        code = errorCode;
        // Repeats each code for the permission request, listening and cancelling, because all
        // three must translate errors alike.
        for (int operation = 0; operation < 3; ++operation) {
            try {
                if (operation == 0) {
                    runTask(repository->requestMicrophonePermission());
                } else if (operation == 1) {
                    runTask(repository->listen(u"es-AR"_s));
                } else {
                    runTask(repository->cancelListening());
                }
                ADD_FAILURE() << "expected a SpeechException";
            } catch (const SpeechException &error) {
                EXPECT_EQ(error.failure(), failure) << errorCode.toStdString() << " " << operation;
            }
        }
    }
    // A failure that is not a channel error passes unchanged.
    host.setMethodCallHandler(nullptr);
    // Without a host handler the call fails as not implemented. That is no error reply with a
    // code, so it is not turned into a SpeechException.
    EXPECT_THROW(runTask(repository->listen(u"es-AR"_s)), MethodNotImplemented);

    host.setMethodCallHandler(
        [](const MethodCall &, MethodResult result) { result.success(u"quiero agua"_s); });
    EXPECT_EQ(runTask(repository->listen(u"es-AR"_s)), u"quiero agua"_s);
}
