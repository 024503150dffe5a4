// SPDX-License-Identifier: GPL-3.0-or-later
#include "aac_symbol.h"

namespace parlima {

// Derives an edited card from a full copy of the fields, leaving the original untouched and the
// id, and so equality, unchanged.
AacSymbol AacSymbol::copyWith(std::optional<QString> label, std::optional<QString> category,
                              std::optional<QString> partOfSpeech) const
{
    Fields copy = m;
    copy.locale = symbolLocale();
    copy.license = symbolLicense();
    copy.attribution = symbolAttribution();
    // Compares with the current value, so passing the same part of speech does not count as an
    // override.
    if (!m.partOfSpeechOverridden) {
        copy.partOfSpeechOverridden = partOfSpeech.has_value() && *partOfSpeech != m.partOfSpeech;
    }
    if (label) {
        copy.label = std::move(*label);
    }
    if (category) {
        copy.category = std::move(*category);
    }
    if (partOfSpeech) {
        copy.partOfSpeech = std::move(*partOfSpeech);
    }
    return AacSymbol(std::move(copy));
}

} // namespace parlima
