// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/serial_queue.h"
#include "app/domain/models/llm_configuration.h"
#include "app/domain/repositories/llm_configuration_repository.h"
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "app/ui/features/communication/view_models/edit_lock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The state of the language-model settings screen: the configuration being edited, whether
 * the current provider has a stored key, loading and saving, and the message to show.
 *
 * Remote models are paused: the configuration is stored for later and never switched on, and nothing
 * is sent anywhere. One exists per profile session and shares its data mutation barrier; saves are
 * writes of that barrier, and a running erasure blocks loading and editing. Results of a load or of a
 * provider change are dropped when the screen closed, the provider changed again or an erasure came
 * in between. Every change of state is followed by one changed() signal.
 */
class LlmSettingsViewModel : public QObject, public std::enable_shared_from_this<LlmSettingsViewModel>
{
    Q_OBJECT
    Q_PROPERTY(QStringList providerNames READ providerNames CONSTANT FINAL)
    Q_PROPERTY(int providerIndex READ providerIndex NOTIFY changed FINAL)
    Q_PROPERTY(QString model READ model NOTIFY changed FINAL)
    Q_PROPERTY(QString endpoint READ endpoint NOTIFY changed FINAL)
    Q_PROPERTY(bool termsAccepted READ termsAccepted NOTIFY changed FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed FINAL)
    Q_PROPERTY(QString endpointLabel READ endpointLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString apiKeyLabel READ apiKeyLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString providerNotice READ providerNotice NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
    /** Saving and removing a key are refused: editing is locked. */
    Q_PROPERTY(bool editingLocked READ editingLocked NOTIFY changed FINAL)
    Q_PROPERTY(bool hasApiKey READ hasApiKey NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ messageText NOTIFY changed FINAL)
    Q_PROPERTY(LlmConnectionStatus connectionStatus READ connectionStatus NOTIFY changed FINAL)

public:
    /** @brief Whether the provider answers; no connection test exists, so it is always unknown. */
    enum class LlmConnectionStatus {
        unknown, /**< Never tested. */
    };
    Q_ENUM(LlmConnectionStatus)

    [[nodiscard]] static std::shared_ptr<LlmSettingsViewModel>
    create(std::shared_ptr<LlmConfigurationRepository> repository,
           std::shared_ptr<DataMutationBarrier> barrier);

    [[nodiscard]] const LlmConfiguration &configuration() const { return m_configuration; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool hasApiKey() const { return m_hasApiKey; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] LlmConnectionStatus connectionStatus() const { return m_connectionStatus; }
    /** Whether the setters, save and removeApiKey act now. */
    [[nodiscard]] bool editable() const;

    [[nodiscard]] static QStringList providerNames();
    [[nodiscard]] int providerIndex() const;
    [[nodiscard]] QString model() const { return m_configuration.model(); }
    [[nodiscard]] QString endpoint() const { return m_configuration.endpoint(); }
    [[nodiscard]] bool termsAccepted() const { return m_configuration.termsAccepted(); }
    [[nodiscard]] bool enabled() const { return m_configuration.enabled(); }
    [[nodiscard]] QString endpointLabel() const;
    [[nodiscard]] QString apiKeyLabel() const { return llmProviderApiKeyLabel(m_configuration.provider()); }
    [[nodiscard]] QString providerNotice() const { return llmProviderNotice(m_configuration.provider()); }
    [[nodiscard]] QString messageText() const { return m_message.value_or(QString()); }

    /** Opens the screen's state and loads the stored configuration and the provider's key. */
    [[nodiscard]] QCoro::Task<> initialize();
    /** Starts a fresh configuration of @p provider (its defaults, terms not accepted) and reads its key. */
    [[nodiscard]] QCoro::Task<> selectProvider(LlmProviderType provider);
    Q_INVOKABLE void setModel(const QString &text);
    Q_INVOKABLE void setEndpoint(const QString &text);
    Q_INVOKABLE void setTermsAccepted(bool accepted);
    /**
     * Stores the configuration (off) for later, and @p apiKeyText as the provider's key unless it is
     * blank (a blank text keeps the stored key). Returns whether it stored.
     */
    [[nodiscard]] QCoro::Task<bool> save(QString apiKeyText);
    /** Stores the configuration (off) and deletes the current provider's key. */
    [[nodiscard]] QCoro::Task<bool> removeApiKey();
    /** The screen closed: pending loads and provider changes are ignored from now on. */
    Q_INVOKABLE void close();
    /** Private data was erased: back to the initial configuration, without a key. */
    void invalidatePrivateData();
    void dispose();

    /** Entry points for the screen: each starts the operation of the same name. */
    Q_INVOKABLE void requestInitialize();
    Q_INVOKABLE void requestProvider(int index);
    Q_INVOKABLE void requestSave(const QString &apiKeyText);
    Q_INVOKABLE void requestRemoveApiKey();

Q_SIGNALS:
    void changed();
    /** A provider change was applied: the screen refills its fields and empties the key field. */
    void providerSelected();

public:
    /** Saving and removing a key are refused while @p lock is locked. */
    void setEditLock(std::shared_ptr<const EditLock> lock);
    [[nodiscard]] bool editingLocked() const { return m_editLock && m_editLock->locked(); }

private:
    LlmSettingsViewModel(std::shared_ptr<LlmConfigurationRepository> repository,
                         std::shared_ptr<DataMutationBarrier> barrier);

    [[nodiscard]] QCoro::Task<bool> persist(LlmConfiguration configuration, std::optional<QString> apiKey,
                                            QString successMessage);
    void edit(const LlmConfiguration &next);
    void showMessage(QString text);
    void endOpenState();

    const std::shared_ptr<LlmConfigurationRepository> m_repository;
    const std::shared_ptr<DataMutationBarrier> m_barrier;
    std::shared_ptr<const EditLock> m_editLock;
    /** The save in progress; a load waits behind it. */
    SerialQueue m_saves;

    LlmConfiguration m_configuration;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_saving = false;
    bool m_hasApiKey = false;
    std::optional<QString> m_message;
    LlmConnectionStatus m_connectionStatus = LlmConnectionStatus::unknown;

    bool m_open = false;
    bool m_disposed = false;
    std::int64_t m_erasureGeneration = 0;
    std::uint64_t m_loadToken = 0;
    std::uint64_t m_selectionToken = 0;
    /** Changes at every close, so that a save that outlived its screen leaves the state alone. */
    std::uint64_t m_openEpoch = 0;
};

} // namespace parlima
