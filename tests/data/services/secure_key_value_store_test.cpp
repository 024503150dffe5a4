// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/secure_key_value_store.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/run_task.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Takes one secret through the absent, written, overwritten and removed states in the system
// keyring, reading it back after each step, and skips when the keyring does not answer.
TEST(SecureKeyValueStore, WritesReadsAndRemovesSecretsInTheKeyring)
{
    const SecureKeyValueStore store(u"Parlima tests"_s);
    // A fresh UUID keeps the key apart from entries left by other runs, so the first read can
    // expect nothing.
    const QString key = u"llm.apiKey.test-"_s + QUuid::createUuid().toString(QUuid::Id128);
    if (!parlima::testing::keyringAnswers()) {
        GTEST_SKIP() << parlima::testing::noKeyring;
    }
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);
    runTask(store.write(key, u"sk-clave ñ 🙂"_s));
    EXPECT_EQ(runTask(store.read(key)), u"sk-clave ñ 🙂"_s);
    runTask(store.write(key, u"otra"_s));
    EXPECT_EQ(runTask(store.read(key)), u"otra"_s);
    runTask(store.remove(key));
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);
    // Removing a key that is already gone must be harmless.
    EXPECT_NO_THROW(runTask(store.remove(key)));
}

} // namespace
