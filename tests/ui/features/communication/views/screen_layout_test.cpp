// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen and its pop-ups at the smallest and a common window size, in the normal look, in
// high contrast and at text size 1.5: no card label is cut or broken inside a word, a zone's labels
// share one size, every quick-access card can be brought whole into view, no pop-up leaves the window,
// and high contrast keeps each card's word class as a colored band. With PARLIMA_SCREENSHOT_DIR set,
// each state is saved as a picture there (run under Xvfb with QT_QPA_PLATFORM=xcb to see them as drawn).

#include "app/data/services/board_package.h"
#include "app/ui/core/theme/scan_highlight_style.h"
#include "app/ui/core/theme/theme_colors.h"
#include "tests/support/home_screen_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QQuickItem>
#include <QRegularExpression>

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

struct Look
{
    const char *name;
    QSize size;
    bool highContrast;
    double textScale;
};

const Look looks[] = {
    {"800x520", {800, 520}, false, 1.0},           {"800x520-contrast", {800, 520}, true, 1.0},
    {"800x520-text150", {800, 520}, false, 1.5},   {"1280x720", {1280, 720}, false, 1.0},
    {"1280x720-contrast", {1280, 720}, true, 1.0}, {"1280x720-text150", {1280, 720}, false, 1.5},
};

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText");
}

// Every visible item under @p root, depth first.
void visibleItems(QQuickItem *root, QList<QQuickItem *> &items)
{
    if (root == nullptr || !root->isVisible() || root->opacity() == 0) {
        return;
    }
    items.append(root);
    for (QQuickItem *child : root->childItems()) {
        visibleItems(child, items);
    }
}

// What is wrong with the card labels under @p zone: a label cut short, a word wider than its label,
// or labels of more than one size.
QStringList labelFaults(QQuickItem *zone, const QRectF &shown)
{
    QStringList faults;
    QList<QQuickItem *> items;
    visibleItems(zone, items);
    QSet<int> sizes;
    QSet<int> particleSizes;
    static const QRegularExpression spaces(u"\\s+"_s);
    for (QQuickItem *item : std::as_const(items)) {
        const QString text = item->property("text").toString();
        // A particle's label, alone on its card: whole on one line, at the one size of the zone's particles.
        if (item->objectName() == u"particle-label"_s && !text.isEmpty()) {
            const QFont font = item->property("font").value<QFont>();
            const QFontMetricsF metrics(font);
            if (metrics.horizontalAdvance(text) > item->width() + 0.5 ||
                metrics.height() > item->height() + 0.5) {
                faults.append(u"the particle «%1» does not fit its card (%2 × %3 in %4 × %5)"_s.arg(text)
                                  .arg(metrics.horizontalAdvance(text))
                                  .arg(metrics.height())
                                  .arg(item->width())
                                  .arg(item->height()));
            }
            particleSizes.insert(font.pixelSize());
            continue;
        }
        // Card labels: at most two lines (a picture's stand-in text is fitted to its square instead).
        if (!isText(item) || text.isEmpty() || item->width() <= 0 ||
            item->property("maximumLineCount").toInt() != 2) {
            continue;
        }
        // Only what lies wholly in the zone's view: cards scrolled out are checked when scrolled in.
        const QRectF rect = item->mapRectToItem(zone, QRectF(0, 0, item->width(), item->height()));
        if (!shown.contains(rect)) {
            continue;
        }
        const QFont font = item->property("font").value<QFont>();
        if (item->property("truncated").toBool()) {
            faults.append(u"«%1» is cut short"_s.arg(text));
        }
        const QFontMetricsF metrics(font);
        for (const QString &word : text.split(spaces, Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > item->width() + 0.5) {
                faults.append(u"the word «%1» is wider than its label (%2 > %3)"_s.arg(word)
                                  .arg(metrics.horizontalAdvance(word))
                                  .arg(item->width()));
            }
        }
        sizes.insert(font.pixelSize());
    }
    if (sizes.size() > 1) {
        faults.append(u"labels of %1 sizes"_s.arg(sizes.size()));
    }
    if (particleSizes.size() > 1) {
        faults.append(u"particles of %1 sizes"_s.arg(particleSizes.size()));
    }
    return faults;
}

