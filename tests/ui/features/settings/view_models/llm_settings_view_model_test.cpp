// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/secure_llm_configuration_repository.h"
#include "app/ui/features/settings/view_models/llm_settings_view_model.h"
#include "tests/support/gate.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/llm_configuration_printer.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::Gate;
using parlima::testing::runTask;

namespace {

// The tests run LlmSettingsViewModel over a real repository, which keeps the configuration in a
// scratch preferences file and the API keys in the system keyring. They follow loading, editing,
// saving, provider changes and key removal, then read the repository directly to confirm what was
// stored. Several start a task, act while it is pending and only then run it to its end, to pin
// down what closing the screen or erasing data does to work in flight. The barrier given to the
// view model is also held by the tests, which is how an erasure can be kept open at will.
const QString savedMessage =
    u"Configuración guardada para más adelante. No se enviaron mensajes; las sugerencias locales siguen activas."_s;

// The gate is taken by value so that the suspended coroutine owns a copy and does not depend on
// the caller's variable staying alive.
QCoro::Task<> waitAt(Gate gate)
{
    co_await gate;
}

/** The real repository, except that reading one provider's key fails as an unanswering keyring would. */
class KeyReadFailing : public LlmConfigurationRepository
{
public:
    KeyReadFailing(std::shared_ptr<LlmConfigurationRepository> real, LlmProviderType failing)
        : m_real(std::move(real))
        , m_failing(failing)
    {
    }

    QCoro::Task<LlmConfiguration> load() const override { return m_real->load(); }
    QCoro::Task<std::optional<QString>> loadApiKey(std::optional<LlmProviderType> provider) const override
    {
        // An empty optional never equals m_failing, so a call that names no provider goes to the
        // real repository.
        if (provider == m_failing) {
            return failedRead();
        }
        return m_real->loadApiKey(provider);
    }
    QCoro::Task<> save(LlmConfiguration configuration, std::optional<QString> apiKey) const override
    {
        return m_real->save(std::move(configuration), std::move(apiKey));
    }
    QCoro::Task<> clearApiKey(LlmProviderType provider) const override
    {
        return m_real->clearApiKey(provider);
    }
    QCoro::Task<> erasePrivateData() const override { return m_real->erasePrivateData(); }
    QCoro::Task<bool> isPrivateDataErased() const override { return m_real->isPrivateDataErased(); }

private:
    // The co_return is never reached, but it makes this function a coroutine. The exception is
    // therefore held in the task and thrown where the task is awaited, as with a real asynchronous
    // failure, not out of the loadApiKey call itself.
    static QCoro::Task<std::optional<QString>> failedRead()
    {
        throw StateError(u"No se pudo acceder al almacenamiento seguro."_s);
        co_return std::nullopt;
    }

    std::shared_ptr<LlmConfigurationRepository> m_real;
    LlmProviderType m_failing;
};

/** The view model over the real preferences file (in a scratch folder) and the real keyring. */
class LlmSettingsViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here keeps the test body from running, but TearDown still runs, so the cleanup
        // has to cope with a keyring that does not answer.
        if (!parlima::testing::keyringAnswers()) {
            GTEST_SKIP() << parlima::testing::noKeyring;
        }
    }

    // Keys live in the keyring and would outlast the scratch folder, so each provider's key is
    // cleared. Errors are swallowed one provider at a time, so that one failure does not stop the
    // remaining removals or fail the test.
    void TearDown() override
    {
        m_viewModel->dispose();
        for (const LlmProviderType provider : allLlmProviders()) {
            try {
                runTask(m_repository->clearApiKey(provider));
            } catch (const std::exception &) {
            }
        }
    }

    // Asks the repository and not the view model, so a check sees what is stored even when the
    // screen shows something else.
    std::optional<QString> storedKey(LlmProviderType provider)
    {
        return runTask(m_repository->loadApiKey(provider));
    }

    // Replaces the whole file, dropping whatever the repository had saved there; keys in the
    // keyring are untouched. The values must be a complete JSON object, since they are pasted
    // unescaped into the version 1 envelope.
    void writePreferences(const QByteArray &values)
    {
        // The file sits in a subfolder of the scratch folder that does not exist until something
        // creates it. A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).absolutePath()));
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray bytes = R"({"version": 1, "values": )" + values + "}";
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    /** Holds an erasure on the barrier until the returned gate opens. */
    QCoro::Task<> startErasure(Gate gate)
    {
        // The lambda is not a coroutine itself: it hands the gate to waitAt as an argument, so
        // nothing suspended refers to the captures after the lambda has been destroyed.
        std::function<QCoro::Task<>()> erase = [gate]() { return waitAt(gate); };
        return m_barrier->exclusive<void>(std::move(erase));
    }

    // Members are built in this order and destroyed in reverse: the path needs the folder, the
    // repository needs both stores, and the view model needs the repository and the barrier.
    // Reordering them would use members before they are initialized.
    QTemporaryDir m_scratch;
    const QString m_path = m_scratch.filePath(u"Parlima/preferences.json"_s);
    // A fresh UUID for each fixture gives every test its own keyring service name, so keys from
    // another run or from an installed app cannot be read or deleted.
    const SecureKeyValueStore m_secrets{u"Parlima tests "_s + QUuid::createUuid().toString(QUuid::Id128)};
    const std::shared_ptr<PreferencesStore> m_preferences = std::make_shared<PreferencesStore>(m_path);
    const std::shared_ptr<SecureLlmConfigurationRepository> m_repository =
        SecureLlmConfigurationRepository::create(m_preferences, m_secrets);
    const std::shared_ptr<DataMutationBarrier> m_barrier = std::make_shared<DataMutationBarrier>();
    const std::shared_ptr<LlmSettingsViewModel> m_viewModel =
        LlmSettingsViewModel::create(m_repository, m_barrier);
};

