// SPDX-License-Identifier: GPL-3.0-or-later
// The word classes that color the board's cards, over the real built-in cards; card lists updated
// by rows, so a view keeps the delegates of the cards that stay.
#include "app/ui/features/communication/view_models/symbol_list_model.h"

#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"
#include "tests/support/built_in_vocabulary.h"
#include "tests/support/qt_printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::builtInVocabulary;

namespace {

// Checks the list model that feeds the card board. The first test loads a group of the built-in
// vocabulary into a model in its default update mode and reads the cards back with get. The row
// tests use small made-up cards: they fill a by-rows model, attach a ViewOfRows, set a second
// list, and compare what the view gathered from the signals with what the case allows. The first
// list has to be set before the view and the spy exist, or filling the model would count as a
// change.
TEST(SymbolListModel, CoreWordsKeepTheirPlacesIdsAndColors)
{
    const SymbolVocabulary vocabulary = builtInVocabulary();
    // The group comes after every group of the first board, so none of those moves.
    const QStringList groups{u"Inicio"_s,    u"Respuestas"_s, u"Necesidades"_s, u"Personas"_s, u"Acciones"_s,
                             u"Bienestar"_s, u"Emociones"_s,  u"Bebidas"_s,     u"Comida"_s,   u"Lugares"_s,
                             u"Tiempo"_s,    u"Objetos"_s,    u"Partículas"_s,  u"Palabras"_s};
    // Compares names and order at once, so a group that is added, renamed or moved fails here
    // until this list changes too.
    EXPECT_EQ(vocabulary.categories(), groups);

    // Four to a row: pointing and owning, questions, greetings, descriptions and amounts, places,
    // time, numbers.
    struct Card
    {
        QString id;
        QString lemma;
        QString wordClass;
    };
    // Position in this list is the expected row. The class is checked apart from the place: "nada"
    // and "algo" stand in the sixth row of four, yet their class is people, while "poco" in the
    // seventh is descriptions.
    const QList<Card> expected{
        {u"symbol_word_esto"_s, u"esto"_s, u"people"_s},
        {u"symbol_word_eso"_s, u"eso"_s, u"people"_s},
        {u"symbol_word_mi"_s, u"mi"_s, u"people"_s},
        {u"symbol_word_tu"_s, u"tu"_s, u"people"_s},
        {u"symbol_word_que"_s, u"qué"_s, u"questions"_s},
        {u"symbol_word_quien"_s, u"quién"_s, u"questions"_s},
        {u"symbol_word_donde"_s, u"dónde"_s, u"questions"_s},
        {u"symbol_word_cuando"_s, u"cuándo"_s, u"questions"_s},
        {u"symbol_word_como"_s, u"cómo"_s, u"questions"_s},
        {u"symbol_word_cuanto"_s, u"cuánto"_s, u"questions"_s},
        {u"symbol_word_cual"_s, u"cuál"_s, u"questions"_s},
        {u"symbol_word_por_que"_s, u"por qué"_s, u"questions"_s},
        {u"symbol_word_hola"_s, u"hola"_s, u"social"_s},
        {u"symbol_word_chau"_s, u"chau"_s, u"social"_s},
        {u"symbol_word_buen_dia"_s, u"buen día"_s, u"social"_s},
        {u"symbol_word_perdon"_s, u"perdón"_s, u"social"_s},
        {u"symbol_word_bien"_s, u"bien"_s, u"descriptions"_s},
        {u"symbol_word_mal"_s, u"mal"_s, u"descriptions"_s},
        {u"symbol_word_muy"_s, u"muy"_s, u"descriptions"_s},
        {u"symbol_word_mucho"_s, u"mucho"_s, u"descriptions"_s},
        {u"symbol_word_nada"_s, u"nada"_s, u"people"_s},
        {u"symbol_word_algo"_s, u"algo"_s, u"people"_s},
        {u"symbol_word_todo"_s, u"todo"_s, u"people"_s},
        {u"symbol_word_otro"_s, u"otro"_s, u"people"_s},
        {u"symbol_word_aca"_s, u"acá"_s, u"descriptions"_s},
        {u"symbol_word_alla"_s, u"allá"_s, u"descriptions"_s},
        {u"symbol_word_tambien"_s, u"también"_s, u"descriptions"_s},
        {u"symbol_word_poco"_s, u"poco"_s, u"descriptions"_s},
        {u"symbol_word_ya"_s, u"ya"_s, u"time"_s},
        {u"symbol_word_todavia"_s, u"todavía"_s, u"time"_s},
        {u"symbol_word_siempre"_s, u"siempre"_s, u"time"_s},
        {u"symbol_word_nunca"_s, u"nunca"_s, u"time"_s},
        {u"symbol_word_uno"_s, u"uno"_s, u"descriptions"_s},
        {u"symbol_word_dos"_s, u"dos"_s, u"descriptions"_s},
        {u"symbol_word_tres"_s, u"tres"_s, u"descriptions"_s},
        {u"symbol_word_cuatro"_s, u"cuatro"_s, u"descriptions"_s},
    };
    SymbolListModel model;
    // Attached before the cards are set, so it watches that change as well. In Fatal mode a broken
    // model contract ends the test program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setSymbols(vocabulary.symbolsForCategory(QString::fromUtf16(SymbolVocabulary::coreWordGroup)));
    // Has to stop the test on a mismatch, because the loop indexes expected by the model's rows
    // and a longer model would read past its end.
    ASSERT_EQ(model.count(), expected.size());
    for (int row = 0; row < model.count(); ++row) {
        const QVariantMap card = model.get(row);
        SCOPED_TRACE(expected[row].id.toStdString());
        EXPECT_EQ(card.value(u"symbolId"_s).toString(), expected[row].id);
        // The lemma is the plain word, so the grammar's word classes reach the card.
        EXPECT_EQ(card.value(u"lemma"_s).toString(), expected[row].lemma);
        // The label is the lemma in capitals with its accents kept, so "qué" has to show as "QUÉ".
        EXPECT_EQ(card.value(u"label"_s).toString(), expected[row].lemma.toUpper());
        EXPECT_EQ(card.value(u"wordClass"_s).toString(), expected[row].wordClass);
        EXPECT_FALSE(card.value(u"particle"_s).toBool());
    }

    // The cards of the first board follow the same key: nouns and descriptions have their colors too.
    const QList<std::pair<QString, QString>> firstBoard{
        {u"symbol_me"_s, u"people"_s},          {u"symbol_expanded_7185_nosotros"_s, u"people"_s},
        {u"symbol_want"_s, u"actions"_s},       {u"symbol_stop"_s, u"actions"_s},
        {u"symbol_yes"_s, u"social"_s},         {u"symbol_urgent"_s, u"social"_s},
        {u"symbol_now"_s, u"time"_s},           {u"symbol_water"_s, u"nouns"_s},
        {u"symbol_happy"_s, u"descriptions"_s}, {u"symbol_particle_con"_s, QString()},
    };
    // The particle card is expected to have an empty class, which means no color of its own.
    for (const auto &[id, wordClass] : firstBoard) {
        EXPECT_EQ(SymbolListModel::wordClassOf(*vocabulary.find(id)), wordClass) << qPrintable(id);
    }
}

// The id doubles as the lemma and, in capitals, as the default label, so "a" shows as "A" and a
// label is enough to tell which card a row holds. The remaining fields are fixed: two cards with
// the same id and label are equal in content. Passing a label gives the same card with a new text.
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

// Turns "a b c" into three cards in that order. Empty parts are skipped, so extra spaces add no
// card and an empty text gives an empty list.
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
    // Copies the rows the model already has before connecting, so they appear in m_rows but not in
    // m_built. From then on the signals alone change the copy.
    explicit ViewOfRows(SymbolListModel &model)
        : m_model(model)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            m_rows << label(row);
        }
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    // Goes upwards so that each insert lands at its final place: for rows 2 to 3
                    // the first goes in at 2 and the next at 3. The labels are read during the
                    // signal, so the model must already hold the new cards when it emits.
                    for (int row = first; row <= last; ++row) {
                        m_rows.insert(row, label(row));
                        m_built << label(row);
                    }
                });
        // Both ends of the range are included, hence the plus one: first 1 and last 3 remove three
        // rows.
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { m_rows.remove(first, last - first + 1); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    // A row is logged even if its label stays the same, which lets a test notice a
                    // change in another role. Two signals over one row would log it twice.
                    for (int row = from.row(); row <= to.row(); ++row) {
                        m_rows[row] = label(row);
                        m_rebound << row;
                    }
                });
        // A reset is counted but the copy is not reloaded, since the row tests expect none.
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { ++m_resets; });
    }

    // Asks the model, not the copy in m_rows, so the row must be valid in the model at the time of
    // the call.
    [[nodiscard]] QString label(int row) const
    {
        return m_model.data(m_model.index(row), SymbolListModel::LabelRole).toString();
    }
    QStringList m_rows;
    // Labels of the inserted rows, in the order they were inserted.
    QStringList m_built;
    // Row numbers as they were when the signal came; later inserts or removals do not shift them.
    QList<int> m_rebound;
    int m_resets = 0;