// The texts under @p root that run out of @p bounds' sides: a text that neither wraps nor elides
// takes its whole line.
QStringList textsOutside(QQuickItem *root, const QRectF &bounds)
{
    QStringList faults;
    QList<QQuickItem *> items;
    visibleItems(root, items);
    for (QQuickItem *item : std::as_const(items)) {
        const QString text = item->property("text").toString();
        if (!isText(item) || text.isEmpty()) {
            continue;
        }
        const bool whole = item->property("wrapMode").toInt() == 0 && item->property("elide").toInt() == 0;
        const double width = whole ? std::max(item->width(), item->implicitWidth()) : item->width();
        const QRectF line = item->mapRectToScene(QRectF(0, 0, width, item->height()));
        // Scrolled out of a clipping view: not shown at all.
        bool hidden = false;
        for (QQuickItem *above = item->parentItem(); above != nullptr && !hidden;
             above = above->parentItem()) {
            hidden = above->clip() &&
                     !above->mapRectToScene(QRectF(0, 0, above->width(), above->height())).intersects(line);
        }
        if (hidden) {
            continue;
        }
        if (line.left() < bounds.left() - 0.5 || line.right() > bounds.right() + 0.5) {
            faults.append(u"«%1» runs from %2 to %3 out of %4 to %5"_s.arg(text)
                              .arg(line.left())
                              .arg(line.right())
                              .arg(bounds.left())
                              .arg(bounds.right()));
        }
    }
    return faults;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/**
 * A board package whose preview has something on every line: two boards, a picture that comes in, one
 * too large to read, one given only by its address and one of a kind Parlima does not keep.
 */
QByteArray previewedBoards()
{
    QImage drawing(300, 200, QImage::Format_ARGB32);
    drawing.fill(QColor(20, 60, 200, 160));
    QImage wide(12001, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QByteArray home = R"obf({"format":"open-board-0.1","id":"home","name":"Rutinas de la mañana",
        "buttons":[{"id":1,"label":"desayuno","image_id":"a","load_board":{"id":"food"}},
                   {"id":2,"label":"lavarse los dientes","image_id":"b"},
                   {"id":3,"label":"vestirse","image_id":"c"},{"id":4,"label":"mochila","image_id":"d"}],
        "images":[{"id":"a","content_type":"image/png","path":"images/a.png"},
                  {"id":"b","content_type":"image/png","path":"images/b.png"},
                  {"id":"c","url":"https://example.org/vestirse.png","content_type":"image/png"},
                  {"id":"d","content_type":"image/gif","data":"data:image/gif;base64,R0lGODlhAQABAAAAACw="}]})obf";
    const QByteArray food = R"obf({"format":"open-board-0.1","id":"food","name":"Comida",
        "buttons":[{"id":1,"label":"pan"},{"id":2,"label":"leche"}]})obf";
    return BoardPackage::write(
        {{u"manifest.json"_s,
          R"({"format":"open-board-0.1","root":"boards/home.obf","paths":{"boards":{"home":"boards/home.obf","food":"boards/food.obf"}}})"},
         {u"boards/home.obf"_s, home},
         {u"boards/food.obf"_s, food},
         {u"images/a.png"_s, encoded(drawing, "PNG")},
         {u"images/b.png"_s, encoded(wide, "PNG")}});
}

