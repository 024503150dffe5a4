// SPDX-License-Identifier: GPL-3.0-or-later
#include "llm_settings_view_model.h"

#include "app/core/localization/model_strings.h"

#include <QUrl>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** The stored configuration with its provider's key, read together. */
struct LoadedSettings
{
    LlmConfiguration configuration;
    std::optional<QString> apiKey;
};

// The configuration is read first because its provider decides which key to read. The repository
// is taken by value so that the coroutine holds it across both waits.
QCoro::Task<LoadedSettings> loadSettings(std::shared_ptr<LlmConfigurationRepository> repository)
{
    LoadedSettings loaded;
    loaded.configuration = co_await repository->load();
    loaded.apiKey = co_await repository->loadApiKey(loaded.configuration.provider());
    co_return loaded;
}

// The parameters are values, not references, because the coroutine may resume after its caller's
// variables are gone. The lambda copies them again for the barrier, which receives the write as a
// callable.
QCoro::Task<> saveAsWrite(std::shared_ptr<DataMutationBarrier> barrier,
                          std::shared_ptr<LlmConfigurationRepository> repository,
                          LlmConfiguration configuration, std::optional<QString> apiKey)
{
    auto save = [repository, configuration, apiKey]() { return repository->save(configuration, apiKey); };
    auto task = barrier->write<void>(std::move(save));
    co_await std::move(task);
}

bool holdsKey(const std::optional<QString> &key)
{
    return key && !key->trimmed().isEmpty();
}

/** An address with a scheme and a host, such as "https://api.example.com/v1/chat/completions". */
bool isApiAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // A text such as "api.example.com/v1" parses as a relative address without a scheme and is
    // refused, and "mailto:name" is refused for its missing host.
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

} // namespace

std::shared_ptr<LlmSettingsViewModel>
LlmSettingsViewModel::create(std::shared_ptr<LlmConfigurationRepository> repository,
                             std::shared_ptr<DataMutationBarrier> barrier)
{
    // The constructor is private, so std::make_shared cannot reach it. Shared ownership is a
    // precondition of the coroutines below, which call shared_from_this().
    return std::shared_ptr<LlmSettingsViewModel>(
        new LlmSettingsViewModel(std::move(repository), std::move(barrier)));
}

LlmSettingsViewModel::LlmSettingsViewModel(std::shared_ptr<LlmConfigurationRepository> repository,
                                           std::shared_ptr<DataMutationBarrier> barrier)
    : m_repository(std::move(repository))
    , m_barrier(std::move(barrier))
{
}

bool LlmSettingsViewModel::editable() const
{
    // m_open starts false and m_loading starts true, so nothing can be edited before initialize()
    // has loaded successfully.
    return !m_disposed && m_open && !m_saving && !m_loading && !m_loadFailed && !m_barrier->exclusiveActive();
}

QStringList LlmSettingsViewModel::providerNames()
{
    QStringList names;
    for (const LlmProviderType provider : allLlmProviders()) {
        names.append(llmProviderDisplayName(provider));
    }
    return names;
}

int LlmSettingsViewModel::providerIndex() const
{
    // The position follows the order of allLlmProviders(), the same order that providerNames()
    // lists and requestProvider() maps back; it is -1 for a provider not in that list.
    return int(allLlmProviders().indexOf(m_configuration.provider()));
}

QString LlmSettingsViewModel::endpointLabel() const
{
    return m_configuration.provider() == LlmProviderType::gemini ? ModelStrings().geminiBaseUrl()
                                                                 : ModelStrings().chatEndpoint();
}

