// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-bench-startup: how long Parlima takes to show its board, and how much memory it takes.
// Each run starts the built parlima as a new process and times it from the start to the first drawn
// frame that shows the board with every card (parlima says so on standard error when
// PARLIMA_ANNOUNCE_BOARD is set); it then reads the resident memory at that moment and, after the
// background work of the start (pictures, catalogue) has had time to finish, the peak resident memory
// of the whole run. For comparison, this program starts itself in exactly the same way as a bare Qt
// Quick window with one rectangle, and as a bare Qt Quick Controls window in the Material style (what
// the toolkit alone costs), and times their first frames. Runs under whatever display and session
// the environment gives (for example under xvfb-run; bench/startup-with-keyring.sh adds a private
// D-Bus session with an unlocked keyring, so the profile store's real path runs). Pairs of runs
// alternate, so a drifting machine load touches all of them alike. The last line printed is one JSON
// object with the minimum, median and maximum of each figure.
//   parlima-bench-startup [--runs N] [--settle-ms MILLISECONDS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int defaultRuns = 7;
constexpr int defaultSettleMilliseconds = 3000;
constexpr int timeoutMilliseconds = 60000;
const QByteArray bareWindowArgument = "--bare-window";
const QByteArray bareControlsArgument = "--bare-controls";

/** Minimum, median and maximum of @p values; all zero when there are none. */
nlohmann::ordered_json spread(std::vector<double> values)
{
    if (values.empty()) {
        return {{"min", 0.0}, {"median", 0.0}, {"max", 0.0}};
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {{"min", values.front()}, {"median", median}, {"max", values.back()}};
}

double medianOf(const std::vector<double> &values)
{
    return spread(values)["median"].get<double>();
}

/** A memory figure (@p field, "VmRSS:" or "VmHWM:") of process @p pid in mebibytes, from /proc. */
std::optional<double> memoryMebibytes(qint64 pid, const QByteArray &field)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 2) {
                return fields[1].toDouble() / 1024.0;
            }
        }
    }
    return std::nullopt;
}

/**
 * The time the main thread of process @p pid has run on a processor, in milliseconds, from /proc: it
 * hardly moves with the machine's load, unlike the time until the board shows.
 */
std::optional<double> mainThreadCpuMilliseconds(qint64 pid)
{
    QFile schedstat(u"/proc/%1/task/%1/schedstat"_s.arg(pid));
    if (!schedstat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = schedstat.readAll().simplified().split(' ');
    bool ok = false;
    const double nanoseconds = fields.isEmpty() ? 0.0 : fields[0].toDouble(&ok);
    return ok ? std::optional<double>(nanoseconds / 1e6) : std::nullopt;
}

struct Run
{
    double milliseconds = 0;
    std::optional<double> mainThreadCpuMilliseconds;
    std::optional<double> residentMebibytes;
    std::optional<double> peakMebibytes;
};

/**
 * Starts @p program and waits for @p line on its standard error; then reads its memory, lets it run
 * for @p settleMilliseconds more, reads its peak memory and ends it. None when it did not say so in
 * time.
 */
std::optional<Run> timeUntilLine(const QString &program, const QStringList &arguments,
                                 const QProcessEnvironment &environment, const QByteArray &line,
                                 int settleMilliseconds)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray seen;
    std::optional<Run> run;
    while (!run && clock.elapsed() < timeoutMilliseconds && process.state() != QProcess::NotRunning) {
        if (!process.waitForReadyRead(100) && process.bytesAvailable() == 0) {
            process.setReadChannel(QProcess::StandardError);
            if (process.bytesAvailable() == 0) {
                continue;
            }
        }
        process.setReadChannel(QProcess::StandardError);
        seen += process.readAll();
        process.setReadChannel(QProcess::StandardOutput);
        process.readAll();
        if (seen.contains(line)) {
            const double elapsed = double(clock.nsecsElapsed()) / 1e6;
            run = Run{elapsed, mainThreadCpuMilliseconds(process.processId()),
                      memoryMebibytes(process.processId(), "VmRSS:"), std::nullopt};
        }
    }
    if (run && process.state() == QProcess::Running) {
        // What the process prints meanwhile is read and dropped, so it never blocks on a full pipe.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < settleMilliseconds && process.state() == QProcess::Running) {
            process.waitForReadyRead(50);
            process.setReadChannel(QProcess::StandardError);
            process.readAll();
            process.setReadChannel(QProcess::StandardOutput);
            process.readAll();
        }
        run->peakMebibytes = memoryMebibytes(process.processId(), "VmHWM:");
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    if (!run) {
        std::fprintf(stderr, "%s did not report its first frame; it wrote:\n%s\n", qPrintable(program),
                     seen.constData());
    }
    return run;
}

/**
 * The comparisons: one rectangle in a Qt Quick window, or (@p controls) one Material button on it,
 * which report their first drawn frame.
 */