class ScreenLayoutTest : public HomeScreenFixture
{
protected:
    void applyLook(const Look &look)
    {
        m_window.resize(look.size);
        m_root->setSize(look.size);
        m_root->setProperty("textScale", look.textScale);
        m_root->setProperty("highContrast", look.highContrast);
        QMetaObject::invokeMethod(m_root.get(), "applyLook");
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(40);
        }
    }
    void capture(const QString &name)
    {
        const QString folder = qEnvironmentVariable("PARLIMA_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            return;
        }
        QDir().mkpath(folder);
        m_window.grabWindow().save(folder + u'/' + name + u".png"_s);
    }
    // Every pop-up shown lies inside the window.
    void expectPopupsInside(const QString &what)
    {
        QQuickItem *layer = screen.overlay();
        ASSERT_NE(layer, nullptr);
        const QRectF window(QPointF(0, 0), m_window.size());
        for (QQuickItem *popup : layer->childItems()) {
            if (!popup->isVisible() || popup->width() <= 0) {
                continue;
            }
            const QRectF rect = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
            EXPECT_TRUE(window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect))
                << what.toStdString() << ": " << popup->metaObject()->className() << " at " << rect.x() << ","
                << rect.y() << " " << rect.width() << "x" << rect.height();
            for (const QString &fault : textsOutside(popup, rect)) {
                ADD_FAILURE() << what.toStdString() << ": " << fault.toStdString();
            }
        }
    }
    QRectF viewOf(QQuickItem *zone) { return QRectF(0, 0, zone->width(), zone->height()); }
    // Turns the wheel over @p view, as a person does, until the item called @p name shows whole in it.
    void wheelIntoView(const QString &name, QQuickItem *view)
    {
        for (int turn = 0; turn < 12; ++turn) {
            QQuickItem *item = screen.item(name);
            if (item == nullptr) {
                return;
            }
            const QRectF inView = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
            if (viewOf(view).adjusted(-0.5, -0.5, 0.5, 0.5).contains(inView)) {
                return;
            }
            const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
            QWheelEvent wheel(at, m_window.mapToGlobal(at), QPoint(),
                              QPoint(0, inView.top() < 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&m_window, &wheel);
            QTest::qWait(300);
        }
    }
    // A menu taller than its place shows a scroll bar, drawn at 3:1 or more against the menu; one that
    // fits shows none.
    void expectMenuScrollSign(const Look &look)
    {
        QQuickItem *list = screen.item(u"communication-menu-list"_s);
        ASSERT_NE(list, nullptr);
        QQuickItem *bar = nullptr;
        for (QQuickItem *child : list->childItems()) {
            bar = child->inherits("QQuickScrollBar") ? child : bar;
        }
        ASSERT_NE(bar, nullptr);
        const bool scrolls = list->property("contentHeight").toDouble() > list->height() + 0.5;
        if (QLatin1String(look.name) == "800x520-text150"_L1) {
            EXPECT_TRUE(scrolls) << "the menu is expected to be taller than this window";
        }
        QQuickItem *handle = bar->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(handle, nullptr);
        // It fades in and out.
        const auto shown = [&] {
            return bar->isVisible() && handle->opacity() > 0.99 && handle->height() > 8;
        };
        const auto hidden = [&] { return !bar->isVisible() || handle->opacity() < 0.01; };
        ASSERT_TRUE(waitUntil(scrolls ? std::function<bool()>(shown) : std::function<bool()>(hidden)))
            << (scrolls ? "no scroll bar on a menu that scrolls" : "a scroll bar on a menu that fits") << ": "
            << list->property("contentHeight").toDouble() << " in " << list->height();
        if (!scrolls) {
            return;
        }
        settle();
        const QImage shot = m_window.grabWindow();
        const qreal ratio = shot.width() / qreal(m_window.width());
        // The handle's middle, and the menu just beside it (the room the menu keeps for its bar).
        const QPointF middle = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        const QPointF beside = middle - QPointF(handle->width() / 2 + 8, 0);
        const QColor drawn = shot.pixelColor((middle * ratio).toPoint());
        const QColor ground = shot.pixelColor((beside * ratio).toPoint());
        EXPECT_GE(ScanHighlightStyle::contrast(drawn, ground), 3.0)
            << drawn.name().toStdString() << " on " << ground.name().toStdString();
    }
};

TEST_F(ScreenLayoutTest, CardLabelsFitAndShareOneSizePerZoneInEveryLook)
{
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        applyLook(look);
        QQuickItem *quick = screen.item(u"board-quick-access-grid"_s);
        QQuickItem *groups = screen.item(u"board-groups-grid"_s);
        ASSERT_NE(quick, nullptr);
        ASSERT_NE(groups, nullptr);
        EXPECT_EQ(labelFaults(quick, viewOf(quick)).join(u"; "_s).toStdString(), "")
            << "quick access " << quick->property("labelSize").toDouble() << " "
            << quick->property("cellWidth").toDouble();
        EXPECT_EQ(labelFaults(groups, viewOf(groups)).join(u"; "_s).toStdString(), "") << "groups";
        capture(u"home-"_s + QLatin1String(look.name));

        // A group's cards, opened by a click as a person does; the particles' group too.
        for (const QString &group : {u"Acciones"_s, u"Partículas"_s}) {
            wheelIntoView(u"board-group-"_s + group, groups);
            ASSERT_TRUE(screen.click(u"board-group-"_s + group)) << group.toStdString();
            settle();
            QQuickItem *content = screen.item(u"board-group-content-"_s + group);
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(labelFaults(content, viewOf(content)).join(u"; "_s).toStdString(), "")
                << "group " << group.toStdString();
            capture(u"group-"_s + (group == u"Acciones"_s ? u""_s : u"particles-"_s) +
                    QLatin1String(look.name));
            ASSERT_TRUE(screen.click(u"back-to-board-groups"_s));
            settle();
        }
    }
}

