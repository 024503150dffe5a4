// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/models/communication_element.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "app/ui/features/communication/view_models/message_sounds.h"
#include "tests/support/media_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

ElementPtr symbolElement(const QString &id, const QString &label)
{
    // Id and lemma are derived from the label: "MICHI" gives symbol_michi and michi. Labels must
    // differ for the ids to differ.
    return SymbolElement::create(id, AacSymbol({.symbolId = u"symbol_"_s + label.toLower(),
                                                .source = u"builtin"_s,
                                                .lemma = label.toLower(),
                                                .label = label,
                                                .emoji = {},
                                                .imageAsset = {},
                                                .partOfSpeech = u"noun"_s,
                                                .category = u"Comida"_s,
                                                .aliases = {},
                                                .tags = {}}));
}

} // namespace

TEST(MessageSoundsParts, TheWordingIsSaidAroundTheCardsThatHaveSoundsOfTheirOwn)
{
    // No dependencies are needed to work out the parts. The sounds belong to the view model, so it
    // has to outlive the reference taken below.
    const std::shared_ptr<CommunicationViewModel> viewModel =
        CommunicationViewModel::create(CommunicationViewModel::Dependencies{});
    MessageSounds &sounds = viewModel->messageSounds();
    // The two recordings are made with different arguments, 1600 and 800, so their bytes differ
    // and a sound given to the wrong card fails the comparison.
    const QByteArray bark = parlima::testing::pcmWav(16000, 1, 1600);
    const QByteArray meow = parlima::testing::pcmWav(16000, 1, 800);
    // Sounds are keyed by element id, not by label or symbol: e2 and e5 have one, while e1, e3 and
    // e4 stay silent.
    sounds.attach(u"e2"_s, bark);
    sounds.attach(u"e5"_s, meow);
    using Part = MessageSounds::Part;
    const ElementPtr me = symbolElement(u"e1"_s, u"YO"_s);
    const ElementPtr toby = TextElement::create(u"e2"_s, u"Toby"_s);
    const ElementPtr michi = symbolElement(u"e5"_s, u"MICHI"_s);
    const struct
    {
        const char *name;
        QList<ElementPtr> elements;
        QString wording;
        QList<Part> parts;
    } cases[] = {
        {"no card with a sound",
         {me, symbolElement(u"e3"_s, u"QUERER"_s)},
         u"Yo quiero."_s,
         {Part{u"Yo quiero."_s, {}}}},
        {"a sound inside the wording",
         {me, toby, TextElement::create(u"e4"_s, u"ya"_s)},
         u"Yo, Toby ya."_s,
         {Part{u"Yo,"_s, {}}, Part{u"Toby"_s, bark}, Part{u"ya."_s, {}}}},
        {"two sounds, first and last, punctuation not said",
         {toby, michi},
         u"Toby y michi."_s,
         {Part{u"Toby"_s, bark}, Part{u"y"_s, {}}, Part{u"MICHI"_s, meow}}},
        {"only a whole word counts",
         {toby},
         u"Tobyas y TOBY"_s,
         {Part{u"Tobyas y"_s, {}}, Part{u"Toby"_s, bark}}},
        {"a card edited out of the wording brings no sound",
         {me, toby},
         u"Yo quiero a mi perro."_s,
         {Part{u"Yo quiero a mi perro."_s, {}}}},
    };
    for (const auto &c : cases) {
        const CommunicationSequence message(c.elements);
        // "Yo, Toby ya." splits into "Yo,", the bark and "ya.": the text around a sound is trimmed
        // but keeps its punctuation, and a remainder of punctuation alone, as after "michi", is
        // dropped. Words match whatever their case, and a part with a sound carries the card's own
        // text, so "TOBY" comes back as "Toby" and "michi" as "MICHI".
        EXPECT_EQ(sounds.partsOf(c.wording, message), c.parts) << c.name;
    }
    // One element with a sound is enough, even next to one without.
    EXPECT_TRUE(sounds.hasSounds(CommunicationSequence({me, toby})));
    EXPECT_FALSE(sounds.hasSounds(CommunicationSequence({me})));
}
