// SPDX-License-Identifier: GPL-3.0-or-later
// The stored personal pictograms of a profile.
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "tests/fuzz/stored_record_check.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::checkStoredRecord(data, size, decodePersonalVocabulary, encodePersonalVocabulary);
    return 0;
}
