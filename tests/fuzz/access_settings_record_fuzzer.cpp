// SPDX-License-Identifier: GPL-3.0-or-later
// A profile's stored access settings: any text gives settings (the defaults when it does not read),
// and the settings read back the same once stored.
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "tests/fuzz/stored_record_check.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::checkStoredRecord(data, size, PreferencesAccessSettingsRepository::decode,
                               PreferencesAccessSettingsRepository::encode);
    return 0;
}