TEST_F(LlmSettingsViewModelTest, WithNothingStoredShowsGeminiWithItsDefaults)
{
    // The view model reports loading from its creation, before initialize is called.
    EXPECT_TRUE(m_viewModel->loading());
    QSignalSpy changes(m_viewModel.get(), &LlmSettingsViewModel::changed);
    runTask(m_viewModel->initialize());
    EXPECT_EQ(changes.count(), 2) << "one notification when loading starts, one when it ends";
    EXPECT_EQ(m_viewModel->configuration(),
              LlmConfiguration(LlmProviderType::gemini, u"gemini-3.5-flash-lite"_s,
                               u"https://generativelanguage.googleapis.com/v1beta"_s, false, false));
    EXPECT_FALSE(m_viewModel->loading());
    EXPECT_FALSE(m_viewModel->loadFailed());
    EXPECT_FALSE(m_viewModel->hasApiKey());
    EXPECT_EQ(m_viewModel->message(), std::nullopt);
    EXPECT_EQ(m_viewModel->connectionStatus(), LlmSettingsViewModel::LlmConnectionStatus::unknown);
    EXPECT_TRUE(m_viewModel->editable());
    EXPECT_EQ(m_viewModel->endpointLabel(), u"URL base de Gemini"_s);
}

TEST_F(LlmSettingsViewModelTest, ChangingTheProviderStartsItsDefaultsAndShowsWhetherItHasAKey)
{
    runTask(m_repository->save(LlmConfiguration(), u"gemini-key"_s));
    runTask(m_viewModel->initialize());
    ASSERT_TRUE(m_viewModel->hasApiKey());
    // Turned on so that the comparison with the Groq defaults, whose two flags are both false,
    // would catch an acceptance carried over to the new provider.
    m_viewModel->setTermsAccepted(true);
    QSignalSpy selected(m_viewModel.get(), &LlmSettingsViewModel::providerSelected);

    runTask(m_viewModel->selectProvider(LlmProviderType::groq));
    EXPECT_EQ(m_viewModel->configuration(),
              LlmConfiguration(LlmProviderType::groq, u"openai/gpt-oss-20b"_s,
                               u"https://api.groq.com/openai/v1/chat/completions"_s, false, false));
    EXPECT_FALSE(m_viewModel->hasApiKey());
    EXPECT_EQ(m_viewModel->endpointLabel(), u"Endpoint de chat completions"_s);
    EXPECT_EQ(m_viewModel->apiKeyLabel(), u"Clave de Groq"_s);
    EXPECT_EQ(selected.count(), 1);
    // Selecting another provider only changes what is shown; the key of the provider left behind
    // stays stored, which is why it is found again on return.
    EXPECT_EQ(storedKey(LlmProviderType::gemini), u"gemini-key"_s);

    runTask(m_viewModel->selectProvider(LlmProviderType::gemini));
    EXPECT_TRUE(m_viewModel->hasApiKey());
    // Coming back gives the plain defaults again: the acceptance set before the first change was
    // never saved and is not remembered.
    EXPECT_EQ(m_viewModel->configuration(), LlmConfiguration());
}

