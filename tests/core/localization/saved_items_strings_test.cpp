// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/localization/app_strings.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Checks the texts of the saved items group in Spanish and English. The first test walks the
// group's Qt properties, so a property added later is checked without a new line here, while the
// second calls the methods that insert a label or a number.
TEST(SavedItemsStrings, EveryTextExistsInBothLanguagesWithoutPlaceholders)
{
    const SavedItemsStrings spanish = AppStrings(QLocale(u"es_AR"_s)).savedItems();
    const SavedItemsStrings english = AppStrings(QLocale(u"en_GB"_s)).savedItems();
    const QMetaObject &meta = SavedItemsStrings::staticMetaObject;
    // Guards the loop, which would pass without checking anything if the properties were not
    // registered.
    ASSERT_GT(meta.propertyCount(), 30);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString es = property.readOnGadget(&spanish).toString();
        const QString en = property.readOnGadget(&english).toString();
        EXPECT_FALSE(es.isEmpty()) << property.name();
        EXPECT_FALSE(en.isEmpty()) << property.name();
        // Catches a text left untranslated; a word spelled alike in both languages fails here too.
        EXPECT_NE(es, en) << property.name();
        EXPECT_FALSE(es.contains(u'%') || en.contains(u'%')) << property.name();
    }
    EXPECT_EQ(spanish.replaceMessageText(), u"Podés recuperar lo anterior con Deshacer."_s);
    EXPECT_EQ(english.title(), u"Saved"_s);
}

TEST(SavedItemsStrings, TextsThatNameAnItemOrANumber)
{
    // Without a language the group is Spanish, as the expected texts below show.
    const SavedItemsStrings spanish;
    const SavedItemsStrings english(TextLanguage(QLocale(u"en_GB"_s)));
    EXPECT_EQ(spanish.optionsOf(u"Saludo"_s), u"Opciones de Saludo"_s);
    EXPECT_EQ(spanish.moveToPositionTitle(u"Saludo"_s), u"Mover «Saludo» a la posición"_s);
    EXPECT_EQ(english.moveToPositionTitle(u"Hello"_s), u"Move “Hello” to position"_s);
    // A label holding "%1" or "%2" is shown as written.
    EXPECT_EQ(spanish.positionRow(3, u"50%1"_s), u"3. 50%1"_s);
    EXPECT_EQ(spanish.optionsOf(u"%2"_s), u"Opciones de %2"_s);
    EXPECT_EQ(spanish.upToCharacters(80), u"Escribí hasta 80 caracteres."_s);
    // The number is written without a thousands separator: 3000, not 3,000.
    EXPECT_EQ(english.upToCharacters(3000), u"Write up to 3000 characters."_s);
}