QCoro::Task<> LlmSettingsViewModel::initialize()
{
    // Holds the view model until the coroutine ends, even if its last outside owner lets go during
    // the wait.
    auto self = shared_from_this();
    if (m_disposed) {
        co_return;
    }
    // With an erasure running, no load starts, and m_loadFailed keeps editable() false.
    if (m_barrier->exclusiveActive()) {
        m_loading = false;
        m_loadFailed = true;
        m_message = ModelStrings().erasureInProgress();
        Q_EMIT changed();
        co_return;
    }
    m_erasureGeneration = m_barrier->generation();
    m_open = true;
    // The latest load wins: if a first call holds token 1 and a second raises m_loadToken to 2,
    // the first finds 1 != 2 when it resumes and drops its result.
    const std::uint64_t token = ++m_loadToken;
    // A provider change still being read belongs to the state this load replaces.
    ++m_selectionToken;
    m_loading = true;
    m_loadFailed = false;
    m_message.reset();
    Q_EMIT changed();

    std::optional<LoadedSettings> loaded;
    try {
        // Queued behind the save in progress, so that the load sees what it stored.
        auto load = [repository = m_repository]() { return loadSettings(repository); };
        auto task = m_saves.run<LoadedSettings>(std::move(load));
        loaded = co_await std::move(task);
    } catch (const std::exception &) {
    }
    // The state may have changed during the wait, so everything is checked again before any member
    // is written. The generation comparison covers an erasure that has already ended, when
    // exclusiveActive() is false again.
    if (m_disposed || !m_open || token != m_loadToken || m_barrier->generation() != m_erasureGeneration ||
        m_barrier->exclusiveActive()) {
        co_return;
    }
    if (loaded) {
        m_configuration = loaded->configuration;
        // Only the presence of a key is kept in the view model, not its text.
        m_hasApiKey = holdsKey(loaded->apiKey);
        m_connectionStatus = LlmConnectionStatus::unknown;
    } else {
        m_loadFailed = true;
        m_message = ModelStrings().settingsLoadFailed();
    }
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<> LlmSettingsViewModel::selectProvider(LlmProviderType provider)
{
    auto self = shared_from_this();
    if (!editable() || provider == m_configuration.provider()) {
        co_return;
    }
    // No flag marks this read, so editable() can stay true while it waits. The token lets a later
    // selection, load, save or close outdate it.
    const std::uint64_t token = ++m_selectionToken;
    const std::int64_t generation = m_barrier->generation();
    std::optional<QString> key;
    bool failed = false;
    try {
        key = co_await m_repository->loadApiKey(provider);
    } catch (const std::exception &) {
        failed = true;
    }
    if (m_disposed || !m_open || token != m_selectionToken || m_barrier->generation() != generation ||
        m_barrier->exclusiveActive()) {
        co_return;
    }
    // Failure is looked at only after the staleness checks, so an outdated read shows no message.
    // The previous provider's configuration stays in place.
    if (failed) {
        showMessage(ModelStrings().keyLoadFailed());
        co_return;
    }
    m_configuration = LlmConfiguration::forProvider(provider);
    m_hasApiKey = holdsKey(key);
    m_message.reset();
    m_connectionStatus = LlmConnectionStatus::unknown;
    Q_EMIT changed();
    // Emitted last, when the getters already return the new provider's values that the screen
    // refills its fields from.
    Q_EMIT providerSelected();
}

void LlmSettingsViewModel::setModel(const QString &text)
{
    if (editable()) {
        edit(m_configuration.copyWith({.model = text}));
    }
}

void LlmSettingsViewModel::setEndpoint(const QString &text)
{
    if (editable()) {
        edit(m_configuration.copyWith({.endpoint = text}));
    }
}

void LlmSettingsViewModel::setTermsAccepted(bool accepted)
{
    if (editable()) {
        edit(m_configuration.copyWith({.termsAccepted = accepted}));
    }
}

void LlmSettingsViewModel::edit(const LlmConfiguration &next)
{
    // An unchanged value is skipped only when no message is showing; otherwise the edit still goes
    // through to clear the message.
    if (next == m_configuration && !m_message) {
        return;
    }
    m_configuration = next;
    m_message.reset();
    m_connectionStatus = LlmConnectionStatus::unknown;
    Q_EMIT changed();
}

void LlmSettingsViewModel::setEditLock(std::shared_ptr<const EditLock> lock)
{
    m_editLock = std::move(lock);
    if (m_editLock) {
        // editingLocked is notified by changed(), so the lock's own signal is passed on to refresh
        // it.
        connect(m_editLock.get(), &EditLock::changed, this, &LlmSettingsViewModel::changed);
    }
}

void LlmSettingsViewModel::showMessage(QString text)
{
    m_message = std::move(text);
    Q_EMIT changed();
}

QCoro::Task<bool> LlmSettingsViewModel::save(QString apiKeyText)
{
    auto self = shared_from_this();
    if (!editable()) {
        co_return false;
    }
    if (m_editLock && m_editLock->locked()) {
        showMessage(EditLock::lockedMessage());
        co_return false;
    }
    // The trimmed texts are checked and stored, while m_configuration keeps what was typed until
    // persist() succeeds.
    const QString model = m_configuration.model().trimmed();
    if (model.isEmpty()) {
        showMessage(ModelStrings().writeModelId());
        co_return false;
    }
    const QString endpoint = m_configuration.endpoint().trimmed();
    if (!isApiAddress(endpoint)) {
        showMessage(ModelStrings().writeValidUrl());
        co_return false;
    }
    const LlmConfiguration configuration =
        m_configuration.copyWith({.model = model, .endpoint = endpoint, .enabled = false});
    const QString key = apiKeyText.trimmed();
    // A blank key field keeps the stored key.
    const std::optional<QString> apiKey = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    const QString success = ModelStrings().savedForLater();
    co_return co_await persist(configuration, apiKey, success);
}

QCoro::Task<bool> LlmSettingsViewModel::removeApiKey()
{
    auto self = shared_from_this();
    if (!editable()) {
        co_return false;
    }
    if (m_editLock && m_editLock->locked()) {
        showMessage(EditLock::lockedMessage());
        co_return false;
    }
    // Built from the configuration being edited, so unsaved edits are stored together with the
    // key's removal.
    const LlmConfiguration configuration = m_configuration.copyWith({.enabled = false});
    const QString success = ModelStrings().keyDeleted();
    // An empty key deletes the provider's key.
    co_return co_await persist(configuration, QString(), success);
}

// Shared end of save() and removeApiKey(), which check editable() and the lock first. The key has
// three cases: no value keeps the stored key, an empty one deletes it and any other text replaces
// it.
QCoro::Task<bool> LlmSettingsViewModel::persist(LlmConfiguration configuration, std::optional<QString> apiKey,
                                                QString successMessage)
{
    auto self = shared_from_this();
    // Set before the first wait, so editable() refuses edits and a second save while this one
    // runs.
    m_saving = true;
    m_message.reset();
    // A provider change still being read would replace what is being stored.
    ++m_selectionToken;
    Q_EMIT changed();
    const std::uint64_t epoch = m_openEpoch;

    bool stored = false;
    try {
        // The write goes through m_saves, where initialize() also queues its load, and inside that
        // through the barrier. It captures copies rather than this, so it does not depend on the
        // view model's members.
        auto write = [barrier = m_barrier, repository = m_repository, configuration, apiKey]() {
            return saveAsWrite(barrier, repository, configuration, apiKey);
        };
        auto task = m_saves.run<void>(std::move(write));
        co_await std::move(task);
        stored = true;
    } catch (const std::exception &) {
    }
    // After a close the stored result is still returned, but the members are left alone:
    // endOpenState() has already cleared m_saving, and a reopened screen may have a save of its
    // own.
    if (m_disposed || epoch != m_openEpoch) {
        co_return stored;
    }
    if (stored) {
        m_configuration = configuration;
        // Without a new key, m_hasApiKey keeps its value, since the stored key was not touched.
        if (apiKey) {
            m_hasApiKey = !apiKey->trimmed().isEmpty();
        }
        m_connectionStatus = LlmConnectionStatus::unknown;
        m_message = successMessage;
    } else {
        m_message = ModelStrings().saveFailed();
    }
    m_saving = false;
    Q_EMIT changed();
    co_return stored;
}

// Raising the three counters outdates every load, provider change and save still waiting. m_saving
// is cleared here because an outdated persist() returns before clearing it. Callers emit changed()
// themselves, after their own changes.
void LlmSettingsViewModel::endOpenState()
{
    m_open = false;
    ++m_loadToken;
    ++m_selectionToken;
    ++m_openEpoch;
    m_saving = false;
    m_connectionStatus = LlmConnectionStatus::unknown;
}

void LlmSettingsViewModel::close()
{
    endOpenState();
    Q_EMIT changed();
}

void LlmSettingsViewModel::invalidatePrivateData()
{
    endOpenState();
    m_configuration = LlmConfiguration();
    m_hasApiKey = false;
    // A load outdated by endOpenState() returns without clearing this flag, so it is cleared here.
    // Editing still needs a new initialize(), as m_open is now false.
    m_loading = false;
    m_loadFailed = false;
    m_message.reset();
    Q_EMIT changed();
}

void LlmSettingsViewModel::dispose()
{
    endOpenState();
    // Nothing sets this back, so a later initialize() returns at once and editable() stays false.
    m_disposed = true;
    Q_EMIT changed();
}

void LlmSettingsViewModel::requestInitialize()
{
    QCoro::connect(initialize(), this, [] {});
}

void LlmSettingsViewModel::requestProvider(int index)
{
    // An index outside the list, such as -1 for no selection, is ignored.
    if (index >= 0 && index < allLlmProviders().size()) {
        QCoro::connect(selectProvider(allLlmProviders().at(index)), this, [] {});
    }
}

void LlmSettingsViewModel::requestSave(const QString &apiKeyText)
{
    // The returned bool is dropped; the screen learns the outcome from the message and changed().
    QCoro::connect(save(apiKeyText), this, [](bool) {});
}

void LlmSettingsViewModel::requestRemoveApiKey()
{
    QCoro::connect(removeApiKey(), this, [](bool) {});
}

} // namespace parlima