TEST_F(LlmSettingsViewModelTest, AProviderWhoseKeyCannotBeReadIsNotSelected)
{
    // This view model is separate from the fixture's, so TearDown does not dispose of it and the
    // test must do so itself.
    const auto viewModel = LlmSettingsViewModel::create(
        std::make_shared<KeyReadFailing>(m_repository, LlmProviderType::openAi), m_barrier);
    runTask(viewModel->initialize());
    viewModel->setModel(u"editado"_s);
    runTask(viewModel->selectProvider(LlmProviderType::openAi));
    EXPECT_EQ(viewModel->message(), u"No se pudo cargar la clave del proveedor. Volvé a intentar."_s);
    // The failed change keeps both the old provider and the unsaved model edit, so the user loses
    // nothing by trying another provider.
    EXPECT_EQ(viewModel->configuration(), LlmConfiguration().copyWith({.model = u"editado"_s}));
    viewModel->dispose();
}

TEST_F(LlmSettingsViewModelTest, RefusesAModelOrAnAddressItCouldNotUseAndStoresNothing)
{
    runTask(m_viewModel->initialize());
    const struct
    {
        QString model;
        QString endpoint;
        QString message;
    } refused[] = {
        {u"   "_s, u"https://api.openai.com/v1/chat/completions"_s,
         u"Escribí el identificador del modelo."_s},
        {u"m"_s, u"api.openai.com:443/v1/chat/completions"_s, u"Escribí una URL de API válida."_s},
        {u"m"_s, u"localhost:8080"_s, u"Escribí una URL de API válida."_s},
        {u"m"_s, u"https://"_s, u"Escribí una URL de API válida."_s},
        {u"m"_s, u"//api.openai.com/v1"_s, u"Escribí una URL de API válida."_s},
        {u"m"_s, u"mailto:ayuda@example.com"_s, u"Escribí una URL de API válida."_s},
        {u"m"_s, u"   "_s, u"Escribí una URL de API válida."_s},
    };
    for (const auto &item : refused) {
        m_viewModel->setModel(item.model);
        m_viewModel->setEndpoint(item.endpoint);
        EXPECT_FALSE(runTask(m_viewModel->save(u"sk-1"_s))) << item.endpoint.toStdString();
        EXPECT_EQ(m_viewModel->message(), item.message) << item.endpoint.toStdString();
    }
    // A new store on the same path looks at the file itself, not at anything the fixture's store
    // may hold.
    EXPECT_FALSE(PreferencesStore(m_path).contains(u"llm.configuration.v1"_s));
    EXPECT_EQ(storedKey(LlmProviderType::gemini), std::nullopt);

    // Surrounding spaces are trimmed before the address is checked and kept, and plain http is
    // accepted for a local server.
    m_viewModel->setModel(u" llama3 "_s);
    m_viewModel->setEndpoint(u" http://localhost:11434/v1/chat/completions "_s);
    EXPECT_EQ(m_viewModel->message(), std::nullopt) << "an edit clears the message";
    EXPECT_TRUE(runTask(m_viewModel->save(u"sk-1"_s)));
    EXPECT_EQ(m_viewModel->configuration().endpoint(), u"http://localhost:11434/v1/chat/completions"_s);
}

TEST_F(LlmSettingsViewModelTest, SavesOffForLaterKeepsTheKeyUnlessOneIsTypedAndRemovesOnlyThisProvidersKey)
{
    // Must come before writePreferences, which overwrites the configuration saved here. The Groq
    // key survives in the keyring and serves at the end to show that removing one key spares the
    // others.
    runTask(m_repository->save(LlmConfiguration::forProvider(LlmProviderType::groq), u"groq-key"_s));
    // Stored by an older version, switched on.
    writePreferences(R"({"llm.provider": "openAi", "llm.enabled": true})");
    runTask(m_viewModel->initialize());
    ASSERT_TRUE(m_viewModel->configuration().enabled());

    // The typed key is trimmed, so the stored value is "sk-openai" without the spaces and line
    // feed. The save also switches the configuration off, although it was loaded as enabled.
    EXPECT_TRUE(runTask(m_viewModel->save(u"  sk-openai \n"_s)));
    EXPECT_EQ(m_viewModel->message(), savedMessage);
    EXPECT_FALSE(m_viewModel->configuration().enabled());
    EXPECT_TRUE(m_viewModel->hasApiKey());
    EXPECT_EQ(storedKey(LlmProviderType::openAi), u"sk-openai"_s);
    EXPECT_FALSE(runTask(m_repository->load()).enabled());

    // A null or blank key field means "keep the stored key", not "delete it"; deletion goes
    // through removeApiKey.
    for (const QString &blank : {QString(), u"   "_s}) {
        EXPECT_TRUE(runTask(m_viewModel->save(blank)));
        EXPECT_TRUE(m_viewModel->hasApiKey());
        EXPECT_EQ(storedKey(LlmProviderType::openAi), u"sk-openai"_s);
    }

    EXPECT_TRUE(runTask(m_viewModel->removeApiKey()));
    EXPECT_EQ(
        m_viewModel->message(),
        u"Clave de este proveedor eliminada. Las demás claves se conservan. Se usará el motor local."_s);
    EXPECT_FALSE(m_viewModel->hasApiKey());
    EXPECT_EQ(storedKey(LlmProviderType::openAi), std::nullopt);
    EXPECT_EQ(storedKey(LlmProviderType::groq), u"groq-key"_s);
}

