// SPDX-License-Identifier: GPL-3.0-or-later
// The "Progreso" page over a real profile session whose vault holds a known record: its figures as
// text for each span, and its charts drawn on screen at text size 1 and 1.5.
#include "app/data/services/activity_record_codec.h"
#include "app/main/profile_session.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_capture.h"
#include "tests/support/startup_fixture.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    id: host
    objectName: "progress-host"
    width: 800
    height: 520
    function applyLook(scale, contrast) {
        Look.display = DisplayAdjuster.adjusted(scale, contrast, true);
        Look.theme = AppTheme.light(contrast, true);
    }
    required property CommunicationViewModel communication
    ProgressPage {
        anchors.fill: parent
        viewModel: host.communication
    }
}
)";

class ProgressPageTest : public parlima::testing::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // By touch an hour ago: "Quiero agua." from 3 cards (one suggested) in 6 s. By one switch three
        // days ago: "Quiero comer pizza ya." from 4 cards (two suggested) in 24 s.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 hourAgo = now - 3600 * 1000;
        const qint64 daysAgo = now - 3LL * 24 * 3600 * 1000;
        using S = ActivitySource;
        using M = ActivityAccessMethod;
        const auto card = [](qint64 at, const QString &label, S source, M method) {
            return ActivityEvent::selection(at, -180, u"symbol_water"_s, label, source, method);
        };
        const ActivityRecord record(
            true, {
                      card(daysAgo, u"querer"_s, S::quickAccess, M::oneSwitch),
                      card(daysAgo + 6000, u"comer"_s, S::suggestion, M::oneSwitch),
                      card(daysAgo + 12000, u"pizza"_s, S::search, M::oneSwitch),
                      card(daysAgo + 18000, u"ya"_s, S::suggestion, M::oneSwitch),
                      ActivityEvent::utterance(daysAgo + 24000, -180, u"Quiero comer pizza ya."_s, 4, 24000),
                      card(hourAgo, u"querer"_s, S::quickAccess, M::touch),
                      card(hourAgo + 2000, u"agua"_s, S::suggestion, M::touch),
                      card(hourAgo + 4000, u"fría"_s, S::group, M::touch),
                      ActivityEvent::utterance(hourAgo + 6000, -180, u"Quiero agua."_s, 3, 6000),
                  });
        runTask(
            snapshotsOf(LocalProfile::primaryId())
                ->save(activityRecordName(), QString::fromStdString(encodeActivityRecord(record).dump())));
        ASSERT_TRUE(start());
    }

    static QString text(const DialogHarness &harness, const QString &name)
    {
        return harness.property(name, "text").toString();
    }

    /** Pixels of @p name's area on screen that are neither the page's background nor white (black only, in @p
     * contrast). */
    static int drawnPixels(DialogHarness &harness, const QString &name, bool contrast)
    {
        QQuickItem *item = harness.item(name);
        QQuickItem *flick = harness.item(u"progress-flick"_s);
        if (item == nullptr || flick == nullptr || !item->isVisible()) {
            return 0;
        }
        // Scrolled into view, as a person would.
        const qreal top =
            item->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF()).y();
        const qreal most = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::min(top, most));
        parlima::testing::drainEvents();
        const QImage shot = harness.window().grabWindow();
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const qreal ratio = shot.devicePixelRatio();
        const QColor background = shot.pixelColor(1, 1);
        int drawn = 0;
        for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio) && y < shot.height(); ++y) {
            for (int x = int(area.left() * ratio); x < int(area.right() * ratio) && x < shot.width(); ++x) {
                const QColor color = shot.pixelColor(x, y);
                // In high contrast the bars are black, like the text; otherwise in the theme's colors.
                drawn += color != background && color != QColor(Qt::white) &&
                                 (!contrast || color == QColor(Qt::black))
                             ? 1
                             : 0;
            }
        }
        return drawn;
    }
};

TEST_F(ProgressPageTest, TheFiguresOfEachSpanAreShownAsTextAndTheChartsAreDrawn)
{
    DialogHarness harness;
    ASSERT_NE(harness.loadQml(host, {{u"communication"_s, QVariant::fromValue(&viewModel())}}), nullptr);
    ASSERT_TRUE(waitUntil([&] { return text(harness, u"progress-figure-0"_s) == u"Mensajes dichos: 2"_s; }));
    // The last week: 6 words in 30 s of composing, 7 selections, 3 of 7 cards suggested, and
    // "quiero", "agua" and "ya" of the 6 words are built-in words.
    EXPECT_EQ(text(harness, u"progress-figure-1"_s), u"Palabras por minuto: 12,0"_s);
    EXPECT_EQ(text(harness, u"progress-figure-2"_s), u"Selecciones por palabra: 1,2"_s);
    EXPECT_EQ(text(harness, u"progress-figure-3"_s), u"Tarjetas desde sugerencias: 43 %"_s);
    EXPECT_EQ(text(harness, u"progress-top-words"_s),
              u"quiero (2), agua (1), comer (1), pizza (1), ya (1)"_s);
    EXPECT_EQ(
        text(harness, u"progress-method-0"_s),
        u"Toque: 1 mensaje, 20,0 palabras por minuto, 1,5 selecciones por palabra, 33 % de las tarjetas "
        u"desde sugerencias."_s);
    EXPECT_TRUE(text(harness, u"progress-method-1"_s).startsWith(u"Un pulsador: 1 mensaje, 10,0 palabras"_s));
    EXPECT_FALSE(harness.property(u"progress-off"_s, "visible").toBool());

    harness.click(u"progress-period-0"_s);
    ASSERT_TRUE(waitUntil([&] { return text(harness, u"progress-figure-0"_s) == u"Mensajes dichos: 1"_s; }));
    EXPECT_EQ(text(harness, u"progress-figure-1"_s), u"Palabras por minuto: 20,0"_s);
    EXPECT_TRUE(harness.property(u"progress-period-0"_s, "filled").toBool());

    QObject *const page = harness.find(u"progress-host"_s);
    for (const double scale : {1.0, 1.5}) {
        QMetaObject::invokeMethod(page, "applyLook", Q_ARG(QVariant, scale), Q_ARG(QVariant, scale > 1.0));
        parlima::testing::drainEvents();
        EXPECT_GT(drawnPixels(harness, u"progress-words-chart"_s, scale > 1.0), 2000) << "scale " << scale;
        EXPECT_GT(drawnPixels(harness, u"progress-methods-chart"_s, scale > 1.0), 2000) << "scale " << scale;
    }
    parlima::testing::captureLooks(harness, page, u"progress"_s);
}

} // namespace
