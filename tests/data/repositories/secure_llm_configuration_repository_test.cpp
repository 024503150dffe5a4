// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/secure_llm_configuration_repository.h"
#include "tests/support/error_message.h"
#include "tests/support/file_contents.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/llm_configuration_printer.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::contentsOf;
using parlima::testing::writeContents;
using namespace parlima;
using parlima::testing::messageOf;
using parlima::testing::runTask;

namespace {

/** The real preferences file in a scratch folder, and the real keyring under a service of its own. */
class SecureLlmConfigurationRepositoryTest : public ::testing::Test
{
protected:
    // Without a keyring that answers, the test is skipped instead of failing. The skip leaves out
    // the test body, but the members are already built by then and TearDown still runs.
    void SetUp() override
    {
        if (!parlima::testing::keyringAnswers()) {
            GTEST_SKIP() << parlima::testing::noKeyring;
        }
    }

    // The scratch folder removes itself, but keyring entries would stay behind, so each provider's
    // key is deleted. Errors are swallowed one by one, which lets the loop finish and keeps a
    // skipped test from failing here for lack of a keyring.
    void TearDown() override
    {
        for (const LlmProviderType provider : allLlmProviders()) {
            try {
                runTask(m_secrets.remove(SecureLlmConfigurationRepository::apiKeyName(provider)));
            } catch (const std::exception &) {
            }
        }
    }

    // Reads the keyring directly and not through loadApiKey(), so the checks do not depend on the
    // repository they are testing. An empty result means that no key is stored.
    std::optional<QString> storedKey(LlmProviderType provider)
    {
        return runTask(m_secrets.read(SecureLlmConfigurationRepository::apiKeyName(provider)));
    }

    /** A folder where the file's replacement would go makes every write of the preferences fail. */
    void refusePreferenceWrites()
    {
        // The file has to be removed before mkpath, which cannot create a folder below a regular
        // file.
        QFile::remove(m_path);
        ASSERT_TRUE(QDir().mkpath(QDir(m_path).filePath(u"x"_s)));
    }

