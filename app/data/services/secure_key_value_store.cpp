// SPDX-License-Identifier: GPL-3.0-or-later
#include "secure_key_value_store.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"

#include <qt6keychain/keychain.h>

#include <coroutine>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** Deletes a job from the event loop: it may still be inside its own finished signal. */
struct DeleteLater
{
    // Deletion waits until control is back in the event loop. Deleting at once would destroy the
    // sender while its finished signal is still being delivered, because that signal is what
    // resumes the coroutine owning the job.
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Builds a job that the caller owns: leaving the coroutine, normally or by an exception, hands it
// to DeleteLater.
template <typename Job>
std::unique_ptr<Job, DeleteLater> newJob(const QString &service, const QString &key)
{
    std::unique_ptr<Job, DeleteLater> job(new Job(service));
    // QtKeychain jobs delete themselves after finishing unless told otherwise. That would leave
    // the unique_ptr dangling and make the later error() calls read a dead object.
    job->setAutoDelete(false);
    // Without a keyring the job must end in an error rather than fall back to unencrypted storage.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

/** Resumes its awaiter when a job has finished, also when it finished before the await. */
class JobFinished
{
public:
    explicit JobFinished(QKeychain::Job &job)
        : m_state(std::make_shared<State>())
    {
        // The slot holds its own reference to the state, so a late signal still finds it when the
        // awaiter is gone.
        QObject::connect(&job, &QKeychain::Job::finished, &job, [state = m_state]() {
            state->done = true;
            if (state->waiter) {
                // The handle is cleared before resuming: the coroutine may run to its end inside
                // this call, and a second signal must not resume it again.
                std::exchange(state->waiter, nullptr).resume();
            }
        });
    }

    bool await_ready() const noexcept { return m_state->done; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { m_state->waiter = waiter; }
    void await_resume() const noexcept {}

private:
    struct State
    {
        bool done = false;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> m_state;
};

QCoro::Task<> run(QKeychain::Job &job)
{
    // Connect before starting, or a job that finishes inside start() would leave the coroutine
    // waiting for good.
    JobFinished finished(job);
    job.start();
    co_await finished;
}

[[noreturn]] void fail()
{
    throw StateError(StorageStrings().secureStorageUnreachable());
}

} // namespace

SecureKeyValueStore::SecureKeyValueStore(QString service)
    : m_service(std::move(service))
{
}

// The key is taken by value because the coroutine frame must own it across the suspension.
QCoro::Task<std::optional<QString>> SecureKeyValueStore::read(QString key) const
{
    auto job = newJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(*job);
    // A missing entry is an answer, not a failure, which keeps it distinct from a stored empty
    // text.
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        fail();
    }
    co_return job->textData();
}

QCoro::Task<> SecureKeyValueStore::write(QString key, QString value) const
{
    auto job = newJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError) {
        fail();
    }
}

QCoro::Task<> SecureKeyValueStore::remove(QString key) const
{
    auto job = newJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(*job);
    // An absent entry already is the wanted end state, so removing twice succeeds both times.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        fail();
    }
}

} // namespace parlima
