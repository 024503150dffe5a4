// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_main.h"

#include "app/main/parlima_application.h"
#include "channels/binary_messenger.h"
#include "host/data_folder.h"
#include "host/host_log_categories.h"
#include "host/host_window.h"
#include "host/linux/desktop_display.h"
#include "host/linux/desktop_file_dialogs.h"
#include "host/linux/local_documents_handler.h"
#include "host/linux/single_instance.h"
#include "host/linux/snapshot_vault_handler.h"
#include "host/linux/speech_handler.h"
#include "host/linux/termination_signals.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** "1280x720" as a size; an invalid size for anything else. */
QSize windowSizeFrom(const QString &text)
{
    const QStringList parts = text.split(u'x');
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts.size() == 2 ? parts[0].toInt(&widthOk) : 0;
    const int height = parts.size() == 2 ? parts[1].toInt(&heightOk) : 0;
    return widthOk && heightOk && width > 0 && height > 0 ? QSize(width, height) : QSize();
}

} // namespace

int runHost(QGuiApplication &application, const QStringList &arguments)
{
    // A second start in the same session hands over to the running window before it opens anything.
    SingleInstance instance;
    if (instance.claim() == SingleInstance::Claim::handedOver) {
        return 0;
    }

    // Assets are found relative to the executable, whatever the working folder is.
    const QString dataFolder = dataFolderFor(QCoreApplication::applicationDirPath());
    qCDebug(lcHost) << "data folder:" << dataFolder;

    InProcessMessenger messenger;
    auto window = std::make_unique<HostWindow>();
    // A session can ask for another window size (screenshots at the smallest size, for example).
    const QSize requested = windowSizeFrom(qEnvironmentVariable("PARLIMA_WINDOW_SIZE"));
    if (requested.isValid()) {
        window->resize(requested.expandedTo(HostWindow::minimumContentSize));
    }
    auto vault = std::make_unique<SnapshotVaultHandler>(messenger.hostSide());
    auto speech = std::make_unique<SpeechHandler>(messenger.hostSide());
    auto documents = std::make_unique<LocalDocumentsHandler>(
        messenger.hostSide(), std::make_unique<DesktopFileDialogs>(window.get()));
    // Speech and card sound stop, and a recording ends, when the application loses activation; a
    // paused utterance stays paused, to be resumed.
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, speech.get(),
                     [handler = speech.get()](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive) {
                             handler->silence();
                         }
                     });
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, documents.get(),
                     [handler = documents.get()](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive) {
                             handler->stopCardAudio();
                             handler->stopRecording();
                         }
                     });

    // A logout or a kill during a slow start closes the window the normal way too.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, window.get(), &QWindow::close);

    // Channel handlers live exactly as long as the window's content; they are destroyed before it.
    auto running = ParlimaApplication::start(
        *window, messenger.appSide(),
        AppEnvironment{dataFolder, arguments, readDesktopDisplay(QProcessEnvironment::systemEnvironment()),
                       QStringLiteral("Linux"),
                       // No desktop's settings panel installs or chooses speech voices.
                       false});
    if (!running) {
        return 1;
    }

    QObject::connect(&instance, &SingleInstance::activationRequested, window.get(),
                     &HostWindow::bringToFront);

    window->show();
    const int code = application.exec();

    // A new start from now on waits until this process has let go of its files.
    instance.beginClosing();
    running->close();
    documents.reset();
    speech.reset();
    vault.reset();
    // Calls the handlers left unanswered are answered "not implemented" on the event loop; let the
    // application's waiting tasks see that and end before anything else goes.
    QDeadlineTimer settle(std::chrono::milliseconds(500));
    while (!settle.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
            break;
        }
    }
    window.reset();
    running.reset();
    return code == 0 ? 0 : 1;
}

} // namespace parlima
