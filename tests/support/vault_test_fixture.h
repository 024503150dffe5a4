// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/encrypted_local_snapshots.h"
#include "app/data/services/preferences_store.h"
#include "channels/binary_messenger.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/keyring_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace parlima::testing {

/**
 * @brief A real vault for a test: the snapshot handler on an in-process messenger, over a scratch
 * folder, with its own keyring entry (removed afterwards), and a preferences file beside it. Skips
 * the test when no Secret Service answers.
 */
class VaultTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!parlima::testing::keyringAnswers()) {
            GTEST_SKIP() << parlima::testing::noKeyring;
        }
        m_entry = freshKeyringEntry();
        m_vault = std::make_unique<SnapshotVaultHandler>(
            m_messenger.hostSide(), m_scratch.filePath(QStringLiteral("vault")), m_entry);
        m_preferences =
            std::make_shared<PreferencesStore>(m_scratch.filePath(QStringLiteral("preferences.json")));
    }

    void TearDown() override
    {
        if (m_vault) {
            m_vault.reset();
            removeKeyringEntry(m_entry);
            removeKeyringEntry(m_entry.nextKey());
        }
    }

    std::shared_ptr<EncryptedLocalSnapshots> snapshotsOf(const QString &namespaceId, bool unavailable = false)
    {
        return EncryptedLocalSnapshots::create(m_messenger.appSide(), m_preferences, namespaceId,
                                               unavailable);
    }

    QTemporaryDir m_scratch;
    KeyringEntry m_entry;
    InProcessMessenger m_messenger;
    std::unique_ptr<SnapshotVaultHandler> m_vault;
    std::shared_ptr<PreferencesStore> m_preferences;
};

} // namespace parlima::testing