// The last quick-access card is reached by the keyboard and then shows whole, inside the window; the
// rows shown are whole rows.
TEST_F(ScreenLayoutTest, EveryQuickAccessCardCanBeBroughtWholeIntoView)
{
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        applyLook(look);
        QQuickItem *grid = screen.item(u"board-quick-access-grid"_s);
        ASSERT_NE(grid, nullptr);
        const int count = grid->property("count").toInt();
        ASSERT_GT(count, 6);
        const double cellHeight = grid->property("cellHeight").toDouble();
        const double rowsShown = grid->height() / cellHeight;
        EXPECT_NEAR(rowsShown, std::round(rowsShown), 0.02) << "a row is cut at the bottom";

        // F6 leads from zone to zone; the quick-access zone comes after the message.
        for (int i = 0; i < 4 && (screen.focused() == nullptr ||
                                  !screen.focused()->objectName().startsWith(u"quick-"_s));
             ++i) {
            screen.key(Qt::Key_F6);
            settle();
        }
        screen.key(Qt::Key_End, Qt::ControlModifier);
        settle();
        QQuickItem *last = screen.focused();
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->objectName().startsWith(u"quick-"_s)) << last->objectName().toStdString();
        const QRectF inGrid = last->mapRectToItem(grid, QRectF(0, 0, last->width(), last->height()));
        EXPECT_TRUE(viewOf(grid).adjusted(-0.5, -0.5, 0.5, 0.5).contains(inGrid))
            << "the last card shows at " << inGrid.y() << " of " << grid->height();
    }
}

TEST_F(ScreenLayoutTest, TheMenuAndItsDialogsStayInsideTheWindow)
{
    const QStringList entries{u"menu-profiles"_s, u"menu-boards"_s, u"menu-saved"_s, u"menu-voice"_s,
                              u"menu-accessibility"_s};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        applyLook(look);
        ASSERT_TRUE(screen.click(u"communication-menu"_s));
        settle();
        expectPopupsInside(u"the menu"_s);
        expectMenuScrollSign(look);
        capture(u"menu-"_s + QLatin1String(look.name));
        screen.key(Qt::Key_Escape);
        settle();
        for (const QString &entry : entries) {
            ASSERT_TRUE(screen.click(u"communication-menu"_s));
            settle();
            ASSERT_TRUE(screen.click(entry)) << entry.toStdString();
            QTest::qWait(400);
            expectPopupsInside(entry);
            capture(entry.mid(5) + u'-' + QLatin1String(look.name));
            screen.key(Qt::Key_Escape);
            QTest::qWait(300);
        }
    }
}

