// SPDX-License-Identifier: GPL-3.0-or-later
// The stored profile directory: the profiles and which one is active.
#include "app/data/repositories/encrypted_local_profiles_repository.h"
#include "tests/fuzz/stored_record_check.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::checkStoredRecord(data, size, EncryptedLocalProfilesRepository::decode,
                               EncryptedLocalProfilesRepository::encode);
    return 0;
}
