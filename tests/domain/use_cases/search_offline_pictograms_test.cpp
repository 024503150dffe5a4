// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/use_cases/search_offline_pictograms.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

CommunicationSequence messageOf(const QStringList &words)
{
    CommunicationSequence message = CommunicationSequence::empty();
    for (const QString &word : words) {
        // The size before adding numbers the element, so ids run element-0, element-1 and so on
        // without repeats. The longer sequence is what add returns, so it has to be assigned back.
        message = message.add(TextElement::create(u"element-"_s + QString::number(message.size()), word));
    }
    return message;
}

} // namespace

TEST(SearchOfflinePictograms, TheBoardAndTheMessageSayWhatComesNext)
{
    const QStringList places = {u"place"_s, u"building"_s, u"infrastructure"_s, u"transport"_s};
    const QStringList food = {u"food"_s, u"feeding"_s};
    const QStringList people = {u"person"_s, u"family"_s, u"profession"_s};
    // A context holds board names first and then search categories. "Inicio" and "Otros" add no
    // name of their own, "Comida" adds its name without categories, and a verb can add both:
    // "Personas" with "comer" gives both names but only the food categories. Upper case makes no
    // difference, as "IR" shows.
    const struct
    {
        QString board;
        QStringList words;
        PictogramSearchContext context;
    } cases[] = {
        {u"Inicio"_s, {}, {}},
        {u"Otros"_s, {u"quiero"_s}, {}},
        {u"Comida"_s, {}, {{u"Comida"_s}, {}}},
        {u"Inicio"_s, {u"quiero"_s, u"IR"_s}, {{u"Lugares"_s}, places}},
        {u"Inicio"_s, {u"vamos"_s, u"al"_s}, {{u"Lugares"_s}, places}},
        {u"Personas"_s, {u"comer"_s}, {{u"Personas"_s, u"Comida"_s}, food}},
        {u"Inicio"_s, {u"beber"_s}, {{u"Bebidas"_s}, {u"beverage"_s, u"drink"_s}}},
        {u"Inicio"_s, {u"Médico"_s}, {{u"Bienestar"_s}, {u"health"_s, u"body"_s, u"medicine"_s, u"pain"_s}}},
        // After "con", the nearest earlier verb adds what goes with it.
        {u"Inicio"_s,
         {u"comer"_s, u"ir"_s, u"con"_s},
         {{u"Personas"_s, u"Lugares"_s}, people + QStringList{u"place"_s, u"transport"_s}}},
        {u"Inicio"_s, {u"ir"_s, u"comer"_s, u"sin"_s}, {{u"Personas"_s, u"Comida"_s}, people + food}},
        {u"Inicio"_s, {u"con"_s}, {{u"Personas"_s}, people}},
        // Only the last element counts.
        {u"Inicio"_s, {u"comer"_s, u"pan"_s}, {}},
    };
    for (const auto &c : cases) {
        // One check serves all the rows, so the board and words are printed to tell which row
        // failed.
        EXPECT_EQ(SearchOfflinePictograms::contextFor(c.board, messageOf(c.words)), c.context)
            << c.board.toStdString() << " / " << c.words.join(u' ').toStdString();
    }
}
