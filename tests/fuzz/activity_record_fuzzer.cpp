// SPDX-License-Identifier: GPL-3.0-or-later
// A stored activity record: any JSON either decodes, within the record's bounds, and then reads back
// the same once written, or fails with a FormatError.
#include "app/core/errors/app_errors.h"
#include "app/data/services/activity_record_codec.h"
#include "app/data/services/bounded_json.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;
using Json = nlohmann::ordered_json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<Json> parsed = json::parseBoundedJson(
        std::string_view(reinterpret_cast<const char *>(data), size), json::storedRecordBounds);
    if (!parsed) {
        return 0;
    }
    try {
        const ActivityRecord record = decodeActivityRecord(*parsed);
        FUZZ_CHECK(record.events().size() <= ActivityRecord::maxEvents);
        qint64 bytes = 0;
        for (qsizetype index = 0; index < record.events().size(); ++index) {
            bytes += ActivityRecord::estimatedBytes(record.events()[index]);
            FUZZ_CHECK(index == 0 || record.events()[index - 1].at() <= record.events()[index].at());
        }
        FUZZ_CHECK(bytes <= ActivityRecord::maxEstimatedBytes);
        // Appending nothing keeps a record that is within its bounds as it is.
        FUZZ_CHECK(record.appending({}) == record);
        try {
            FUZZ_CHECK(decodeActivityRecord(encodeActivityRecord(record)) == record);
        } catch (const AppError &) {
            FUZZ_CHECK(!"a decoded record does not decode again once encoded");
        }
    } catch (const FormatError &) {
    }
    return 0;
}
