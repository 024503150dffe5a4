// SPDX-License-Identifier: GPL-3.0-or-later
// The stored counts of which card followed which.
#include "app/data/services/prediction_preference_store.h"
#include "tests/fuzz/stored_record_check.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::checkStoredRecord(data, size, decodeTransitionCounts, encodeTransitionCounts);
    return 0;
}