private:
    // Held by reference, so the model must outlive the view; the tests declare the model first.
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
    // Cards shared at the start or end are expected to stay untouched, and the rest to reuse rows
    // before any is built or removed. From "a b" to "x y z b", row 0 is rebound to X, Y and Z are
    // built, and B moves to row 3 without a rebind. From "a b c d" to "a y", row 1 is rebound and
    // two rows go. With eight new suggestions each position holds another card, so all eight
    // rebind and none is built.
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
        // Warning mode logs a broken contract and lets the remaining cases run.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setSymbols(cards(c.before));
        ViewOfRows view(model);
        QSignalSpy counted(&model, &SymbolListModel::countChanged);
        model.setSymbols(cards(c.after));

        QStringList expected;
        for (const AacSymbol &symbol : cards(c.after)) {
            expected << symbol.label();
        }
        // The copy was built from signals, so a missing, extra or misplaced signal shows up here
        // even when the model's own data is right.
        EXPECT_EQ(view.m_rows, expected);
        EXPECT_EQ(view.m_resets, 0);
        EXPECT_EQ(view.m_built, c.built);
        EXPECT_EQ(view.m_rebound, c.rebound);
        // The count signal is due once when the sizes differ, as from 4 cards to 2, and not at all
        // when they match, as from 8 to 8.
        EXPECT_EQ(counted.count(), cards(c.before).size() == cards(c.after).size() ? 0 : 1);
    }
}

