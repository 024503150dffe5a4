// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/localization/app_strings.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Covers the vocabulary texts in two parts. The first test walks the properties of the group,
// obtained from the full catalog, and looks for gaps and percent signs. The second builds the
// group directly and calls the methods that take item names, counts or codes, since the property
// walk cannot reach those.
TEST(VocabularyStrings, EveryTextExistsInBothLanguagesWithoutPlaceholders)
{
    const VocabularyStrings spanish = AppStrings(QLocale(u"es_AR"_s)).vocabulary();
    const VocabularyStrings english = AppStrings(QLocale(u"en_GB"_s)).vocabulary();
    const QMetaObject &meta = VocabularyStrings::staticMetaObject;
    // The floor of 50 is a rough guard: a group that lost much of its content would otherwise
    // pass, because the loop checks whatever remains.
    ASSERT_GT(meta.propertyCount(), 50);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString es = property.readOnGadget(&spanish).toString();
        const QString en = property.readOnGadget(&english).toString();
        // Only presence is checked here, so a word that is the same in Spanish and English is
        // accepted.
        EXPECT_FALSE(es.isEmpty()) << property.name();
        EXPECT_FALSE(en.isEmpty()) << property.name();
        EXPECT_FALSE(es.contains(u'%') || en.contains(u'%')) << property.name();
    }
    EXPECT_EQ(spanish.catalogTitle(), u"Biblioteca de pictogramas"_s);
    EXPECT_EQ(english.catalogTitle(), u"Pictogram library"_s);
    EXPECT_EQ(spanish.writeACategory(), u"Escribí una categoría."_s);
}

// Names given by the caller stay as they are in both languages: "Casa" and "AGUA" are inserted,
// never translated.
TEST(VocabularyStrings, TextsThatNameAnItem)
{
    const VocabularyStrings spanish;
    const VocabularyStrings english(TextLanguage(QLocale(u"en_US"_s)));
    EXPECT_EQ(spanish.addLabel(u"AGUA"_s), u"Agregar AGUA"_s);
    EXPECT_EQ(spanish.inBoardLabel(u"AGUA"_s), u"AGUA, en tu tablero"_s);
    EXPECT_EQ(spanish.deleteBoardTitle(u"Casa"_s), u"¿Eliminar «Casa»?"_s);
    EXPECT_EQ(spanish.noRoom(u"Casa"_s), u"Casa · Sin lugar"_s);
    EXPECT_EQ(english.removeFromBoard(u"AGUA"_s), u"Remove AGUA from my board"_s);
    // An item that itself holds "%1" is shown as written.
    EXPECT_EQ(spanish.moveBefore(u"50%1"_s), u"Mover 50%1 antes"_s);

    // The first number is the total of options and the second is how many are visible, so 57 and
    // 24 must not be swapped.
    EXPECT_EQ(spanish.catalogStatus(u"Comida"_s, 57, 24), u"Comida · 57 opciones · 24 visibles"_s);
    struct Scope
    {
        QString filter;
        QStringList narrowedTo;
        QString spanish;
        QString english;
    };
    // With several narrowing categories, commas separate the names and the last pair is joined by
    // "y" or "and": Personas, Comida, Lugares becomes "Personas, Comida y Lugares". After a filter
    // name the phrase continues in lower case.
    const QList<Scope> scopes = {
        {u""_s, {}, u"Todas las categorías"_s, u"All categories"_s},
        {u"Comida"_s, {}, u"Comida"_s, u"Comida"_s},
        {u""_s, {u"Lugares"_s}, u"Solo lo relacionado con Lugares"_s, u"Only what relates to Lugares"_s},
        {u"Acciones"_s,
         {u"Personas"_s, u"Comida"_s, u"Lugares"_s},
         u"Acciones, solo lo relacionado con Personas, Comida y Lugares"_s,
         u"Acciones, only what relates to Personas, Comida and Lugares"_s},
    };
    for (const Scope &scope : scopes) {
        EXPECT_EQ(spanish.catalogScope(scope.filter, scope.narrowedTo), scope.spanish);
        EXPECT_EQ(english.catalogScope(scope.filter, scope.narrowedTo), scope.english);
    }
    // One card needs its own singular sentence, in which the noun and the participle both change.
    EXPECT_EQ(spanish.cardsAdded(1), u"1 tarjeta agregada"_s);
    EXPECT_EQ(spanish.cardsAdded(3), u"3 tarjetas agregadas"_s);
    EXPECT_EQ(english.cardsAdded(3), u"3 cards added"_s);
    EXPECT_EQ(spanish.partOfSpeechName(u"interjection"_s), u"Interjección"_s);
    EXPECT_EQ(english.partOfSpeechName(u"noun"_s), u"Noun"_s);
    EXPECT_EQ(spanish.colorName(4), u"Rosa"_s);
    // Index 4 is still a named color, while 5 yields an empty string instead of a failure.
    EXPECT_EQ(spanish.colorName(5), QString());
}
