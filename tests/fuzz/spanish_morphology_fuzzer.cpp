// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled lexicon text: any text gives a lexicon whose words are whole, non-empty first fields of
// lines, and reading the same text twice gives the same lexicon.
#include "app/domain/grammar/spanish_morphology.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(text);
    for (auto it = lexicon.cbegin(); it != lexicon.cend(); ++it) {
        const QString &word = it.key();
        FUZZ_CHECK(!word.isEmpty());
        FUZZ_CHECK(!word.contains(u'\t') && !word.contains(u'\n') && !word.contains(u'\r'));
        FUZZ_CHECK(text.contains(word));
        FUZZ_CHECK(!it->variableGender || it->adjective);
    }
    FUZZ_CHECK(parseSpanishMorphology(text) == lexicon);
    return 0;
}
