// SPDX-License-Identifier: GPL-3.0-or-later
// A long grid of cards read for scanning: every cell of its model is in the tree, in lines of the
// grid's columns and blocks of lines, and a cell far below is made when it is brought into view.
#include "app/ui/core/access/item_scan_tree.h"
#include "app/ui/core/access/scan_target.h"
#include "tests/support/qml_snippet.h"
#include "tests/support/screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::createQmlSnippet;

namespace {

// 200 cards, four to a line, in a grid that shows about two lines.
constexpr auto gridQml = R"(
    import QtQuick
    import Parlima
    Window {
        width: 420; height: 300; visible: true
        Item {
            objectName: "screen"
            anchors.fill: parent
            GridView {
                objectName: "grid"
                width: 400; height: 200
                clip: true
                cellWidth: 100; cellHeight: 100
                model: 200
                delegate: Rectangle {
                    required property int index
                    objectName: "card-" + index
                    width: 90; height: 90
                    Accessible.role: Accessible.Button
                    Accessible.name: "Tarjeta " + (index + 1)
                    ScanTarget.kind: ScanTarget.Item
                }
            }
        }
    })";

class ItemScanTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = createQmlSnippet(m_engine, gridQml);
        auto *window = qobject_cast<QQuickWindow *>(m_root.get());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        m_screen = m_root->findChild<QQuickItem *>(u"screen"_s);
        ASSERT_NE(m_screen, nullptr);
    }

    [[nodiscard]] QQuickItem *card(int index) const
    {
        return parlima::testing::findItem(m_screen, u"card-"_s + QString::number(index));
    }

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    QQuickItem *m_screen = nullptr;
};

} // namespace

TEST_F(ItemScanTreeTest, EveryCellOfALongGridIsInTheTreeInLinesAndBlocksAndIsMadeWhenReached)
{
    ASSERT_NE(card(0), nullptr);
    ASSERT_EQ(card(199), nullptr);
    ItemScanTree tree;
    tree.rebuild(m_screen);
    // 50 lines of four: blocks of eight lines (the square root of 50, rounded up), the last of two.
    ASSERT_EQ(tree.childCount({}), 7);
    EXPECT_EQ(tree.childCount({0}), 8);
    EXPECT_EQ(tree.childCount({6}), 2);
    EXPECT_EQ(tree.childCount({6, 1}), 4);
    EXPECT_EQ(tree.node({6})->first, 192);
    EXPECT_EQ(tree.node({6})->last, 199);

    // The last card is not made: it stands in the tree and is not pointed at.
    const ItemScanTree::Node *last = tree.node({6, 1, 3});
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->unmade);
    EXPECT_EQ(last->first, 199);
    // Brought into view, it is made and read as itself; the tree keeps its shape.
    EXPECT_TRUE(tree.scrollIntoView(last));
    tree.rebuild(m_screen);
    ASSERT_NE(card(199), nullptr);
    ASSERT_EQ(tree.childCount({}), 7);
    const ItemScanTree::Node *made = tree.node({6, 1, 3});
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->unmade);
    EXPECT_EQ(made->item, card(199));
    const QRectF shown = card(199)->mapRectToScene(QRectF(0, 0, 90, 90));
    EXPECT_EQ(tree.itemAt(shown.center()), made);
    // Already in view: nothing moves.
    EXPECT_FALSE(tree.scrollIntoView(made));
}