// The other dialogs and pages, opened as a person opens them: the unlock confirmation, then (editing
// unlocked) the message order, the review, the catalog and its editor, the personal cards, the help,
// the boards dialog's import preview, the models page and the privacy page with its choice of data to erase.
TEST_F(ScreenLayoutTest, EveryOtherDialogAndPageStaysInsideTheWindow)
{
    for (const char *card : {"quick-symbol_me", "quick-symbol_want", "quick-symbol_stop"}) {
        ASSERT_TRUE(screen.click(QLatin1String(card)));
    }
    const auto open = [this](const QString &button, const QString &shown) {
        // An entry below the end of a long menu is brought up with the wheel, as a person does.
        for (int turn = 0; turn < 10; ++turn) {
            QQuickItem *item = screen.item(button);
            const QRectF window(QPointF(0, 0), m_window.size());
            if (item == nullptr || window.contains(item->mapRectToScene(item->boundingRect()))) {
                break;
            }
            const QPointF at =
                item->mapToScene(QPointF(item->width() / 2, 0)).y() < m_window.height()
                    ? item->mapToScene(QPointF(item->width() / 2, 0))
                    : QPointF(item->mapToScene(QPointF(item->width() / 2, 0)).x(), m_window.height() - 20);
            QWheelEvent wheel(at, m_window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&m_window, &wheel);
            QTest::qWait(300);
        }
        EXPECT_TRUE(screen.click(button)) << button.toStdString();
        EXPECT_TRUE(waitUntil([&] { return screen.item(shown) != nullptr; })) << shown.toStdString();
        QTest::qWait(300);
    };
    // A control below the fold is brought up by dragging the page, as a person does.
    const auto scrollTo = [this](const QString &name) {
        const QRectF window(QPointF(0, 0), m_window.size());
        const int x = m_window.width() / 2;
        for (int turn = 0; turn < 10; ++turn) {
            QQuickItem *item = screen.item(name);
            if (item == nullptr || window.contains(item->mapRectToScene(item->boundingRect()))) {
                return;
            }
            const int from = m_window.height() * 3 / 4;
            QTest::mousePress(&m_window, Qt::LeftButton, {}, QPoint(x, from));
            for (int step = 1; step <= 10; ++step) {
                QTest::mouseMove(&m_window, QPoint(x, from - step * m_window.height() / 25));
                QTest::qWait(16);
            }
            QTest::mouseRelease(&m_window, Qt::LeftButton, {}, QPoint(x, from - m_window.height() * 2 / 5));
            QTest::qWait(800); // until the page has come to rest
        }
    };
    const auto check = [this](const QString &what) {
        expectPopupsInside(what);
        const QRectF window(QPointF(0, 0), m_window.size());
        for (const QString &fault : textsOutside(m_window.contentItem(), window)) {
            ADD_FAILURE() << what.toStdString() << ": " << fault.toStdString();
        }
    };
    const auto close = [this](const QString &shown) {
        screen.key(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return screen.item(shown) == nullptr; })) << shown.toStdString();
        QTest::qWait(200);
    };
    const auto back = [this](const QString &shown) {
        EXPECT_TRUE(screen.click(u"page-back"_s));
        EXPECT_TRUE(
            waitUntil([&] { return screen.item(shown) == nullptr && screen.item(u"quick-symbol_me"_s); }));
        QTest::qWait(300);
    };
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        applyLook(look);
        open(u"communication-menu"_s, u"menu-edit-lock"_s);
        open(u"menu-edit-lock"_s, u"unlock-editing-dialog"_s);
        check(u"unlock confirmation"_s);
        capture(u"unlock-"_s + QLatin1String(look.name));
        close(u"unlock-editing-dialog"_s);
    }
    open(u"communication-menu"_s, u"menu-edit-lock"_s);
    open(u"menu-edit-lock"_s, u"unlock-editing-accept"_s);
    ASSERT_TRUE(screen.click(u"unlock-editing-accept"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"unlock-editing-dialog"_s) == nullptr; }));

    const QString importFile = m_scratch.filePath(u"Rutinas.obz"_s);
    {
        QFile file(importFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(previewedBoards());
    }
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        applyLook(look);
        const QString name = QLatin1String(look.name);
        open(u"order-message"_s, u"message-order-dialog"_s);
        check(u"message order"_s);
        capture(u"order-"_s + name);
        close(u"message-order-dialog"_s);

        open(u"review-message"_s, u"sentence-review-dialog"_s);
        check(u"review"_s);
        capture(u"review-"_s + name);
        close(u"sentence-review-dialog"_s);

        open(u"add-board-pictograms"_s, u"pictogram-catalog-dialog"_s);
        check(u"catalog"_s);
        capture(u"catalog-"_s + name);
        // Its first pictogram opens the editor that adds it to the board.
        QList<QQuickItem *> shown;
        visibleItems(screen.overlay(), shown);
        const auto first = std::find_if(shown.cbegin(), shown.cend(), [](const QQuickItem *item) {
            return item->objectName().startsWith(u"catalog-card-"_s);
        });
        ASSERT_NE(first, shown.cend()) << "the catalog shows no pictogram";
        open((*first)->objectName(), u"pictogram-editor-dialog"_s);
        check(u"pictogram editor"_s);
        capture(u"editor-"_s + name);
        close(u"pictogram-editor-dialog"_s);
        if (screen.item(u"pictogram-catalog-dialog"_s) != nullptr) {
            close(u"pictogram-catalog-dialog"_s);
        }

        open(u"manage-personal-vocabulary"_s, u"personal-vocabulary-dialog"_s);
        check(u"personal cards"_s);
        capture(u"personal-cards-"_s + name);
        close(u"personal-vocabulary-dialog"_s);

        open(u"communication-menu"_s, u"menu-help"_s);
        open(u"menu-help"_s, u"help-dialog"_s);
        check(u"help"_s);
        capture(u"help-"_s + name);
        close(u"help-dialog"_s);

        open(u"communication-menu"_s, u"menu-models"_s);
        open(u"menu-models"_s, u"page-back"_s);
        check(u"models page"_s);
        capture(u"models-"_s + name);
        back(u"page-back"_s);

        // The boards dialog's import preview, for a file chosen in the file dialog.
        dialogs->answers.push_back(FileDialogChoice::chosen(importFile));
        open(u"communication-menu"_s, u"menu-boards"_s);
        open(u"menu-boards"_s, u"boards-import"_s);
        open(u"boards-import"_s, u"board-import-preview"_s);
        EXPECT_TRUE(waitUntil([&] {
            QQuickItem *media = screen.item(u"board-import-media"_s);
            return media != nullptr && !media->property("text").toString().isEmpty();
        }));
        QTest::qWait(300);
        check(u"board import preview"_s);
        capture(u"board-import-"_s + name);
        close(u"board-import-preview"_s);
        close(u"personal-boards-dialog"_s);

        open(u"communication-menu"_s, u"menu-privacy"_s);
        open(u"menu-privacy"_s, u"privacy-screen"_s);
        check(u"privacy page"_s);
        capture(u"privacy-"_s + name);
        scrollTo(u"privacy-choose-data"_s);
        open(u"privacy-choose-data"_s, u"deletion-dialog"_s);
        check(u"choice of data to erase"_s);
        capture(u"privacy-choose-"_s + name);
        close(u"deletion-dialog"_s);
        back(u"privacy-choose-data"_s);
    }
}

