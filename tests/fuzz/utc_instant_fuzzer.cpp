// SPDX-License-Identifier: GPL-3.0-or-later
// The date reader: any text is refused or read as an instant whose own text reads back as the same
// instant.
#include "app/domain/models/utc_instant.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<UtcInstant> instant = parseIsoDateTime(text);
    if (!instant) {
        return 0;
    }
    const QString written = isoUtcText(*instant);
    const std::optional<UtcInstant> again = parseIsoDateTime(written);
    FUZZ_CHECK(again.has_value() && *again == *instant);
    FUZZ_CHECK(isoUtcText(*again) == written);
    return 0;
}