TEST_F(LlmSettingsViewModelTest, AFailedSaveSaysSoAndLeavesTheStoredKey)
{
    runTask(m_repository->save(LlmConfiguration(), u"old"_s));
    runTask(m_viewModel->initialize());
    QFile::remove(m_path);
    // Creates a folder at the very path of the preferences file, with a child "x" inside. A file
    // can neither be opened for writing there nor replace a folder that is not empty, so the write
    // fails.
    ASSERT_TRUE(QDir().mkpath(QDir(m_path).filePath(u"x"_s)));

    EXPECT_FALSE(runTask(m_viewModel->save(u"new"_s)));
    EXPECT_EQ(m_viewModel->message(), u"No se pudo guardar la configuración. Volvé a intentar."_s);
    EXPECT_FALSE(m_viewModel->saving());
    EXPECT_TRUE(m_viewModel->hasApiKey());
    // The key and the configuration go to different stores, so a failure in the preferences must
    // not leave the new key behind in the keyring.
    EXPECT_EQ(storedKey(LlmProviderType::gemini), u"old"_s);
}

TEST_F(LlmSettingsViewModelTest, AnUnreadableConfigurationFailsTheLoadUntilARetryReadsIt)
{
    // The setting is a string that itself holds JSON. "[]" parses, but it is an array and not the
    // object a configuration needs.
    writePreferences(R"({"llm.configuration.v1": "[]"})");
    runTask(m_viewModel->initialize());
    EXPECT_TRUE(m_viewModel->loadFailed());
    EXPECT_FALSE(m_viewModel->loading());
    EXPECT_EQ(m_viewModel->message(), u"No se pudo cargar la configuración del modelo."_s);
    // Edits are ignored after a failed load; otherwise a later save could overwrite the unread
    // configuration with defaults plus the edit.
    m_viewModel->setModel(u"x"_s);
    EXPECT_NE(m_viewModel->configuration().model(), u"x"_s) << "edited a configuration that did not load";

    // Only the provider is given, so the remaining fields are filled from Groq's defaults, and
    // calling initialize again is the way to retry.
    writePreferences(R"({"llm.configuration.v1": "{\"llm.provider\": \"groq\"}"})");
    runTask(m_viewModel->initialize());
    EXPECT_FALSE(m_viewModel->loadFailed());
    EXPECT_EQ(m_viewModel->configuration(), LlmConfiguration::forProvider(LlmProviderType::groq));
}

TEST_F(LlmSettingsViewModelTest, ALoadOrProviderChangeThatOutlivesItsScreenIsDropped)
{
    // Stores a provider other than the default, so that a load applied by mistake would show up as
    // Groq in place of Gemini.
    runTask(m_repository->save(LlmConfiguration::forProvider(LlmProviderType::groq), std::nullopt));

    // A QCoro task starts running when it is called, not when it is awaited, so close arrives
    // while this load is under way. runTask then lets it finish, and its result must be discarded.
    auto load = m_viewModel->initialize();
    m_viewModel->close();
    runTask(std::move(load));
    EXPECT_EQ(m_viewModel->configuration(), LlmConfiguration()) << "a closed screen's load was applied";

    // Closing is not final: initialize opens the screen again and its load is applied, unlike
    // after dispose below.
    runTask(m_viewModel->initialize());
    ASSERT_EQ(m_viewModel->configuration().provider(), LlmProviderType::groq);
    auto select = m_viewModel->selectProvider(LlmProviderType::openAi);
    m_viewModel->close();
    runTask(std::move(select));
    EXPECT_EQ(m_viewModel->configuration().provider(), LlmProviderType::groq);

    m_viewModel->dispose();
    runTask(m_viewModel->initialize());
    EXPECT_FALSE(m_viewModel->editable());
}

