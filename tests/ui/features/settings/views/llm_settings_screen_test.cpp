// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/secure_llm_configuration_repository.h"
#include "app/ui/core/qml/qml_module.h"
#include "app/ui/features/settings/view_models/llm_settings_view_model.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/wait_until.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

// Drives the language model settings screen end to end: the QML page runs over a real view model
// and a repository backed by a temporary preferences file and a randomly named secret store. Each
// test prepares the stored state before opening the screen, waits for the view model to finish
// loading, then reads and operates the QML items by object name. Warnings raised meanwhile collect
// in the list below, which a passing test must leave empty.
QStringList capturedWarnings;

// Qt takes a plain function pointer as message handler, so the result has to go into a
// namespace-level list. Nothing is passed on to the previous handler, so messages are not printed
// while this one is installed.
void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        capturedWarnings.append(message);
    }
}

/** The item or object called @p name anywhere under @p root, visual children included. */
QObject *find(QObject *root, const QString &name)
{
    if (root->objectName() == name) {
        return root;
    }
    // QObject children are searched before visual ones, depth first, and the first match wins.
    // Both trees are needed because a QML item's visual parent may differ from its QObject parent.
    for (QObject *child : root->children()) {
        if (QObject *found = find(child, name)) {
            return found;
        }
    }
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = find(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Members are built in declaration order and destroyed in reverse: the repository needs the
// directory and the secrets, the view model needs the repository, and the window and engine go
// before the view model that QML refers to.
class LlmSettingsScreenTest : public ::testing::Test
{
protected:
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded; later
    // calls have no effect.
    static void SetUpTestSuite() { QQuickStyle::setStyle(u"Material"_s); }

    void SetUp() override
    {
        // GoogleTest still calls TearDown after a skip here. The previous handler is then null,
        // and installing null restores Qt's default handler.
        if (!parlima::testing::keyringAnswers()) {
            GTEST_SKIP() << parlima::testing::noKeyring;
        }
        capturedWarnings.clear();
        m_previousHandler = qInstallMessageHandler(captureWarnings);
    }

    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        // The temporary directory takes only the preferences with it, so keys are cleared through
        // the repository. Each provider has its own try block, so one failure does not leave the
        // remaining keys behind.
        for (const LlmProviderType provider : allLlmProviders()) {
            try {
                runTask(m_repository->clearApiKey(provider));
            } catch (const std::exception &) {
            }
        }
    }

    /** Opens the screen in a window, as a pushed page would be. */
    std::unique_ptr<QQuickItem> openScreen()
    {
        QQmlComponent component(&m_engine, qmlModuleUrl(u"features/settings/views/LlmSettingsScreen.qml"));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // Initial properties are set before the component completes, so bindings and completion
        // handlers already see the view model.
        auto *created = component.createWithInitialProperties(
            {{u"viewModel"_s, QVariant::fromValue(m_viewModel.get())}, {u"platformName"_s, u"Linux"_s}});
        std::unique_ptr<QQuickItem> screen(qobject_cast<QQuickItem *>(created));
        EXPECT_NE(screen, nullptr) << component.errorString().toStdString();
        if (screen) {
            // This sets the visual parent only. Ownership stays with the returned pointer, which
            // must be released before the window and engine go away.
            screen->setParentItem(m_window.contentItem());
            screen->setSize(QSizeF(480, 900));
        }
        return screen;
    }

    // A missing item records a failure and yields an invalid QVariant, so the test goes on to its
    // other checks instead of dereferencing null.
    QVariant property(QQuickItem *screen, const QString &name, const char *property)
    {
        QObject *object = find(screen, name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return object ? object->property(property) : QVariant();
    }

    QtMessageHandler m_previousHandler = nullptr;
    QTemporaryDir m_scratch;
    const SecureKeyValueStore m_secrets{u"Parlima tests "_s + QUuid::createUuid().toString(QUuid::Id128)};
    const std::shared_ptr<SecureLlmConfigurationRepository> m_repository =
        SecureLlmConfigurationRepository::create(
            std::make_shared<PreferencesStore>(m_scratch.filePath(u"Parlima/preferences.json"_s)), m_secrets);
    const std::shared_ptr<LlmSettingsViewModel> m_viewModel =
        LlmSettingsViewModel::create(m_repository, std::make_shared<DataMutationBarrier>());
    QQmlEngine m_engine;
    QQuickWindow m_window;
};

TEST_F(LlmSettingsScreenTest, ShowsTheStoredProviderRefillsItsFieldsAndSavesTheTypedKey)
{
    // Groq is stored first so that the screen has something other than the Gemini defaults to
    // show.
    runTask(m_repository->save(LlmConfiguration::forProvider(LlmProviderType::groq), u"gsk"_s));
    m_window.resize(480, 900);
    m_window.show();
    std::unique_ptr<QQuickItem> screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->property("title"), u"Modelos de lenguaje"_s);
    ASSERT_TRUE(waitUntil([&] { return !m_viewModel->loading(); }));

    EXPECT_EQ(property(screen.get(), u"llm-model"_s, "text"), u"openai/gpt-oss-20b"_s);
    EXPECT_EQ(property(screen.get(), u"llm-endpoint"_s, "text"),
              u"https://api.groq.com/openai/v1/chat/completions"_s);
    EXPECT_EQ(property(screen.get(), u"llm-provider"_s, "currentIndex"), 2);
    EXPECT_EQ(property(screen.get(), u"llm-remove-key"_s, "visible"), true);
    EXPECT_EQ(property(screen.get(), u"llm-test-connection"_s, "enabled"), false);
    EXPECT_EQ(property(screen.get(), u"llm-enabled"_s, "enabled"), false);
    EXPECT_EQ(property(screen.get(), u"llm-enabled"_s, "checked"), false);
    // 2 is TextInput.Password in Qt Quick.
    EXPECT_EQ(property(screen.get(), u"llm-api-key"_s, "echoMode").toInt(), 2) << "the key is not hidden";

    // Choosing Gemini refills the fields and empties the key field.
    find(screen.get(), u"llm-api-key"_s)->setProperty("text", u"escrita"_s);
    // Setting currentIndex from code does not emit activated, so the signal is invoked directly to
    // run the handler that a user's choice would run.
    QMetaObject::invokeMethod(find(screen.get(), u"llm-provider"_s), "activated", Q_ARG(int, 0));
    ASSERT_TRUE(
        waitUntil([&] { return m_viewModel->configuration().provider() == LlmProviderType::gemini; }));
    EXPECT_EQ(property(screen.get(), u"llm-model"_s, "text"), u"gemini-3.5-flash-lite"_s);
    EXPECT_EQ(property(screen.get(), u"llm-api-key"_s, "text"), QString());
    EXPECT_EQ(property(screen.get(), u"llm-remove-key"_s, "visible"), false);

    // The surrounding spaces check trimming: the repository must return the key without them.
    find(screen.get(), u"llm-api-key"_s)->setProperty("text", u" AIza-nueva "_s);
    QMetaObject::invokeMethod(find(screen.get(), u"llm-save"_s), "clicked");
    // Saving being false could also describe the moment before the save starts, so the presence of
    // a key is awaited as well.
    ASSERT_TRUE(waitUntil([&] { return !m_viewModel->saving() && m_viewModel->hasApiKey(); }));
    EXPECT_EQ(runTask(m_repository->loadApiKey(LlmProviderType::gemini)), u"AIza-nueva"_s);
    EXPECT_EQ(property(screen.get(), u"llm-message"_s, "visible"), true);
    EXPECT_EQ(property(screen.get(), u"llm-remove-key"_s, "visible"), true);

    screen.reset();
    EXPECT_FALSE(m_viewModel->editable()) << "closing the screen did not close the view model";
    // Checked after the screen is destroyed, so warnings raised by its teardown count too.
    EXPECT_EQ(capturedWarnings, QStringList());
}

TEST_F(LlmSettingsScreenTest, AFailedLoadOffersARetry)
{
    // The file is well-formed JSON, but the configuration entry holds the text of an array, which
    // the load is expected to refuse. QFile does not create directories, hence the mkpath before
    // opening.
    QFile file(m_scratch.filePath(u"Parlima/preferences.json"_s));
    ASSERT_TRUE(QDir().mkpath(m_scratch.filePath(u"Parlima"_s)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": 1, "values": {"llm.configuration.v1": "[]"}})");
    file.close();
    m_window.show();
    std::unique_ptr<QQuickItem> screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !m_viewModel->loading(); }));
    EXPECT_EQ(property(screen.get(), u"llm-load-failed"_s, "visible"), true);

    // With the file gone, the retry finds no stored configuration and must end with the Gemini
    // defaults.
    ASSERT_TRUE(file.remove());
    QMetaObject::invokeMethod(find(screen.get(), u"llm-retry"_s), "clicked");
    // Loading is already false after the failed first attempt, so the cleared failure flag is what
    // shows that the retry succeeded.
    ASSERT_TRUE(waitUntil([&] { return !m_viewModel->loading() && !m_viewModel->loadFailed(); }));
    EXPECT_EQ(property(screen.get(), u"llm-load-failed"_s, "visible"), false);
    EXPECT_EQ(property(screen.get(), u"llm-model"_s, "text"), u"gemini-3.5-flash-lite"_s);
    EXPECT_EQ(capturedWarnings, QStringList());
}

} // namespace
