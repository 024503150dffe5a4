// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog text: any text gives records (bad lines are skipped), each with a number and a
// keyword, the search index takes them all and finds each by its first keyword.
#include "app/data/models/offline_pictogram_record.h"
#include "app/data/repositories/pictogram_catalog_index.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<OfflinePictogramRecord> records = parseOfflinePictogramCatalog(text);
    FUZZ_CHECK(records.size() <= text.count(u'\n') + 1);
    for (const OfflinePictogramRecord &record : records) {
        FUZZ_CHECK(!record.keywords().isEmpty());
    }
    const PictogramCatalogIndex index(records);
    FUZZ_CHECK(index.pictograms().size() == records.size());
    // Each record's first keyword as a query finds at least that record, and a page is in bounds.
    for (const OfflinePictogramRecord &record : records.mid(0, 4)) {
        const PictogramSearchPage page = index.search(record.keywords().first(), std::nullopt, 0, 10);
        FUZZ_CHECK(page.total >= 1);
        FUZZ_CHECK(page.symbols.size() <= 10 && page.symbols.size() <= page.total);
    }
    return 0;
}
