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

TEST(MessageSoundsParts, TheVoiceSaysTheRunsBetweenTheCardsThatHaveSoundsOfTheirOwn)
{
    const std::shared_ptr<CommunicationViewModel> viewModel =
        CommunicationViewModel::create(CommunicationViewModel::Dependencies{});
    MessageSounds &sounds = viewModel->messageSounds();
    const QByteArray bark = parlima::testing::pcmWav(16000, 1, 1600);
    const QByteArray meow = parlima::testing::pcmWav(16000, 1, 800);
    sounds.attach(u"e2"_s, bark);
    sounds.attach(u"e5"_s, meow);
    using Part = MessageSounds::Part;
    const struct
    {
        const char *name;
        QList<ElementPtr> elements;
        QList<Part> parts;
    } cases[] = {
        {"no card with a sound",
         {symbolElement(u"e1"_s, u"YO"_s), TextElement::create(u"e9"_s, u"quiero"_s)},
         {Part{u"yo quiero"_s, {}}}},
        {"a sound between cards",
         {symbolElement(u"e1"_s, u"YO"_s), symbolElement(u"e2"_s, u"TOBY"_s),
          TextElement::create(u"e3"_s, u"Ya"_s)},
         {Part{u"yo"_s, {}}, Part{u"TOBY"_s, bark}, Part{u"Ya"_s, {}}}},
        {"two sounds side by side, first and last",
         {symbolElement(u"e2"_s, u"TOBY"_s), symbolElement(u"e5"_s, u"MICHI"_s)},
         {Part{u"TOBY"_s, bark}, Part{u"MICHI"_s, meow}}},
    };
    for (const auto &c : cases) {
        const CommunicationSequence message(c.elements);
        EXPECT_EQ(sounds.partsOf(message), c.parts) << c.name;
        EXPECT_EQ(sounds.hasSounds(message), c.parts.size() > 1 || c.parts.first().isSound()) << c.name;
    }
}
