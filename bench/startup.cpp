// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-bench-startup: how long Parlima takes to show its board, and how much memory it takes.
// Each run starts the built parlima as a new process and times it from the start to the first drawn
// frame that shows the board with every card (parlima says so on standard error when
// PARLIMA_ANNOUNCE_BOARD is set); it then reads the resident memory at that moment and, after the
// background work of the start (pictures, catalog) has had time to finish, the peak resident memory
// of the whole run. For comparison, this program starts itself in exactly the same way as a bare Qt
// Quick window with one rectangle, and as a bare Qt Quick Controls window in the Material style (what
// the toolkit alone costs), and times their first frames. Runs under whatever display and session
// the environment gives (for example under xvfb-run; bench/startup-with-keyring.sh adds a private
// D-Bus session with an unlocked keyring, so the profile store's real path runs). Pairs of runs
// alternate, so a drifting machine load touches all of them alike; the board and the peak memory are
// given as ratios to the bare Material window, pair by pair, against their goals.
// Then taps, in alternating pairs too: the board's first card is pressed through the display server
// (xdotool; needs an X display such as xvfb-run's), and Parlima reports the time from the press it
// received to the first drawn frame that shows the card in the message and to the frame that shows
// the updated suggestions (PARLIMA_ANNOUNCE_TAPS); the comparison is a bare Material window whose
// button adds a chip, timed the same way from the press to the frame that shows the chip. The last
// line printed is one JSON object with the minimum, median and maximum of each figure.
//   parlima-bench-startup [--runs N] [--settle-ms MILLISECONDS] [--taps N]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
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
const QByteArray chipWindowArgument = "--chip-window";
constexpr int defaultTaps = 8;
// Long enough for the suggestions' refresh after a tap (its delay, then the engine) to be drawn.
constexpr int tapSpacingMilliseconds = 1200;
constexpr double boardGoal = 1.3;
constexpr double peakGoal = 1.3;
constexpr double tapGoal = 1.5;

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

qint64 nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/**
 * @brief Times the chip window's taps like Parlima times its own: from the press the window received
 * to the first frame synchronised after the chip was added.
 */
class ChipTapTimer : public QObject
{
public:
    explicit ChipTapTimer(QQuickWindow *window)
    {
        window->installEventFilter(this);
        connect(
            window, &QQuickWindow::afterSynchronizing, this,
            [this]() {
                if (m_added) {
                    m_added = false;
                    m_synced = true;
                }
            },
            Qt::DirectConnection);
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this]() {
                if (m_synced.exchange(false)) {
                    std::fprintf(stderr, "bare: tap shown %.0f us\n",
                                 double(nowNanoseconds() - m_pressedAt) / 1000.0);
                    std::fflush(stderr);
                }
            },
            Qt::DirectConnection);
    }

    void chipAdded() { m_added = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressedAt = nowNanoseconds();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_added = false;
    std::atomic<qint64> m_pressedAt{0};
    std::atomic<bool> m_synced{false};
};

/** A bare Material window whose button adds a chip, reporting where the button is and its taps. */
int runChipWindow(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(Qt::white);
    QQmlComponent component(view.engine());
    component.setData(
        "import QtQuick\nimport QtQuick.Controls\n"
        "Rectangle { color: \"#F0F4F5\"\n"
        "  ListModel { id: chips }\n"
        "  Flow { objectName: \"chips\"; x: 20; y: 20; width: parent.width - 40; spacing: 8\n"
        "    Repeater { model: chips; Button { required property string label; text: label } } }\n"
        "  Button { objectName: \"add\"; x: 20; y: parent.height - 80; text: \"Agregar\"\n"
        "    onClicked: chips.append({ label: \"Tarjeta \" + chips.count }) } }\n",
        QUrl(u"qrc:/chips.qml"_s));
    QObject *root = component.create();
    if (root == nullptr) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(component.url(), &component, root);
    view.resize(1280, 720);
    ChipTapTimer timer(&view);
    auto *flow = root->findChild<QQuickItem *>(u"chips"_s);
    auto *button = root->findChild<QQuickItem *>(u"add"_s);
    QObject::connect(flow, &QQuickItem::childrenChanged, &timer, [&timer, &view] {
        timer.chipAdded();
        view.update();
    });
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&view, button]() {
            QMetaObject::invokeMethod(&view, [button]() {
                const QPointF center =
                    button->mapToGlobal(QPointF(button->width() / 2, button->height() / 2));
                std::fprintf(stderr, "bare: button at %d %d\n", int(center.x()), int(center.y()));
                std::fflush(stderr);
            });
        },
        Qt::SingleShotConnection);
    view.show();
    return application.exec();
}

