// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file as found on disk. A damaged file is set aside unchanged and the store starts
// empty; a file of a newer version is never overwritten; a readable one, after a change, is read back
// with every value it had plus the change.
#include "app/data/services/preferences_store.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace parlima;
using namespace Qt::Literals::StringLiterals;

namespace {

QString filePath()
{
    // The file is written on every input: in memory when the machine offers it.
    static const QTemporaryDir folder(QDir(u"/dev/shm"_s).exists()
                                          ? u"/dev/shm/parlima-fuzz-XXXXXX"_s
                                          : QDir::tempPath() + u"/parlima-fuzz-XXXXXX"_s);
    return folder.filePath(u"preferences.json"_s);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::map<QString, PreferenceValue> valuesOf(const PreferencesStore &store)
{
    std::map<QString, PreferenceValue> values;
    for (const QString &key : store.keys()) {
        values.emplace(key, *store.value(key));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = filePath();
    const QByteArray input = fuzzing::bytesOf(data, size);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input) == input.size());
    }
    PreferencesStore store(path);
    if (!store.setAsidePath().isEmpty()) {
        FUZZ_CHECK(store.keys().isEmpty());
        FUZZ_CHECK(contentOf(store.setAsidePath()) == input);
        FUZZ_CHECK(QFile::remove(store.setAsidePath()));
    }
    const std::map<QString, PreferenceValue> before = valuesOf(store);
    const bool written = store.setInteger(u"fuzz.change"_s, 7);
    if (!written) {
        FUZZ_CHECK(before.empty());
        FUZZ_CHECK(contentOf(path) == input);
        return 0;
    }
    std::map<QString, PreferenceValue> expected = before;
    expected.insert_or_assign(u"fuzz.change"_s, PreferenceValue(qint64(7)));
    const PreferencesStore again(path);
    FUZZ_CHECK(valuesOf(again) == expected);
    return 0;
}