    // Members are built in the order they are declared and each uses earlier ones: the path needs
    // the folder, the store needs the path, and the repository needs the store and the keyring.
    // Reordering them would use objects that are not built yet.
    QTemporaryDir m_scratch;
    // The subfolder does not exist in a new scratch folder, so the first successful write also
    // depends on the store creating it.
    const QString m_path = m_scratch.filePath(u"Parlima/preferences.json"_s);
    // The UUID gives each test object a keyring service of its own, so no test sees keys left by
    // another or by the installed program.
    const SecureKeyValueStore m_secrets{u"Parlima tests "_s + QUuid::createUuid().toString(QUuid::Id128)};
    const std::shared_ptr<PreferencesStore> m_preferences = std::make_shared<PreferencesStore>(m_path);
    const std::shared_ptr<SecureLlmConfigurationRepository> m_repository =
        SecureLlmConfigurationRepository::create(m_preferences, m_secrets);
};

TEST_F(SecureLlmConfigurationRepositoryTest, WithNothingStoredLoadsGeminiWithItsDefaultsAndNoKey)
{
    const LlmConfiguration loaded = runTask(m_repository->load());
    EXPECT_EQ(loaded, LlmConfiguration(LlmProviderType::gemini, u"gemini-3.5-flash-lite"_s,
                                       u"https://generativelanguage.googleapis.com/v1beta"_s, false, false));
    EXPECT_EQ(runTask(m_repository->loadApiKey(std::nullopt)), std::nullopt);
}

TEST_F(SecureLlmConfigurationRepositoryTest, StoresTheTrimmedConfigurationAndOneKeyPerProvider)
{
    // Gemini gets a key first, so the save for Groq below has another provider's key that it could
    // wrongly touch.
    runTask(m_repository->save(LlmConfiguration::forProvider(LlmProviderType::gemini), u"gemini-key"_s));
    // Model, endpoint and key all carry spaces or a line break around them; the checks below
    // expect them trimmed in the file and in the keyring.
    const LlmConfiguration groq(LlmProviderType::groq, u"  llama  "_s, u" https://api.groq.com/x \n"_s, false,
                                true);
    runTask(m_repository->save(groq, u"  gsk-1 \n"_s));

    // Another instance on the same file sees it; the stored text keeps its keys in order.
    PreferencesStore reread(m_path);
    // The raw text is compared, which also shows that the API key is not in the preferences file.
    EXPECT_EQ(reread.string(u"llm.configuration.v1"_s),
              uR"({"llm.provider":"groq","llm.model":"llama","llm.endpoint":"https://api.groq.com/x",)"
              uR"("llm.enabled":false,"llm.termsAccepted":true})"_s);
    EXPECT_EQ(runTask(m_repository->load()),
              LlmConfiguration(LlmProviderType::groq, u"llama"_s, u"https://api.groq.com/x"_s, false, true));
    // With no provider named, the key is that of the stored configuration, which is Groq by now,
    // although Gemini's key is stored too.
    EXPECT_EQ(runTask(m_repository->loadApiKey(std::nullopt)), u"gsk-1"_s);
    EXPECT_EQ(storedKey(LlmProviderType::gemini), u"gemini-key"_s) << "another provider's key was touched";

    // No key keeps the stored one; a blank key deletes it.
    runTask(m_repository->save(groq, std::nullopt));
    EXPECT_EQ(storedKey(LlmProviderType::groq), u"gsk-1"_s);
    // Three spaces are trimmed to nothing, and an empty key means delete, whereas std::nullopt
    // above means leave it alone.
    runTask(m_repository->save(groq, u"   "_s));
    EXPECT_EQ(storedKey(LlmProviderType::groq), std::nullopt);

    runTask(m_repository->clearApiKey(LlmProviderType::gemini));
    EXPECT_EQ(runTask(m_repository->loadApiKey(LlmProviderType::gemini)), std::nullopt);
}

TEST_F(SecureLlmConfigurationRepositoryTest, AFailedSaveLeavesTheKeyAsItWas)
{
    runTask(m_repository->save(LlmConfiguration(), u"old"_s));
    refusePreferenceWrites();

    // Gemini already has the key "old" and OpenAI has none. After the failed save the first must
    // still read "old", and the second must have no key left over from the attempt.
    const struct
    {
        LlmProviderType provider;
        std::optional<QString> keyBefore;
    } cases[] = {{LlmProviderType::gemini, u"old"_s}, {LlmProviderType::openAi, std::nullopt}};
    for (const auto &item : cases) {
        const std::string name = llmProviderName(item.provider).toStdString();
        // The configuration is what fails to be stored, and the caller must hear of it; a key
        // stored without its configuration would leave the two out of step.
        EXPECT_EQ(messageOf<StateError>([&] {
                      runTask(m_repository->save(LlmConfiguration::forProvider(item.provider), u"new"_s));
                  }),
                  u"No se pudieron guardar las preferencias."_s)
            << name;
        EXPECT_EQ(storedKey(item.provider), item.keyBefore) << name;
    }
}

TEST_F(SecureLlmConfigurationRepositoryTest, ReadsTheOldLayoutAndRefusesValuesOfTheWrongKind)
{
    // `values` becomes the "values" object of the preferences file. Old layout rows hold one entry
    // per setting, while current rows hold one text with JSON inside it. An unknown provider name
    // is tolerated: "mistral" gives Gemini's defaults with the model "x" kept. A value of the
    // wrong type makes the whole load fail.
    const struct
    {
        const char *what;
        QByteArray values;
        std::optional<LlmConfiguration> expected; // nothing: the load fails
    } cases[] = {
        {"the old layout, one value per key",
         R"({"llm.provider": "openAiCompatible", "llm.model": "m", "llm.endpoint": "http://localhost:8080/v1",
             "llm.enabled": true, "llm.termsAccepted": true})",
         LlmConfiguration(LlmProviderType::openAiCompatible, u"m"_s, u"http://localhost:8080/v1"_s, true,
                          true)},
        {"the old layout, only a provider", R"({"llm.provider": "openAi"})",
         LlmConfiguration::forProvider(LlmProviderType::openAi)},
        {"the current key wins over the old layout",
         R"({"llm.configuration.v1": "{\"llm.provider\": \"groq\"}", "llm.provider": "openAi"})",
         LlmConfiguration::forProvider(LlmProviderType::groq)},
        {"an unknown provider is Gemini, the stored model stays",
         R"({"llm.configuration.v1": "{\"llm.provider\": \"mistral\", \"llm.model\": \"x\"}"})",
         LlmConfiguration().copyWith({.model = u"x"_s})},
        {"the old layout with a switch stored as text", R"({"llm.enabled": "true"})", std::nullopt},
        {"the old layout with a number as provider", R"({"llm.provider": 1})", std::nullopt},
        {"the current key holding a switch", R"({"llm.configuration.v1": true})", std::nullopt},
        {"the current key holding broken JSON", R"({"llm.configuration.v1": "{\"llm.provider\""})",
         std::nullopt},
        {"the current key holding an array", R"({"llm.configuration.v1": "[]"})", std::nullopt},
        {"a model of the wrong kind", R"({"llm.configuration.v1": "{\"llm.model\": 5}"})", std::nullopt},
        {"a switch of the wrong kind", R"({"llm.configuration.v1": "{\"llm.termsAccepted\": 1}"})",
         std::nullopt},
    };
    for (const auto &item : cases) {
        // The file is written underneath the store that m_repository already holds, so load() must
        // read it again; an answer from the cache would repeat the row before.
        EXPECT_TRUE(writeContents(m_path, R"({"version": 1, "values": )" + item.values + "}"));
        if (item.expected) {
            EXPECT_EQ(runTask(m_repository->load()), *item.expected) << item.what;
            continue;
        }
        // All the wrong kinds give the same message, whichever layout they were found in.
        EXPECT_EQ(messageOf<FormatError>([&] { (void)runTask(m_repository->load()); }),
                  u"La configuración del modelo guardada no es válida."_s)
            << item.what;
    }
}

