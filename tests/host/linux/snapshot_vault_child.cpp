// SPDX-License-Identifier: GPL-3.0-or-later
// A second process for the vault tests. Modes (folder, keyring service and key name come first):
//   hold     takes the lock with one read, prints "held" or the error code, then waits until its
//            standard input closes;
//   probe    prints the outcome of one read and one write of the directory ("ok" or the code);
//   write    writes the crash test's records for i = start, start+1, ... and prints each i once its
//            write has been answered; runs until it is killed or a write fails (exit 3).
#include "channels/snapshot_vault_channel.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/host/linux/vault_test_payload.h"
#include "tests/support/run_task.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

QString outcome(const MethodChannel &channel, const QString &method, EncodableMap arguments)
{
    try {
        (void)testing::runTask(channel.invokeMethod(method, EncodableValue(std::move(arguments))));
        return u"ok"_s;
    } catch (const PlatformException &error) {
        // With the reason the store gave, as "code:reason".
        const QString *problem = error.details().getIf<QString>();
        return problem == nullptr ? error.code() : error.code() + u':' + *problem;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

void say(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        return 2;
    }
    const QString mode = arguments.at(1);
    InProcessMessenger messenger;
    SnapshotVaultHandler handler(messenger.hostSide(), arguments.at(2),
                                 KeyringEntry{arguments.at(3), arguments.at(4)});
    MethodChannel channel(messenger.appSide(), channels::vault::name.toString());
    const EncodableValue directory(QString::fromUtf16(u"local.directory.v1"));

    if (mode == u"hold"_s) {
        say(outcome(channel, u"read"_s, EncodableMap{{EncodableValue(u"id"_s), directory}}) == u"ok"_s
                ? u"held"_s
                : u"refused"_s);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &application, [&application]() {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                application.quit();
            }
        });
        return application.exec();
    }
    if (mode == u"probe"_s) {
        const QString read = outcome(channel, u"read"_s, EncodableMap{{EncodableValue(u"id"_s), directory}});
        const QString write = outcome(channel, u"write"_s,
                                      EncodableMap{{EncodableValue(u"id"_s), directory},
                                                   {EncodableValue(u"value"_s), EncodableValue(u"x"_s)}});
        say(read + u' ' + write);
        return 0;
    }
    if (mode == u"write"_s && arguments.size() == 6) {
        for (int index = arguments.at(5).toInt();; ++index) {
            EncodableMap records{{EncodableValue(testing::crashTestLibraryId()),
                                  EncodableValue(testing::crashTestPayload(index, 1))},
                                 {EncodableValue(testing::crashTestBoardsId()),
                                  EncodableValue(testing::crashTestPayload(index, 2))}};
            const QString result =
                outcome(channel, u"write"_s,
                        EncodableMap{{EncodableValue(u"id"_s), directory},
                                     {EncodableValue(u"value"_s), EncodableValue(QString::number(index))},
                                     {EncodableValue(u"records"_s), EncodableValue(std::move(records))}});
            if (result != u"ok"_s) {
                say(result);
                return 3;
            }
            say(QString::number(index));
        }
    }
    return 2;
}
