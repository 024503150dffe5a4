// SPDX-License-Identifier: GPL-3.0-or-later
// Faults the real vault never shows: a host that acknowledges writes it did not keep. (Everything
// else about the snapshots runs against the real vault in tests/host/linux.)
#include "app/core/errors/app_errors.h"
#include "app/data/services/encrypted_local_snapshots.h"
#include "channels/snapshot_vault_channel.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

template <typename T>
QString stateErrorOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const StateError &error) {
        return error.message();
    }
    return u"(no error)"_s;
}

TEST(EncryptedLocalSnapshots, AWriteTheVaultDidNotKeepIsNotReportedAsStored)
{
    InProcessMessenger messenger;
    int calls = 0;
    MethodChannel host(messenger.hostSide(), channels::vault::name.toString());
    host.setMethodCallHandler([&calls](const MethodCall &call, MethodResult result) {
        ++calls;
        // Reads find what was there before: the old directory, and no record.
        const EncodableMap *arguments = call.arguments.getIf<EncodableMap>();
        const bool directory =
            arguments != nullptr &&
            *arguments->find(u"id"_s) == EncodableValue(channels::vault::directoryId.toString());
        result.success(call.method == u"read"_s && directory ? EncodableValue(u"viejo"_s) : EncodableValue());
    });
    QTemporaryDir scratch;
    auto preferences = std::make_shared<PreferencesStore>(scratch.filePath(u"preferences.json"_s));
    ASSERT_TRUE(preferences->setString(u"vocabulary.personal.v1"_s, u"[]"_s));
    auto primary = EncryptedLocalSnapshots::create(messenger.appSide(), preferences, u"primary"_s);

    EXPECT_EQ(stateErrorOf(primary->save(u"library.v1"_s, u"{}"_s)),
              u"No se pudo confirmar el registro local."_s);
    EXPECT_EQ(stateErrorOf(primary->commitDirectory(u"nuevo"_s)),
              u"No se pudo confirmar el cambio de perfil."_s);
    // An unconfirmed move keeps the old value where it was.
    EXPECT_EQ(stateErrorOf(primary->load(u"vocabulary.personal.v1"_s)),
              u"No se pudo confirmar el registro local."_s);
    EXPECT_EQ(PreferencesStore(preferences->filePath()).string(u"vocabulary.personal.v1"_s), u"[]"_s);

    // An instance marked unavailable reads nothing and saves nothing, without asking the host.
    auto offline = EncryptedLocalSnapshots::create(messenger.appSide(), preferences, u"primary"_s, true);
    const int before = calls;
    EXPECT_EQ(runTask(offline->load(u"vocabulary.personal.v1"_s)), std::nullopt);
    EXPECT_EQ(stateErrorOf(offline->save(u"library.v1"_s, u"{}"_s)),
              u"El almacenamiento del perfil está inaccesible."_s);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(runTask(offline->readDirectory()), u"viejo"_s);
}

} // namespace