TEST_F(LlmSettingsViewModelTest, AReopenedScreenLoadsWhatTheSaveStillRunningStores)
{
    runTask(m_viewModel->initialize());
    m_viewModel->setModel(u"gemini-pro"_s);
    // The save has already begun when the call returns, which is why saving is true before the
    // task is run to its end.
    auto save = m_viewModel->save(u"key"_s);
    EXPECT_TRUE(m_viewModel->saving());
    m_viewModel->close();
    // The reopening starts while the save is still pending. It has to end up with the saved model
    // and key, not with the state from before the save, and without the message that belonged to
    // the closed screen.
    auto reopen = m_viewModel->initialize();
    EXPECT_TRUE(runTask(std::move(save)));
    runTask(std::move(reopen));
    EXPECT_EQ(m_viewModel->configuration().model(), u"gemini-pro"_s);
    EXPECT_TRUE(m_viewModel->hasApiKey());
    EXPECT_EQ(m_viewModel->message(), std::nullopt) << "the closed screen's save showed its message";
}

TEST_F(LlmSettingsViewModelTest, AnErasureBlocksLoadingAndEditingAndDropsTheLoadItInterrupts)
{
    Gate first;
    // The erasure holds the barrier until its gate opens. Each phase opens the gate and runs the
    // task to its end, so that the barrier is free before the next phase starts.
    auto erasure = startErasure(first);
    runTask(m_viewModel->initialize());
    EXPECT_TRUE(m_viewModel->loadFailed());
    EXPECT_EQ(m_viewModel->message(), u"Hay un borrado en curso. Volvé a intentar cuando termine."_s);
    first.open();
    runTask(std::move(erasure));

    runTask(m_viewModel->initialize());
    ASSERT_TRUE(m_viewModel->editable());
    Gate second;
    erasure = startErasure(second);
    // The screen was loaded and editable before this erasure began, so the barrier is what refuses
    // both the edit and the save.
    m_viewModel->setModel(u"x"_s);
    EXPECT_FALSE(runTask(m_viewModel->save(u"key"_s)));
    EXPECT_EQ(m_viewModel->configuration(), LlmConfiguration());
    second.open();
    runTask(std::move(erasure));

    runTask(m_repository->save(LlmConfiguration::forProvider(LlmProviderType::groq), std::nullopt));
    // Here the order is reversed: the load starts first and the erasure overtakes it. The stored
    // Groq configuration must not appear, since it was read before the erasure and may no longer
    // exist.
    auto load = m_viewModel->initialize();
    Gate third;
    erasure = startErasure(third);
    runTask(std::move(load));
    EXPECT_EQ(m_viewModel->configuration(), LlmConfiguration())
        << "a load an erasure interrupted was applied";
    third.open();
    runTask(std::move(erasure));
}

TEST_F(LlmSettingsViewModelTest, AfterPrivateDataIsErasedShowsTheInitialConfiguration)
{
    runTask(m_repository->save(LlmConfiguration::forProvider(LlmProviderType::openAi), u"sk"_s));
    runTask(m_viewModel->initialize());
    ASSERT_TRUE(m_viewModel->hasApiKey());

    // The repository pointer is captured by copy, so the callable keeps the repository alive
    // wherever the barrier stores it.
    std::function<QCoro::Task<>()> erase = [repository = m_repository]() {
        return repository->erasePrivateData();
    };
    runTask(m_barrier->exclusive<void>(std::move(erase)));
    // Called once the erasure is over. It resets the view model without a load, so the checks that
    // follow see the initial state straight away and with loading already false.
    m_viewModel->invalidatePrivateData();
    EXPECT_TRUE(runTask(m_repository->isPrivateDataErased()));
    EXPECT_EQ(m_viewModel->configuration(), LlmConfiguration());
    EXPECT_FALSE(m_viewModel->hasApiKey());
    EXPECT_FALSE(m_viewModel->loading());
    EXPECT_EQ(m_viewModel->message(), std::nullopt);

    // Loading again shows that the defaults now come from storage too, not just from the reset in
    // memory.
    runTask(m_viewModel->initialize());
    EXPECT_EQ(m_viewModel->configuration(), LlmConfiguration());
    EXPECT_FALSE(m_viewModel->hasApiKey());
}

} // namespace
