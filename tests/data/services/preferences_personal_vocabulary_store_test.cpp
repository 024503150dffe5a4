// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Pins down the text form of the personal vocabulary: which entries survive decoding, which
// documents are refused as a whole, and the exact text that encoding gives. A bad entry is skipped
// on its own, while a bad version or list makes the decoder throw. The ids and positions are
// joined into strings such as "arasaac:2@2" so that one comparison covers both selection and
// order.
QStringList idsOf(const QList<SavedPictogram> &entries)
{
    QStringList ids;
    for (const SavedPictogram &entry : entries) {
        ids << entry.catalogId() + u"@"_s + QString::number(entry.position());
    }
    return ids;
}

} // namespace

TEST(PersonalVocabularyRecord, DecodeSkipsBadEntriesKeepsFirstOfEachPictogramAndSortsByPosition)
{
    // The skipped entries are a position given as a string, an unknown part of speech, a missing
    // part of speech, a position written as 1.0 and an element that is not an object.
    const QString text = uR"({"version": 1, "pictograms": [
        {"catalogId": "arasaac:9", "label": "Perro", "category": "Animales", "partOfSpeech": "noun", "position": 5},
        {"catalogId": "arasaac:9", "label": "Can", "category": "Animales", "partOfSpeech": "noun", "position": 0},
        {"catalogId": "arasaac:2", "label": "Gato", "category": "Animales", "partOfSpeech": "noun", "position": 2},
        {"catalogId": "arasaac:3", "label": "Pez", "category": "Animales", "partOfSpeech": "noun", "position": "1"},
        {"catalogId": "arasaac:4", "label": "Oso", "category": "Animales", "partOfSpeech": "article", "position": 1},
        {"catalogId": "arasaac:5", "label": "Ave", "category": "Animales", "position": 1},
        {"catalogId": "arasaac:6", "label": "Rana", "category": "Animales", "partOfSpeech": "noun", "position": 1.0},
        "arasaac:7",
        {"catalogId": "arasaac:8", "label": "Vaca", "category": "Animales", "partOfSpeech": "noun", "position": 9}
    ]})"_s;
    const QList<SavedPictogram> entries = decodePersonalVocabulary(text);
    // Of the two entries for arasaac:9 the first in the document wins, although the second has the
    // lower position, so duplicates are resolved before sorting. The positions 2, 5 and 9 are kept
    // as stored; closing the gaps is not the decoder's work.
    EXPECT_EQ(idsOf(entries), QStringList({u"arasaac:2@2"_s, u"arasaac:9@5"_s, u"arasaac:8@9"_s}));
    EXPECT_EQ(entries.at(1).label(), u"Perro"_s);
}

TEST(PersonalVocabularyRecord, RefusesUnknownDocuments)
{
    // Covers a wrong outer type, missing fields, an unknown version, a version given as a string,
    // a list that is an object, and text that is not JSON. All of them must give the same message.
    for (const QString &text : {u"[]"_s, u"{}"_s, u"{\"version\": 2, \"pictograms\": []}"_s,
                                u"{\"version\": \"1\", \"pictograms\": []}"_s, u"{\"version\": 1}"_s,
                                u"{\"version\": 1, \"pictograms\": {}}"_s, u"not json"_s}) {
        try {
            (void)decodePersonalVocabulary(text);
            ADD_FAILURE() << "decoded " << qPrintable(text);
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), u"Versión de vocabulario desconocida."_s);
        }
    }
}

TEST(PersonalVocabularyRecord, EncodesTheStoredFormInListOrder)
{
    // The positions match the list order, so decoding, which sorts by position, gives the same
    // list back. The second label checks that quotes are escaped and accented letters are written
    // as they are.
    const QList<SavedPictogram> entries = {{u"arasaac:9"_s, u"Perro"_s, u"Animales"_s, u"noun"_s, 0},
                                           {u"arasaac:2"_s, u"Ñandú \"ave\""_s, u"Animales"_s, u"noun"_s, 1}};
    const QString text = encodePersonalVocabulary(entries);
    EXPECT_EQ(text,
              uR"({"version":1,"pictograms":[{"catalogId":"arasaac:9","label":"Perro","category":"Animales",)"
              uR"("partOfSpeech":"noun","position":0},{"catalogId":"arasaac:2","label":"Ñandú \"ave\"",)"
              uR"("category":"Animales","partOfSpeech":"noun","position":1}]})"_s);
    EXPECT_EQ(decodePersonalVocabulary(text), entries);
}
