// SPDX-License-Identifier: GPL-3.0-or-later
// The word classes that colour the board's cards, over the real built-in cards.
#include "app/ui/features/communication/view_models/symbol_list_model.h"

#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"
#include "tests/support/qt_printers.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

SymbolVocabulary builtInCards()
{
    QList<AacSymbol> symbols;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        symbols << toSymbol(record);
    }
    return SymbolVocabulary(symbols);
}

TEST(SymbolListModel, CoreWordsKeepTheirPlacesIdsAndColours)
{
    const SymbolVocabulary vocabulary = builtInCards();
    // The group comes after every group of the first board, so none of those moves.
    const QStringList groups{u"Inicio"_s,    u"Respuestas"_s, u"Necesidades"_s, u"Personas"_s, u"Acciones"_s,
                             u"Bienestar"_s, u"Emociones"_s,  u"Bebidas"_s,     u"Comida"_s,   u"Lugares"_s,
                             u"Tiempo"_s,    u"Objetos"_s,    u"Partículas"_s,  u"Palabras"_s};
    EXPECT_EQ(vocabulary.categories(), groups);

    // Four to a row: pointing and owning, questions, greetings, descriptions and amounts, places,
    // time, numbers.
    struct Card
    {
        QString id;
        QString lemma;
        QString wordClass;
    };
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
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setSymbols(vocabulary.symbolsForCategory(QString::fromUtf16(SymbolVocabulary::coreWordGroup)));
    ASSERT_EQ(model.count(), expected.size());
    for (int row = 0; row < model.count(); ++row) {
        const QVariantMap card = model.get(row);
        SCOPED_TRACE(expected[row].id.toStdString());
        EXPECT_EQ(card.value(u"symbolId"_s).toString(), expected[row].id);
        // The lemma is the plain word, so the grammar's word classes reach the card.
        EXPECT_EQ(card.value(u"lemma"_s).toString(), expected[row].lemma);
        EXPECT_EQ(card.value(u"label"_s).toString(), expected[row].lemma.toUpper());
        EXPECT_EQ(card.value(u"wordClass"_s).toString(), expected[row].wordClass);
        EXPECT_FALSE(card.value(u"particle"_s).toBool());
    }

    // The cards of the first board keep the colours they had.
    const QList<std::pair<QString, QString>> firstBoard{
        {u"symbol_me"_s, u"people"_s},    {u"symbol_expanded_7185_nosotros"_s, u"people"_s},
        {u"symbol_want"_s, u"actions"_s}, {u"symbol_stop"_s, u"actions"_s},
        {u"symbol_yes"_s, u"social"_s},   {u"symbol_urgent"_s, u"social"_s},
        {u"symbol_now"_s, u"time"_s},     {u"symbol_water"_s, QString()},
        {u"symbol_happy"_s, QString()},   {u"symbol_particle_con"_s, QString()},
    };
    for (const auto &[id, wordClass] : firstBoard) {
        EXPECT_EQ(SymbolListModel::wordClassOf(*vocabulary.find(id)), wordClass) << qPrintable(id);
    }
}

} // namespace