// The message's cards show a picture large enough to read beside their text, and the control that
// removes a card takes at most a quarter of it.
TEST_F(ScreenLayoutTest, MessageCardsShowAReadablePictureAndASmallRemovalControl)
{
    for (const char *card : {"quick-symbol_me", "quick-symbol_want", "quick-symbol_stop"}) {
        ASSERT_TRUE(screen.click(QLatin1String(card)));
    }
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"message-element-2"_s) != nullptr; }));
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        applyLook(look);
        for (int index = 0; index < 3; ++index) {
            QQuickItem *card = screen.item(u"message-element-%1"_s.arg(index));
            ASSERT_NE(card, nullptr);
            QList<QQuickItem *> items;
            visibleItems(card, items);
            QQuickItem *remove = nullptr;
            double picture = 0;
            for (QQuickItem *item : std::as_const(items)) {
                if (item->objectName().startsWith(u"remove-element-"_s)) {
                    remove = item;
                }
                if (item->inherits("QQuickImage") || (isText(item) && item->parentItem() != card &&
                                                      item->property("maximumLineCount").toInt() != 2)) {
                    picture = std::max(picture, std::min(item->width(), item->height()));
                }
            }
            ASSERT_NE(remove, nullptr);
            const double chip = card->width() - 5;
            EXPECT_LE(remove->width(), chip / 4 + 0.5) << "removal control of card " << index;
            EXPECT_LE(remove->width() * remove->height(), chip * card->height() / 4) << "card " << index;
            EXPECT_GE(picture, 36) << "picture of card " << index;
        }
        capture(u"message-"_s + QLatin1String(look.name));
    }
}

// In high contrast every card is white; the band at its top carries its word class in the key's strong
// color, as drawn on screen.
TEST_F(ScreenLayoutTest, HighContrastShowsTheWordClassAsABandOnTheCard)
{
    applyLook(looks[1]);
    const QImage shot = m_window.grabWindow();
    const ThemeColors colors = ThemeColors::forContrast(true);
    const QList<std::pair<QString, QString>> cards{{u"quick-symbol_me"_s, u"people"_s},
                                                   {u"quick-symbol_want"_s, u"actions"_s}};
    for (const auto &[name, wordClass] : cards) {
        QQuickItem *card = screen.item(name);
        ASSERT_NE(card, nullptr) << name.toStdString();
        const QPointF top = card->mapToScene(QPointF(card->width() / 2, 4));
        const QPointF middle = card->mapToScene(QPointF(4, card->height() / 2));
        const qreal ratio = shot.devicePixelRatio();
        EXPECT_EQ(shot.pixelColor((top * ratio).toPoint()).rgb(), colors.wordClassBand(wordClass).rgb())
            << name.toStdString();
        EXPECT_EQ(shot.pixelColor((middle * ratio).toPoint()).rgb(), QColor(Qt::white).rgb())
            << name.toStdString();
    }
}

} // namespace
