// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/models/communication_sequence.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// A complete symbol except for locale, license and attribution, which keep their defaults. Tests
// derive variants from it by changing one field at a time.
AacSymbol yes()
{
    return AacSymbol({.symbolId = u"symbol_yes"_s,
                      .source = u"arasaac-offline"_s,
                      .lemma = u"sí"_s,
                      .label = u"SÍ"_s,
                      .emoji = u"👍"_s,
                      .imageAsset = u"assets/arasaac/pictograms/300/5584.webp"_s,
                      .partOfSpeech = u"adverb"_s,
                      .category = u"Respuestas"_s,
                      .aliases = {u"si"_s},
                      .tags = {u"affirmation"_s}});
}

// Reduces a sequence to its ids in order, so one comparison covers both content and position.
QStringList ids(const CommunicationSequence &sequence)
{
    QStringList out;
    for (const ElementPtr &element : sequence.elements()) {
        out << element->id();
    }
    return out;
}

} // namespace

TEST(CommunicationSequence, FingerprintIsCompactJsonInMessageOrder)
{
    EXPECT_EQ(CommunicationSequence::empty().fingerprint(), u"[]"_s);
    // Comparing addresses checks that the empty sequence is one shared object, not a new one per
    // call.
    EXPECT_EQ(&CommunicationSequence::empty(), &CommunicationSequence::empty());

    // The text is the label "SÍ", not the lemma "sí". Category, aliases, tags and image are left
    // out, so changing them does not alter the fingerprint. The key order is part of the compared
    // string.
    const auto message = CommunicationSequence::empty().add(SymbolElement::create(u"element-1"_s, yes()));
    EXPECT_EQ(
        message.fingerprint(),
        uR"([{"id":"element-1","type":"symbol","text":"SÍ","symbolId":"symbol_yes","lemma":"sí","partOfSpeech":"adverb"}])"_s);

    // A text element writes just id, type and text. The expected value is a raw string, so its
    // backslashes are real characters: the quotes and the line break must come out escaped.
    const auto withText = message.add(TextElement::create(u"element-2"_s, u"a \"casa\"\n"_s));
    EXPECT_TRUE(
        withText.fingerprint().endsWith(uR"({"id":"element-2","type":"text","text":"a \"casa\"\n"}])"_s));
    EXPECT_EQ(message.size(), 1) << "add returns a copy";
}

TEST(CommunicationSequence, FingerprintFollowsLabelAndOverrideButNotCategory)
{
    const AacSymbol base = yes();
    // Uses the same element id each time, so a difference between two fingerprints can come from
    // the symbol alone.
    const auto fingerprintOf = [](const AacSymbol &symbol) {
        return CommunicationSequence::empty()
            .add(SymbolElement::create(u"element-1"_s, symbol))
            .fingerprint();
    };
    const QString original = fingerprintOf(base);
    // The override key is missing altogether when false, not written as false. Once true, it is
    // added at the end.
    EXPECT_FALSE(original.contains(u"partOfSpeechOverridden"_s));
    EXPECT_NE(fingerprintOf(base.copyWith(u"SI"_s)), original);
    EXPECT_EQ(fingerprintOf(base.copyWith(std::nullopt, u"Otra"_s)), original);
    EXPECT_TRUE(fingerprintOf(base.copyWith(std::nullopt, std::nullopt, u"noun"_s))
                    .endsWith(uR"("partOfSpeech":"noun","partOfSpeechOverridden":true}])"_s));
}

TEST(CommunicationSequence, RemovesAndReordersIntoNewSequences)
{
    CommunicationSequence message;
    for (const QString &id : {u"a"_s, u"b"_s, u"c"_s}) {
        // add leaves its own object unchanged, so the result has to be assigned back or the
        // element is lost.
        message = message.add(TextElement::create(id, id));
    }
    // The target is a position in the finished list. Taking "a" out of a, b, c leaves b, c, and
    // putting it back at 2 gives b, c, a, so callers need not correct the index when moving
    // forward.
    EXPECT_EQ(ids(message.reorder(0, 2)), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(ids(message.reorder(2, 0)), (QStringList{u"c"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(ids(message.reorder(1, 1)), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(ids(message.removeAt(1)), (QStringList{u"a"_s, u"c"_s}));
    EXPECT_EQ(ids(message), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    // The reordered message holds the very same elements.
    EXPECT_EQ(message.reorder(0, 2).elements().last(), message.elements().first());

    EXPECT_THROW((void)message.removeAt(3), std::out_of_range);
    EXPECT_THROW((void)message.removeAt(-1), std::out_of_range);
    // The target is limited to existing positions too: 3 equals the size and is refused, even
    // though it might seem to mean the end.
    EXPECT_THROW((void)message.reorder(0, 3), std::out_of_range);
    // Moving an element onto itself is fine in a filled list, but an empty one has no position 0.
    EXPECT_THROW((void)CommunicationSequence::empty().reorder(0, 0), std::out_of_range);
}

TEST(AacSymbol, EqualityIsByIdAndCopyWithKeepsFixedFields)
{
    const AacSymbol base = yes();
    // Just the id counts, so two equal symbols can still differ in label and give different
    // fingerprints.
    EXPECT_EQ(base, base.copyWith(u"OTRO"_s, u"Otra"_s));
    AacSymbol::Fields other = base.fields();
    other.symbolId = u"symbol_no"_s;
    EXPECT_NE(base, AacSymbol(other));

    // copyWith does not carry over these three fields: whatever the source holds, the copy gets
    // the standard values. Aliases, in contrast, are carried over.
    AacSymbol::Fields odd = base.fields();
    odd.locale = u"es-ES"_s;
    odd.license = u"x"_s;
    odd.attribution = u"y"_s;
    const AacSymbol reset = AacSymbol(odd).copyWith();
    EXPECT_EQ(reset.locale(), u"es-AR"_s);
    EXPECT_EQ(reset.license(), u"CC BY-NC-SA 4.0"_s);
    EXPECT_EQ(reset.attribution(),
              u"Autor: Sergio Palao. Procedencia: ARASAAC. Propiedad: Gobierno de Aragón."_s);
    EXPECT_EQ(reset.aliases(), base.aliases());
}

TEST(AacSymbol, PartOfSpeechOverrideOnceSetStaysSet)
{
    AacSymbol::Fields verbFields = yes().fields();
    verbFields.partOfSpeech = u"verb"_s;
    const AacSymbol verb(verbFields);
    // Choosing the value the symbol already has is not an override, and neither is leaving the
    // argument out.
    EXPECT_FALSE(verb.copyWith(std::nullopt, std::nullopt, u"verb"_s).partOfSpeechOverridden());
    EXPECT_FALSE(verb.copyWith(u"X"_s).partOfSpeechOverridden());

    AacSymbol::Fields nounFields = yes().fields();
    nounFields.partOfSpeech = u"noun"_s;
    const AacSymbol noun(nounFields);
    const AacSymbol asVerb = noun.copyWith(std::nullopt, std::nullopt, u"verb"_s);
    EXPECT_TRUE(asVerb.partOfSpeechOverridden());
    // Going back to the first value does not clear the flag. It records that a choice was made,
    // not that the current value differs from the first one.
    const AacSymbol restored = asVerb.copyWith(std::nullopt, std::nullopt, u"noun"_s);
    EXPECT_TRUE(restored.partOfSpeechOverridden());
    EXPECT_EQ(restored.partOfSpeech(), u"noun"_s);
}
