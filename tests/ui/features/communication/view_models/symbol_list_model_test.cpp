// SPDX-License-Identifier: GPL-3.0-or-later
// Card lists updated by rows: a view keeps the delegates of the cards that stay.
#include "app/ui/features/communication/view_models/symbol_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

AacSymbol card(const QString &id, const QString &label = {})
{
    return AacSymbol({.symbolId = id,
                      .source = u"builtin"_s,
                      .lemma = id,
                      .label = label.isEmpty() ? id.toUpper() : label,
                      .emoji = {},
                      .imageAsset = {},
                      .partOfSpeech = u"noun"_s,
                      .category = u"Comida"_s,
                      .aliases = {},
                      .tags = {}});
}

QList<AacSymbol> cards(const QString &ids)
{
    QList<AacSymbol> list;
    for (const QString &id : ids.split(u' ', Qt::SkipEmptyParts)) {
        list << card(id);
    }
    return list;
}

/** What a view sees: the labels of its rows, kept up to date from the model's row signals alone. */
class ViewOfRows : public QObject
{
public:
    explicit ViewOfRows(SymbolListModel &model)
        : m_model(model)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            m_rows << label(row);
        }
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    for (int row = first; row <= last; ++row) {
                        m_rows.insert(row, label(row));
                        m_built << label(row);
                    }
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { m_rows.remove(first, last - first + 1); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    for (int row = from.row(); row <= to.row(); ++row) {
                        m_rows[row] = label(row);
                        m_rebound << row;
                    }
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { ++m_resets; });
    }

    [[nodiscard]] QString label(int row) const
    {
        return m_model.data(m_model.index(row), SymbolListModel::LabelRole).toString();
    }
    QStringList m_rows;
    QStringList m_built;
    QList<int> m_rebound;
    int m_resets = 0;

private:
    SymbolListModel &m_model;
};

TEST(SymbolListModelRows, ChangesReachTheViewByRowsAndLeaveTheCardsThatStayAlone)
{
    struct Case
    {
        const char *name;
        QString before;
        QString after;
        QStringList built;  // rows a view must build
        QList<int> rebound; // rows a view must rebind
    };
    const QList<Case> cases = {
        {"a card added at the end", u"a b c"_s, u"a b c d"_s, {u"D"_s}, {}},
        {"the first card removed", u"a b c"_s, u"b c"_s, {}, {}},
        {"one card replaced in the middle", u"a b c d"_s, u"a x c d"_s, {}, {1}},
        {"new suggestions after a tap",
         u"a b c d e f g h"_s,
         u"x a b c d e f g"_s,
         {},
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"fewer and other cards", u"a b c d"_s, u"a y"_s, {}, {1}},
        {"more and other cards", u"a b"_s, u"x y z b"_s, {u"Y"_s, u"Z"_s}, {0}},
        {"the same cards", u"a b c"_s, u"a b c"_s, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SymbolListModel model(nullptr, SymbolListModel::Updates::byRows);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setSymbols(cards(c.before));
        ViewOfRows view(model);
        QSignalSpy counted(&model, &SymbolListModel::countChanged);
        model.setSymbols(cards(c.after));

        QStringList expected;
        for (const AacSymbol &symbol : cards(c.after)) {
            expected << symbol.label();
        }
        EXPECT_EQ(view.m_rows, expected);
        EXPECT_EQ(view.m_resets, 0);
        EXPECT_EQ(view.m_built, c.built);
        EXPECT_EQ(view.m_rebound, c.rebound);
        EXPECT_EQ(counted.count(), cards(c.before).size() == cards(c.after).size() ? 0 : 1);
    }
}

TEST(SymbolListModelRows, ARenamedCardAndAChangedPersonalMarkRebindOnlyTheirRows)
{
    SymbolListModel model(nullptr, SymbolListModel::Updates::byRows);
    model.setSymbols(cards(u"a b c"_s));
    ViewOfRows view(model);

    model.setSymbols({card(u"a"_s), card(u"b"_s, u"NUEVO"_s), card(u"c"_s)});
    EXPECT_EQ(view.m_rows, (QStringList{u"A"_s, u"NUEVO"_s, u"C"_s}));
    EXPECT_EQ(view.m_rebound, QList<int>{1});

    view.m_rebound.clear();
    model.setSymbols({card(u"a"_s), card(u"b"_s, u"NUEVO"_s), card(u"c"_s)}, {u"c"_s});
    EXPECT_EQ(view.m_rebound, QList<int>{2});
    EXPECT_TRUE(model.data(model.index(2), SymbolListModel::PersonalRole).toBool());
    EXPECT_EQ(view.m_resets, 0);
}

} // namespace
