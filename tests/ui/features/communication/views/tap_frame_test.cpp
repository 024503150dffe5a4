// SPDX-License-Identifier: GPL-3.0-or-later
// A tapped card is drawn in the next frame without waiting for the suggestions: their lists change
// only once that frame has taken over the scene, and then show in the frame after it.
#include "tests/support/home_screen_fixture.h"
#include "tests/support/screen_driver.h"

#include <QAbstractItemModel>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

class TapFrameTest : public HomeScreenFixture
{
};

TEST_F(TapFrameTest, TheFrameThatShowsATappedCardIsTakenOverBeforeTheSuggestionsChange)
{
    MessageSuggestions *suggestions = viewModel().suggestions();
    QAbstractItemModel *row = suggestions->boardRecommendationsModel();
    // The suggestions for the empty message are shown first (the fixture's refresh timer is manual).
    clock.latest().fire();
    ASSERT_TRUE(waitUntil([&]() { return row->rowCount() > 0; }));
    QTest::qWait(100);

    // What each list has done by the time a frame takes the scene over (the render thread may be the
    // one that tells).
    std::atomic<bool> messageChanged{false};
    std::atomic<bool> suggestionsChanged{false};
    std::atomic<int> framesWithTheCard{0};
    std::atomic<bool> suggestionsInTheCardsFrame{false};
    const auto changed = [&]() { suggestionsChanged = true; };
    QObject::connect(row, &QAbstractItemModel::modelReset, &m_window, changed);
    QObject::connect(row, &QAbstractItemModel::rowsInserted, &m_window, changed);
    QObject::connect(row, &QAbstractItemModel::rowsRemoved, &m_window, changed);
    QObject::connect(row, &QAbstractItemModel::dataChanged, &m_window, changed);
    QObject::connect(&viewModel(), &CommunicationViewModel::messageChanged, &m_window,
                     [&]() { messageChanged = true; });
    QObject::connect(
        &m_window, &QQuickWindow::afterSynchronizing, &m_window,
        [&]() {
            if (messageChanged && framesWithTheCard++ == 0) {
                suggestionsInTheCardsFrame = suggestionsChanged.load();
            }
        },
        Qt::DirectConnection);

    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(waitUntil([&]() { return suggestionsChanged.load(); })) << "the suggestions never followed";
    EXPECT_EQ(viewModel().message().size(), 1);
    EXPECT_GE(framesWithTheCard.load(), 1);
    EXPECT_FALSE(suggestionsInTheCardsFrame.load()) << "the card's frame waited for the suggestions";

    // The engine's answer for the new message still arrives, and the row shows it.
    ASSERT_TRUE(suggestions->refreshPending());
    clock.latest().fire();
    ASSERT_TRUE(waitUntil([&]() {
        const QList<Recommendation> expected = suggestions->boardRecommendations();
        if (expected.isEmpty() || row->rowCount() != expected.size()) {
            return false;
        }
        return row->data(row->index(0, 0), SymbolListModel::SymbolIdRole).toString() ==
               expected.first().symbol().symbolId();
    }));
}

} // namespace