TEST(SymbolListModelRows, ARenamedCardAndAChangedPersonalMarkRebindOnlyTheirRows)
{
    SymbolListModel model(nullptr, SymbolListModel::Updates::byRows);
    model.setSymbols(cards(u"a b c"_s));
    ViewOfRows view(model);

    // The second card keeps its id and changes its label, so comparing ids alone would miss the
    // update.
    model.setSymbols({card(u"a"_s), card(u"b"_s, u"NUEVO"_s), card(u"c"_s)});
    EXPECT_EQ(view.m_rows, (QStringList{u"A"_s, u"NUEVO"_s, u"C"_s}));
    EXPECT_EQ(view.m_rebound, QList<int>{1});

    // The log adds up over changes; without clearing it the next check would see rows 1 and 2.
    view.m_rebound.clear();
    // The cards equal the previous ones and just the set of personal ids differs, so the rebind of
    // row 2 can come from the mark alone.
    model.setSymbols({card(u"a"_s), card(u"b"_s, u"NUEVO"_s), card(u"c"_s)}, {u"c"_s});
    EXPECT_EQ(view.m_rebound, QList<int>{2});
    EXPECT_TRUE(model.data(model.index(2), SymbolListModel::PersonalRole).toBool());
    EXPECT_EQ(view.m_resets, 0);
}

} // namespace