int runBareWindow(int argc, char **argv, bool controls)
{
    QGuiApplication application(argc, argv);
    if (controls) {
        QQuickStyle::setStyle(u"Material"_s);
    }
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(Qt::white);
    QQmlComponent component(view.engine());
    const QByteArray source = controls
                                  ? QByteArray("import QtQuick\nimport QtQuick.Controls\n"
                                               "Rectangle { color: \"#F0F4F5\"\n"
                                               "  Button { anchors.centerIn: parent; text: \"Hablar\" } }\n")
                                  : QByteArray("import QtQuick\nRectangle { color: \"#F0F4F5\" }\n");
    component.setData(source, QUrl(u"qrc:/bare.qml"_s));
    QObject *rectangle = component.create();
    if (rectangle == nullptr) {
        return 1;
    }
    view.setContent(component.url(), &component, rectangle);
    view.resize(1280, 720);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [] {
            std::fputs("bare: frame shown\n", stderr);
            std::fflush(stderr);
        },
        Qt::SingleShotConnection);
    view.show();
    return application.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 &&
        (QByteArray(argv[1]) == bareWindowArgument || QByteArray(argv[1]) == bareControlsArgument)) {
        return runBareWindow(argc, argv, QByteArray(argv[1]) == bareControlsArgument);
    }
    QCoreApplication application(argc, argv);
    int runs = defaultRuns;
    int settleMilliseconds = defaultSettleMilliseconds;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const int value = arguments[i + 1].toInt(&ok);
        if (arguments[i] == u"--runs"_s && ok && value > 0) {
            runs = value;
        } else if (arguments[i] == u"--settle-ms"_s && ok && value >= 0) {
            settleMilliseconds = value;
        } else {
            std::fprintf(stderr, "usage: parlima-bench-startup [--runs N] [--settle-ms MILLISECONDS]\n");
            return 2;
        }
    }
    const QString parlima = QDir(QCoreApplication::applicationDirPath()).filePath(u"parlima"_s);
    if (!QFile::exists(parlima)) {
        std::fprintf(stderr, "build parlima first: %s\n", qPrintable(parlima));
        return 1;
    }
    // Parlima keeps its profiles in a data folder of its own for these runs.
    QTemporaryDir data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, data.path());
    environment.insert(u"PARLIMA_ANNOUNCE_BOARD"_s, u"1"_s);
    const QString self = QCoreApplication::applicationFilePath();
    const auto startParlima = [&] {
        return timeUntilLine(parlima, {}, environment, "parlima: board shown", settleMilliseconds);
    };
    const auto startBare = [&](const QByteArray &argument) {
        return timeUntilLine(self, {QString::fromLatin1(argument)}, environment, "bare: frame shown",
                             settleMilliseconds);
    };

    std::vector<double> parlimaTimes;
    std::vector<double> parlimaCpu;
    std::vector<double> bareCpu;
    std::vector<double> bareTimes;
    std::vector<double> controlsTimes;
    std::vector<double> ratios;
    std::vector<double> resident;
    std::vector<double> peak;
    std::vector<double> barePeak;
    std::vector<double> controlsPeak;
    // One run of each first, not counted: it brings the libraries and data into the file cache (and,
    // with a keyring, creates the profile store the later runs open).
    (void)startParlima();
    (void)startBare(bareWindowArgument);
    (void)startBare(bareControlsArgument);
    for (int run = 0; run < runs; ++run) {
        const auto bare = startBare(bareWindowArgument);
        const auto controls = startBare(bareControlsArgument);
        const auto shown = startParlima();
        if (!bare || !controls || !shown) {
            return 1;
        }
        bareTimes.push_back(bare->milliseconds);
        controlsTimes.push_back(controls->milliseconds);
        parlimaTimes.push_back(shown->milliseconds);
        parlimaCpu.push_back(shown->mainThreadCpuMilliseconds.value_or(0.0));
        bareCpu.push_back(bare->mainThreadCpuMilliseconds.value_or(0.0));
        ratios.push_back(shown->milliseconds / bare->milliseconds);
        resident.push_back(shown->residentMebibytes.value_or(0.0));
        peak.push_back(shown->peakMebibytes.value_or(0.0));
        barePeak.push_back(bare->peakMebibytes.value_or(0.0));
        controlsPeak.push_back(controls->peakMebibytes.value_or(0.0));
        std::printf(
            "run %d: parlima %.1f ms (main thread %.1f ms on a processor; %.1f MiB when shown, peak "
            "%.1f MiB), bare window %.1f ms (peak %.1f MiB), bare Material window %.1f ms (peak %.1f MiB)\n",
            run + 1, shown->milliseconds, parlimaCpu.back(), resident.back(), peak.back(), bare->milliseconds,
            barePeak.back(), controls->milliseconds, controlsPeak.back());
        std::fflush(stdout);
    }
    const nlohmann::ordered_json figures{
        {"runs", runs},
        {"parlima_board_shown_ms", spread(parlimaTimes)},
        {"bare_window_frame_ms", spread(bareTimes)},
        {"bare_material_window_frame_ms", spread(controlsTimes)},
        {"startup_ratio_to_bare_window", spread(ratios)},
        {"startup_ratio_target", 1.5},
        {"parlima_main_thread_cpu_ms_until_shown", spread(parlimaCpu)},
        {"bare_window_main_thread_cpu_ms_until_shown", spread(bareCpu)},
        {"parlima_rss_mib_when_shown", spread(resident)},
        {"parlima_peak_rss_mib", spread(peak)},
        {"bare_window_peak_rss_mib", spread(barePeak)},
        {"bare_material_window_peak_rss_mib", spread(controlsPeak)},
        {"parlima_rss_mib_target", 150},
        {"parlima_board_shown_ms_median", medianOf(parlimaTimes)},
        {"parlima_peak_rss_mib_median", medianOf(peak)},
    };
    std::printf("%s\n", figures.dump().c_str());
    return 0;
}
