// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen follows its window being minimised or hidden and shown again (on Linux the
// application is only ever "active" or "inactive"): hidden, the review's draft is dropped and the
// screen stops; shown again, it reloads.
#include "tests/support/home_screen_fixture.h"
#include "tests/support/screen_driver.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

class CommunicationScreenVisibilityTest : public HomeScreenFixture
{
protected:
    /** Opens the review with the real speak button and gives its first wording. */
    QString reviewFirstOption()
    {
        if (!screen.click(u"review-message"_s) ||
            !waitUntil([this] { return screen.item(u"sentence-option-0"_s) != nullptr; })) {
            return {};
        }
        return screen.item(u"sentence-option-0"_s)->property("text").toString();
    }

    bool closeReview()
    {
        screen.key(Qt::Key_Escape);
        return waitUntil([this] { return screen.item(u"sentence-option-0"_s) == nullptr; });
    }
};

TEST_F(CommunicationScreenVisibilityTest, AMinimisedWindowDropsTheReviewDraftAndReloadsWhenShownAgain)
{
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    ASSERT_TRUE(screen.click(u"quick-symbol_eat"_s));
    ASSERT_EQ(reviewFirstOption(), u"Yo quiero comer."_s);

    // The person edits the wording and closes the review: reopened, the edit is still there.
    ASSERT_TRUE(screen.click(u"sentence-option-0"_s));
    screen.key(Qt::Key_End, Qt::ControlModifier);
    screen.key(Qt::Key_Backspace);
    screen.type(u" ya."_s);
    ASSERT_TRUE(closeReview());
    ASSERT_EQ(reviewFirstOption(), u"Yo quiero comer ya."_s);
    ASSERT_TRUE(closeReview());

    // Minimised, the screen stops; shown again, it reloads and the review starts from the sentence.
    m_window.showMinimized();
    ASSERT_TRUE(waitUntil([this] { return !viewModel().screenOpen(); }))
        << "minimising did not hide the screen";
    EXPECT_FALSE(viewModel().isActive());
    m_window.showNormal();
    ASSERT_TRUE(waitUntil([this] { return viewModel().screenOpen() && !viewModel().loading(); }));
    EXPECT_EQ(viewModel().message().size(), 3) << "the message is kept";
    EXPECT_EQ(reviewFirstOption(), u"Yo quiero comer."_s) << "the draft outlived the hidden window";
    ASSERT_TRUE(closeReview());

    // Hidden altogether (another desktop, a tray), the same.
    m_window.hide();
    ASSERT_TRUE(waitUntil([this] { return !viewModel().screenOpen(); }));
    m_window.show();
    ASSERT_TRUE(waitUntil([this] { return viewModel().screenOpen(); }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

} // namespace
