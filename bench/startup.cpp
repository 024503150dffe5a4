// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-bench-startup: how long Parlima takes to show its board. Each run starts the built parlima
// as a new process and times it from the start to the first drawn frame that shows the board with
// every card (parlima says so on standard error when PARLIMA_ANNOUNCE_BOARD is set), and then reads
// its resident memory. For comparison, this program starts itself as a bare Qt Quick window with one
// rectangle in exactly the same way and times its first frame. Runs under whatever display the
// environment gives (for example under xvfb-run). The last line printed is one JSON object with the
// medians.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int runs = 7;
constexpr int timeoutMilliseconds = 60000;
const QByteArray bareWindowArgument = "--bare-window";

std::optional<double> median(std::vector<double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/** The resident memory of process @p pid in mebibytes, from /proc. */
std::optional<double> residentMebibytes(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 2) {
                return fields[1].toDouble() / 1024.0;
            }
        }
    }
    return std::nullopt;
}

struct Run
{
    double milliseconds = 0;
    std::optional<double> residentMebibytes;
};

/**
 * Starts @p program and waits for @p line on its standard error; then reads its memory and ends it.
 * None when it did not say so in time.
 */
std::optional<Run> timeUntilLine(const QString &program, const QStringList &arguments,
                                 const QProcessEnvironment &environment, const QByteArray &line)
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
            run = Run{double(clock.nsecsElapsed()) / 1e6, residentMebibytes(process.processId())};
        }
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

/** The comparison: one rectangle in a Qt Quick window, which reports its first drawn frame. */
int runBareWindow(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(Qt::white);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: \"#F0F4F5\" }\n", QUrl(u"qrc:/bare.qml"_s));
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
    if (argc > 1 && QByteArray(argv[1]) == bareWindowArgument) {
        return runBareWindow(argc, argv);
    }
    QCoreApplication application(argc, argv);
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

    std::vector<double> parlimaTimes;
    std::vector<double> bareTimes;
    std::vector<double> resident;
    // One run of each first, not counted: it brings the libraries and data into the file cache.
    (void)timeUntilLine(parlima, {}, environment, "parlima: board shown");
    (void)timeUntilLine(QCoreApplication::applicationFilePath(), {QString::fromLatin1(bareWindowArgument)},
                        environment, "bare: frame shown");
    for (int run = 0; run < runs; ++run) {
        const auto bare =
            timeUntilLine(QCoreApplication::applicationFilePath(), {QString::fromLatin1(bareWindowArgument)},
                          environment, "bare: frame shown");
        const auto shown = timeUntilLine(parlima, {}, environment, "parlima: board shown");
        if (!bare || !shown) {
            return 1;
        }
        bareTimes.push_back(bare->milliseconds);
        parlimaTimes.push_back(shown->milliseconds);
        if (shown->residentMebibytes) {
            resident.push_back(*shown->residentMebibytes);
        }
        std::printf("run %d: parlima %.1f ms (%.1f MiB), bare window %.1f ms\n", run + 1, shown->milliseconds,
                    shown->residentMebibytes.value_or(0.0), bare->milliseconds);
    }
    const double parlimaMedian = *median(parlimaTimes);
    const double bareMedian = *median(bareTimes);
    const nlohmann::ordered_json figures{
        {"runs", runs},
        {"parlima_board_shown_ms_median", parlimaMedian},
        {"bare_window_frame_ms_median", bareMedian},
        {"startup_ratio_to_bare_window", parlimaMedian / bareMedian},
        {"startup_ratio_target", 1.5},
        {"parlima_rss_mib_median", median(resident).value_or(0.0)},
        {"parlima_rss_mib_target", 150},
    };
    std::printf("%s\n", figures.dump().c_str());
    return 0;
}
