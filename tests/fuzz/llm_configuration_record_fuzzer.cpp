// SPDX-License-Identifier: GPL-3.0-or-later
// The language-model configuration as the preferences file keeps it: it reads as a configuration
// or fails with its typed error, and a configuration read back once stored is the same.
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/secure_llm_configuration_repository.h"
#include "app/data/services/preferences_store.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace parlima;
using namespace Qt::Literals::StringLiterals;

namespace {

QString filePath()
{
    static const QTemporaryDir folder(QDir(u"/dev/shm"_s).exists()
                                          ? u"/dev/shm/parlima-fuzz-XXXXXX"_s
                                          : QDir::tempPath() + u"/parlima-fuzz-XXXXXX"_s);
    return folder.filePath(u"preferences.json"_s);
}

/** The configuration read from a preferences file whose configuration key holds @p text. */
std::optional<LlmConfiguration> readWith(const QString &text)
{
    const nlohmann::ordered_json document{
        {"version", 1},
        {"values",
         {{SecureLlmConfigurationRepository::configurationKey().toStdString(), text.toStdString()}}}};
    const std::string bytes = document.dump();
    QFile file(filePath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()));
    file.close();
    const PreferencesStore preferences(filePath());
    try {
        return SecureLlmConfigurationRepository::decodeConfiguration(preferences);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<LlmConfiguration> read = readWith(text);
    if (read) {
        FUZZ_CHECK(readWith(SecureLlmConfigurationRepository::encodeConfiguration(*read)) == read);
    }
    return 0;
}