/** @brief The taps of one session: to the frame showing the tap, and to the frame with the suggestions. */
struct TapSession
{
    std::vector<double> shownMicros;
    std::vector<double> suggestionsMicros;
};

/** The number after @p prefix in @p line ("parlima: tap shown 1234 us"), if the line starts so. */
std::optional<double> numberAfter(const QByteArray &line, const QByteArray &prefix)
{
    if (!line.startsWith(prefix)) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = line.mid(prefix.size()).split(' ').value(0).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

/**
 * Starts @p program, waits for "<who>: card at X Y" (or "button at"), then presses that point
 * @p taps times through the display server and reads what the program reports of each press. None
 * when it did not start, or a press was never shown.
 */
std::optional<TapSession> tapSession(const QString &program, const QStringList &arguments,
                                     const QProcessEnvironment &environment, const QByteArray &who, int taps)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    QByteArray pending;
    QByteArray seen;
    std::optional<QPoint> target;
    std::optional<double> shown;
    std::optional<double> suggestions;
    const auto readFor = [&](int milliseconds, bool untilTarget) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds && process.state() != QProcess::NotRunning &&
               !(untilTarget && target)) {
            process.waitForReadyRead(20);
            process.setReadChannel(QProcess::StandardOutput);
            process.readAll();
            process.setReadChannel(QProcess::StandardError);
            pending += process.readAll();
            qsizetype end = 0;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (seen.size() < 4096) {
                    seen += line + '\n';
                }
                for (const QByteArray &where :
                     {QByteArray(who + ": card at "), QByteArray(who + ": button at ")}) {
                    if (line.startsWith(where)) {
                        const QList<QByteArray> xy = line.mid(where.size()).split(' ');
                        if (xy.size() == 2) {
                            target = QPoint(xy[0].toInt(), xy[1].toInt());
                        }
                    }
                }
                if (const auto value = numberAfter(line, QByteArray(who + ": tap shown ")); value && !shown) {
                    shown = value;
                }
                if (const auto value = numberAfter(line, QByteArray(who + ": tap suggestions "))) {
                    suggestions = value;
                }
            }
        }
    };
    std::optional<TapSession> session = TapSession{};
    readFor(timeoutMilliseconds, true);
    if (!target) {
        std::fprintf(stderr, "%s did not say where to tap; it wrote:\n%s\n", qPrintable(program),
                     seen.constData());
        session.reset();
    } else {
        // The start's background work (pictures, catalog) first.
        readFor(1500, false);
    }
    for (int tap = 0; session && tap < taps; ++tap) {
        shown.reset();
        suggestions.reset();
        QProcess::execute(u"xdotool"_s, {u"mousemove"_s, QString::number(target->x()),
                                         QString::number(target->y()), u"click"_s, u"1"_s});
        readFor(tapSpacingMilliseconds, false);
        if (!shown) {
            std::fprintf(stderr, "%s did not show tap %d at %d,%d\n", qPrintable(program), tap + 1,
                         target->x(), target->y());
            session.reset();
            break;
        }
        session->shownMicros.push_back(*shown);
        if (suggestions) {
            session->suggestionsMicros.push_back(*suggestions);
        }
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    return session;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 &&
        (QByteArray(argv[1]) == bareWindowArgument || QByteArray(argv[1]) == bareControlsArgument)) {
        return runBareWindow(argc, argv, QByteArray(argv[1]) == bareControlsArgument);
    }
    if (argc > 1 && QByteArray(argv[1]) == chipWindowArgument) {
        return runChipWindow(argc, argv);
    }
    QCoreApplication application(argc, argv);
    int runs = defaultRuns;
    int settleMilliseconds = defaultSettleMilliseconds;
    int taps = defaultTaps;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const int value = arguments[i + 1].toInt(&ok);
        if (arguments[i] == u"--runs"_s && ok && value > 0) {
            runs = value;
        } else if (arguments[i] == u"--settle-ms"_s && ok && value >= 0) {
            settleMilliseconds = value;
        } else if (arguments[i] == u"--taps"_s && ok && value >= 0) {
            taps = value;
        } else {
            std::fprintf(stderr,
                         "usage: parlima-bench-startup [--runs N] [--settle-ms MILLISECONDS] [--taps N]\n");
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
    std::vector<double> materialRatios;
    std::vector<double> peakRatios;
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
        materialRatios.push_back(shown->milliseconds / controls->milliseconds);
        if (shown->peakMebibytes && controls->peakMebibytes && *controls->peakMebibytes > 0) {
            peakRatios.push_back(*shown->peakMebibytes / *controls->peakMebibytes);
        }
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

    // Taps, in alternating pairs: the Material window adding a chip, then Parlima.
    std::vector<double> parlimaTapShown;
    std::vector<double> parlimaTapSuggestions;
    std::vector<double> chipTapShown;
    std::vector<double> tapRatios;
    const bool canTap = taps > 0 && !qEnvironmentVariableIsEmpty("DISPLAY") &&
                        !QStandardPaths::findExecutable(u"xdotool"_s).isEmpty();
    if (taps > 0 && !canTap) {
        std::printf("taps not measured: they need an X display (DISPLAY, e.g. under xvfb-run) and xdotool\n");
    }
    for (int run = 0; canTap && run < runs; ++run) {
        const auto chip =
            tapSession(self, {QString::fromLatin1(chipWindowArgument)}, environment, "bare", taps);
        // Each Parlima session starts on a fresh data folder, so every one begins with an empty message.
        QTemporaryDir tapData;
        QProcessEnvironment tapEnvironment = environment;
        tapEnvironment.insert(u"XDG_DATA_HOME"_s, tapData.path());
        tapEnvironment.insert(u"PARLIMA_ANNOUNCE_TAPS"_s, u"1"_s);
        const auto card = tapSession(parlima, {}, tapEnvironment, "parlima", taps);
        if (!chip || !card) {
            return 1;
        }
        const double chipMedian = medianOf(chip->shownMicros);
        const double cardMedian = medianOf(card->shownMicros);
        chipTapShown.insert(chipTapShown.end(), chip->shownMicros.begin(), chip->shownMicros.end());
        parlimaTapShown.insert(parlimaTapShown.end(), card->shownMicros.begin(), card->shownMicros.end());
        parlimaTapSuggestions.insert(parlimaTapSuggestions.end(), card->suggestionsMicros.begin(),
                                     card->suggestionsMicros.end());
        tapRatios.push_back(cardMedian / chipMedian);
        std::printf(
            "taps %d: parlima card shown %.1f ms, suggestions shown %.1f ms; Material chip shown %.1f ms "
            "(medians of %d taps)\n",
            run + 1, cardMedian / 1000.0, medianOf(card->suggestionsMicros) / 1000.0, chipMedian / 1000.0,
            taps);
        std::fflush(stdout);
    }

    const auto goal = [](const char *what, const std::vector<double> &values, double target,
                         const char *against = "the bare Material window") {
        if (values.empty()) {
            return;
        }
        const double median = medianOf(values);
        std::printf("%s: %.2f× %s (median of pairs; goal ≤ %.1f×: %s)\n", what, median, against, target,
                    median <= target ? "met" : "NOT met");
    };
    goal("board shown", materialRatios, boardGoal);
    goal("peak memory", peakRatios, peakGoal);
    goal("tap to the frame showing the card", tapRatios, tapGoal, "the Material window's tap adding a chip");
    const nlohmann::ordered_json figures{
        {"runs", runs},
        {"parlima_board_shown_ms", spread(parlimaTimes)},
        {"bare_window_frame_ms", spread(bareTimes)},
        {"bare_material_window_frame_ms", spread(controlsTimes)},
        {"startup_ratio_to_bare_window", spread(ratios)},
        {"board_shown_ratio_to_material_window", spread(materialRatios)},
        {"board_shown_ratio_goal", boardGoal},
        {"parlima_main_thread_cpu_ms_until_shown", spread(parlimaCpu)},
        {"bare_window_main_thread_cpu_ms_until_shown", spread(bareCpu)},
        {"parlima_rss_mib_when_shown", spread(resident)},
        {"parlima_peak_rss_mib", spread(peak)},
        {"bare_window_peak_rss_mib", spread(barePeak)},
        {"bare_material_window_peak_rss_mib", spread(controlsPeak)},
        {"peak_rss_ratio_to_material_window", spread(peakRatios)},
        {"peak_rss_ratio_goal", peakGoal},
        {"taps_per_session", canTap ? taps : 0},
        {"parlima_tap_to_card_shown_us", spread(parlimaTapShown)},
        {"parlima_tap_to_suggestions_shown_us", spread(parlimaTapSuggestions)},
        {"material_tap_to_chip_shown_us", spread(chipTapShown)},
        {"tap_ratio_to_material_chip", spread(tapRatios)},
        {"tap_ratio_goal", tapGoal},
        {"parlima_board_shown_ms_median", medianOf(parlimaTimes)},
        {"parlima_peak_rss_mib_median", medianOf(peak)},
    };
    std::printf("%s\n", figures.dump().c_str());
    return 0;
}
