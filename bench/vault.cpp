// SPDX-License-Identifier: GPL-3.0-or-later
// Times the snapshot vault through its channel, with the real keyring and files: one write of a
// 2 MiB record (or --record-bytes N, up to the 5 MiB a record holds) into a store that already holds
// 10 MiB of other records, and one read of that record.
// Run it in a session whose Secret Service keyring is unlocked. Prints each figure, then one JSON
// object with the medians on the last line.
#include "channels/snapshot_vault_channel.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/run_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <qt6keychain/keychain.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

using Clock = std::chrono::steady_clock;

// Builds both ends of the vault's channel in one process, then runs a fixed series of timed write
// and read calls against a temporary store. Requests go from the channel through the messenger to
// the handler, and each reply comes back over the event loop. Every run reuses one record id,
// checks the text it reads back, and adds a sample to two vectors that the report reduces to
// medians. The keyring entry lives outside the temporary directory, so it is removed separately at
// the end.
constexpr int runs = 21;
// Also the size of each filler record, so changing it changes the amount already stored as well as
// the default record.
constexpr qsizetype defaultRecordBytes = 2 * 1024 * 1024;

EncodableValue writeCall(const QString &id, const QString &value)
{
    return EncodableValue(EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)},
                                       {EncodableValue(u"value"_s), EncodableValue(value)}});
}

// Sorts its own copy, so the caller's samples keep their order. With 21 samples the index is 21 /
// 2 = 10, the eleventh smallest. The vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Deletion is asynchronous, so a local event loop runs until the job reports that it has finished.
// The job's result is not examined.
void removeKey(const KeyringEntry &entry)
{
    QKeychain::DeletePasswordJob job(entry.service);
    job.setKey(entry.key);
    // The job lives on the stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qsizetype recordBytes = defaultRecordBytes;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == u"--record-bytes"_s) {
        // Text that is not a number converts to 0, which the range check below rejects.
        recordBytes = arguments.at(2).toLongLong();
    }
    if (recordBytes < 1 || recordBytes > 5'242'880 || (arguments.size() != 1 && arguments.size() != 3)) {
        std::fprintf(stderr, "usage: parlima-bench-vault [--record-bytes N (1 to 5242880)]\n");
        return 2;
    }
    QTemporaryDir scratch;
    // A fresh UUID gives each process its own keyring entry, so removing it at the end cannot
    // touch another run's key.
    const KeyringEntry entry{u"Parlima bench"_s, u"vault-"_s + QUuid::createUuid().toString(QUuid::Id128)};
    // Declared before the handler and the channel, which use its two sides, so it is destroyed
    // after them.
    InProcessMessenger messenger;
    auto handler =
        std::make_unique<SnapshotVaultHandler>(messenger.hostSide(), scratch.filePath(u"vault"_s), entry);
    MethodChannel channel(messenger.appSide(), channels::vault::name.toString());
    const auto call = [&channel](const char *method, EncodableValue arguments) {
        return testing::runTask(channel.invokeMethod(QString::fromLatin1(method), std::move(arguments)));
    };

    int status = 0;
    try {
        // 10 MiB already stored: five records of 2 MiB in another profile.
        const QString other = u"0123456789abcdef0123456789abcdef"_s;
        const QStringList names{u"profile.snapshot.v2"_s, u"vocabulary.personal.v1"_s,
                                u"prediction.transitionCounts.v1"_s, u"library.v1"_s, u"boards.v1"_s};
        for (const QString &name : names) {
            // Five records of 2,097,152 ASCII characters make 10,485,760, the 10 MiB.
            call("write",
                 writeCall(u"local."_s + other + u".v1."_s + name, QString(defaultRecordBytes, u'o')));
        }
        const QString id = u"local.primary.v1.library.v1"_s;
        std::vector<double> writes;
        std::vector<double> reads;
        for (int run = 0; run < runs; ++run) {
            // The letter moves from 'a' in run 0 to 'u' in run 20, so text left from the previous
            // run would fail the comparison. Being ASCII, each character is one byte in UTF-8.
            const QString value(recordBytes, QChar(u'a' + run % 26));
            const auto started = Clock::now();
            call("write", writeCall(id, value));
            // Ends the write interval and starts the read interval; the comparison falls outside
            // both.
            const auto written = Clock::now();
            const EncodableValue back =
                call("read", EncodableValue(EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)}}));
            const auto read = Clock::now();
            // Compares the kind as well as the content, so a null reply also counts as a
            // difference.
            if (back != EncodableValue(value)) {
                std::fprintf(stderr, "the record read back differs\n");
                status = 1;
                break;
            }
            writes.push_back(std::chrono::duration<double, std::milli>(written - started).count());
            reads.push_back(std::chrono::duration<double, std::milli>(read - written).count());
        }
        // Status 0 means that every run added its samples, so the medians and extremes below never
        // see an empty vector.
        if (status == 0) {
            const qint64 storeBytes = QFileInfo(scratch.filePath(u"vault/profiles-v1.dpapi"_s)).size();
            std::printf("runs: %d, record: %lld bytes, store file: %lld bytes\n", runs, qint64(recordBytes),
                        storeBytes);
            std::printf("write: median %.2f ms, min %.2f ms, max %.2f ms\n", median(writes),
                        *std::min_element(writes.begin(), writes.end()),
                        *std::max_element(writes.begin(), writes.end()));
            std::printf("read: median %.2f ms, min %.2f ms, max %.2f ms\n", median(reads),
                        *std::min_element(reads.begin(), reads.end()),
                        *std::max_element(reads.begin(), reads.end()));
            // The ordered variant prints the keys in the order written here.
            const nlohmann::ordered_json summary{{"benchmark", "vault"},
                                                 {"runs", runs},
                                                 {"record_bytes", recordBytes},
                                                 {"store_file_bytes", storeBytes},
                                                 {"write_median_ms", median(writes)},
                                                 {"read_median_ms", median(reads)}};
            std::printf("%s\n", summary.dump().c_str());
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "the vault failed: %s (is a Secret Service keyring unlocked in this session?)\n",
                     error.what());
        status = 1;
    }
    // The handler goes first, so it no longer exists when its key is deleted. Both steps also run
    // after a mismatch or a caught exception.
    handler.reset();
    removeKey(entry);
    return status;
}
