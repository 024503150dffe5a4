// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen's ways into the catalog, the personal pictograms and the personal boards, over the
// live start-up of a fresh profile, driven by the controls' keys with real mouse and key events.
#include "app/ui/core/images/decoded_image_cache.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/core/qml/qml_module.h"
#include "app/ui/features/communication/view_models/pictogram_catalog_view_model.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/screen_driver.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

class CommunicationScreenVocabularyTest : public HomeScreenFixture
{
protected:
    /** Whether the card called @p name is wholly inside the open group's visible area. */
    [[nodiscard]] bool shown(const QString &name) const
    {
        QQuickItem *card = screen.item(name);
        QQuickItem *grid = screen.item(u"board-group-content-Palabras"_s);
        return card != nullptr && grid != nullptr &&
               grid->mapRectToScene(grid->boundingRect())
                   .contains(card->mapRectToScene(card->boundingRect()));
    }

    /** Checks on a screenshot that each board card is filled with its color. */
    void expectFills(const QList<std::pair<QString, QString>> &fills)
    {
        const QImage shot = m_window.grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        for (const auto &[id, fill] : fills) {
            QQuickItem *card = screen.item(u"board-symbol-"_s + id);
            ASSERT_TRUE(shown(u"board-symbol-"_s + id)) << qPrintable(id);
            const QPointF corner = card->mapToScene(QPointF(7, 7)) * ratio;
            EXPECT_EQ(shot.pixelColor(corner.toPoint()).name(), fill) << qPrintable(id);
        }
    }

    /** Turns the mouse wheel over the open group, a notch at a time, until the card called @p name
     * shows whole. */
    void scrollIntoView(const QString &name)
    {
        QQuickItem *content = screen.item(u"board-group-content-Palabras"_s);
        ASSERT_NE(content, nullptr);
        const QPoint middle = screen.centerOf(content);
        QTest::mouseMove(&m_window, middle);
        for (int turn = 0; turn < 20 && !shown(name); ++turn) {
            const qreal before = content->property("contentY").toReal();
            QWheelEvent wheel(middle, m_window.mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(&m_window, &wheel);
            waitUntil(
                [content, before] {
                    const bool moved = content->property("contentY").toReal() != before ||
                                       content->property("atYEnd").toBool();
                    return moved && !content->property("moving").toBool();
                },
                std::chrono::seconds(1)); // a notch that does not scroll is turned again
        }
    }

    // Needs a live session whose catalogue object is a PictogramCatalogViewModel, because the
    // result of the cast is dereferenced directly.
    PictogramCatalogViewModel &catalog()
    {
        return *qobject_cast<PictogramCatalogViewModel *>(session()->catalog());
    }
};

} // namespace

TEST_F(CommunicationScreenVocabularyTest, ACatalogPictogramUsedInThePhraseGoesIntoTheMessage)
{
    ASSERT_TRUE(screen.click(u"add-board-pictograms"_s));
    ASSERT_TRUE(
        waitUntil([this] { return screen.item(u"catalog-search"_s) != nullptr && !catalog().loading(); }));
    screen.type(u"agua"_s);
    screen.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !catalog().loading() && catalog().loadedCount() > 0; }));
    const QString first = catalog().items().first().symbolId();
    ASSERT_TRUE(screen.click(u"catalog-card-"_s + first));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"pictogram-use-in-phrase"_s) != nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"pictogram-use-in-phrase"_s)->isVisible(); }));
    ASSERT_TRUE(screen.click(u"pictogram-use-in-phrase"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().message().size() == 1; }));
    EXPECT_EQ(viewModel().messageSymbols().first().symbolId(), first);
    EXPECT_TRUE(waitUntil([this] { return !catalog().isOpen(); }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenVocabularyTest, TheCoreWordsOpenAsAGroupColoredByWordClass)
{
    ASSERT_TRUE(screen.click(u"board-group-Palabras"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"board-symbol-symbol_word_que"_s) != nullptr; }));
    EXPECT_EQ(viewModel().selectedCategory(), u"Palabras"_s);
    ASSERT_TRUE(screen.tap(u"board-symbol-symbol_word_que"_s));
    expectFills({{u"symbol_word_eso"_s, u"#fff2be"_s}});
    // The greetings lie a row further down, below the row of suggestions.
    scrollIntoView(u"board-symbol-symbol_word_hola"_s);
    ASSERT_TRUE(screen.click(u"board-symbol-symbol_word_hola"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().message().size() == 2; }));
    EXPECT_EQ(viewModel().messageSymbols().at(0).symbolId(), u"symbol_word_que"_s);
    EXPECT_EQ(viewModel().messageSymbols().at(1).lemma(), u"hola"_s);

    // Each card shows the fill of its word class, just inside its rounded corner; the first card
    // («esto») holds the focus ring, so the others are looked at.
    expectFills({{u"symbol_word_que"_s, u"#ebddf5"_s}, {u"symbol_word_hola"_s, u"#ffe1da"_s}});

    // The time words are further down: the person scrolls the group with the wheel.
    scrollIntoView(u"board-symbol-symbol_word_nunca"_s);
    ASSERT_TRUE(waitUntil([this] { return shown(u"board-symbol-symbol_word_nunca"_s); }))
        << "the time words did not scroll into view";
    expectFills({{u"symbol_word_poco"_s, u"#dce3ff"_s},
                 {u"symbol_word_siempre"_s, u"#ddedfc"_s},
                 {u"symbol_word_nunca"_s, u"#ddedfc"_s}});
    ASSERT_TRUE(screen.click(u"board-symbol-symbol_word_nunca"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().message().size() == 3; }));
    EXPECT_EQ(viewModel().messageSymbols().at(2).symbolId(), u"symbol_word_nunca"_s);
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenVocabularyTest, TheBoardOpensThePersonalPictogramsAndThePersonalBoards)
{
    ASSERT_TRUE(screen.click(u"manage-personal-vocabulary"_s));
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *empty = screen.item(u"personal-vocabulary-empty"_s);
        return empty != nullptr && empty->isVisible();
    }));
    screen.key(Qt::Key_Escape);
    // Destroyed and hidden both count as closed. The next control lies on the board behind, so the
    // dialog has to be gone before it is clicked.
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *dialog = screen.item(u"personal-vocabulary-dialog"_s);
        return dialog == nullptr || !dialog->isVisible();
    }));

    ASSERT_TRUE(screen.click(u"open-personal-boards"_s));
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *message = screen.item(u"boards-message"_s);
        return message != nullptr && message->isVisible() &&
               message->property("text") == u"Todavía no hay tableros propios."_s;
    }));
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *dialog = screen.item(u"personal-boards-dialog"_s);
        return dialog == nullptr || !dialog->isVisible();
    }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}
