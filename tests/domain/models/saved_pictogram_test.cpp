// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/models/saved_pictogram.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Checks which saved pictograms count as valid, and that changing the position gives a copy. An
// entry can be built with bad values; isValid is what tells them apart, so the table can hold
// invalid entries next to their expected result.
TEST(SavedPictogram, ValidityRules)
{
    const SavedPictogram good(u"arasaac:2349"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, 0);
    EXPECT_TRUE(good.isValid());

    // Most rows change one field of a valid entry, so a failure points at one rule. The values are
    // id, label, category, part of speech and position.
    const struct
    {
        SavedPictogram entry;
        bool valid;
        const char *why;
    } cases[] = {
        {{u"arasaac:1"_s, QString(60, u'a'), QString(40, u'b'), u"interjection"_s, 7}, true, "longest texts"},
        {{u"arasaac:1"_s, u" Perro "_s, u"Animales"_s, u"noun"_s, 0}, true, "spaces around are kept"},
        {{u"arasaac:1"_s, QString(61, u'a'), u"Animales"_s, u"noun"_s, 0}, false, "label of 61"},
        {{u"arasaac:1"_s, QString(59, u'a') + u" "_s + u" "_s, u"Animales"_s, u"noun"_s, 0},
         false,
         "untrimmed length counts"},
        {{u"arasaac:1"_s, u"   "_s, u"Animales"_s, u"noun"_s, 0}, false, "blank label"},
        {{u"arasaac:1"_s, u"Perro"_s, QString(41, u'b'), u"noun"_s, 0}, false, "category of 41"},
        {{u"arasaac:1"_s, u"Perro"_s, u"\t"_s, u"noun"_s, 0}, false, "blank category"},
        {{u"arasaac:1"_s, u"Perro"_s, u"Animales"_s, u"article"_s, 0}, false, "article"},
        {{u"arasaac:1"_s, u"Perro"_s, u"Animales"_s, u"Noun"_s, 0}, false, "case of the part of speech"},
        {{u"arasaac:1"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, -1}, false, "negative position"},
        {{u"symbol_yes"_s, u"Sí"_s, u"Respuestas"_s, u"adverb"_s, 0}, false, "built-in id"},
        {{u"arasaac:"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, 0}, false, "no number"},
        {{u"arasaac:12\n"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, 0}, false, "trailing line break"},
        {{u"arasaac:١٢"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, 0}, false, "non-ASCII digits"},
        {{u"ARASAAC:12"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, 0}, false, "upper-case prefix"},
    };
    // The reason is printed on failure, since the compared booleans alone would not show which row
    // failed.
    for (const auto &c : cases) {
        EXPECT_EQ(c.entry.isValid(), c.valid) << c.why;
    }
}

TEST(SavedPictogram, AtPositionCopiesAndNamesCoverTheAllowedParts)
{
    const SavedPictogram entry(u"arasaac:2349"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, 4);
    const SavedPictogram moved = entry.atPosition(9);
    EXPECT_EQ(moved.position(), 9);
    EXPECT_EQ(entry.position(), 4);
    // Going back to position 4 gives an equal entry, so no other compared field changed on the
    // way.
    EXPECT_EQ(moved.atPosition(4), entry);

    ASSERT_EQ(partOfSpeechNames().size(), 9);
    // The order of the names is fixed too, not only their number.
    EXPECT_EQ(partOfSpeechNames().at(5), std::make_pair(u"preposition"_s, u"Preposición"_s));
    // Ties the list of names to isValid: a part of speech added to the list but not accepted there
    // fails here.
    for (const auto &[partOfSpeech, name] : partOfSpeechNames()) {
        EXPECT_TRUE(SavedPictogram(u"arasaac:1"_s, u"x"_s, u"y"_s, partOfSpeech, 0).isValid())
            << qPrintable(name);
    }
}