TEST_F(SecureLlmConfigurationRepositoryTest, AnUnreadablePreferencesFileIsAFailureNotTheDefaults)
{
    // Puts a valid configuration that is not the default in place first, so there is earlier data
    // the store could still be holding when the file changes.
    runTask(m_repository->save(LlmConfiguration::forProvider(LlmProviderType::groq), std::nullopt));
    // A file a newer Parlima wrote (a damaged one is set aside and the store starts empty).
    EXPECT_TRUE(writeContents(m_path, R"({"version": 2, "values": {"llm.configuration.v1": "{}"}})"));
    EXPECT_THROW((void)runTask(m_repository->load()), FormatError);
    // Finding the key without a named provider needs the stored configuration, so this fails for
    // the same reason as load().
    EXPECT_THROW((void)runTask(m_repository->loadApiKey(std::nullopt)), FormatError);
    // A file that cannot be read may still hold the configuration, so it must not count as erased.
    EXPECT_FALSE(runTask(m_repository->isPrivateDataErased()));
}

TEST_F(SecureLlmConfigurationRepositoryTest, ErasesTheConfigurationBothLayoutsAndEveryKey)
{
    // Two entries of the old layout and one record of another part of the program; the first two
    // have to disappear and the third has to stay.
    ASSERT_TRUE(m_preferences->setString(u"llm.model"_s, u"old"_s));
    ASSERT_TRUE(m_preferences->setBool(u"llm.termsAccepted"_s, true));
    ASSERT_TRUE(m_preferences->setString(u"profile.snapshot.v2"_s, u"{}"_s));
    // Each save replaces the configuration but adds a key under its own provider, so the erasure
    // has to go through all providers and not just the last one saved.
    for (const LlmProviderType provider : allLlmProviders()) {
        runTask(m_repository->save(LlmConfiguration::forProvider(provider), u"key"_s));
    }
    EXPECT_FALSE(runTask(m_repository->isPrivateDataErased()));

    runTask(m_repository->erasePrivateData());
    EXPECT_TRUE(runTask(m_repository->isPrivateDataErased()));
    // If erasing removed only the current entry, load() would fall back to the old layout and
    // bring back the model "old".
    EXPECT_EQ(runTask(m_repository->load()), LlmConfiguration());
    EXPECT_TRUE(PreferencesStore(m_path).contains(u"profile.snapshot.v2"_s)) << "erased more than its own";
}

TEST_F(SecureLlmConfigurationRepositoryTest, AnErasureThePreferencesRefuseStillDeletesEveryKey)
{
    for (const LlmProviderType provider : allLlmProviders()) {
        runTask(m_repository->save(LlmConfiguration::forProvider(provider), u"key"_s));
    }
    refusePreferenceWrites();
    // The refusal by the preferences is reported as an incomplete erasure, and the loop below
    // shows that the keys were deleted before the error reached the caller.
    EXPECT_EQ(messageOf<StateError>([&] { runTask(m_repository->erasePrivateData()); }),
              u"No se completó el borrado de modelos."_s);
    for (const LlmProviderType provider : allLlmProviders()) {
        EXPECT_EQ(storedKey(provider), std::nullopt) << llmProviderName(provider).toStdString();
    }
    // Missing keys are not enough: as long as the preferences part has not been erased, the whole
    // is not reported as erased.
    EXPECT_FALSE(runTask(m_repository->isPrivateDataErased()));
}

} // namespace
