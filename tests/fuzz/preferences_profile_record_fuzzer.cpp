// SPDX-License-Identifier: GPL-3.0-or-later
// The stored preferences snapshot of a profile.
#include "app/data/repositories/preferences_profile_repository.h"
#include "tests/fuzz/stored_record_check.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::checkStoredRecord(data, size, PreferencesProfileRepository::decodeSnapshot,
                               PreferencesProfileRepository::encodeSnapshot);
    return 0;
}
