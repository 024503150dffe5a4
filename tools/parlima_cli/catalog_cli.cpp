// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog_cli.h"

#include "app/data/models/pictogram_assets.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

// Gives the commands their shared access to the catalog and their JSON output. A command opens a
// repository here, runs its query on it, converts the symbols found and prints one JSON value.
// Text passes from QString to UTF-8 std::string on the way, since the JSON library stores
// std::string.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

nlohmann::ordered_json stringList(const QStringList &list)
{
    auto array = nlohmann::ordered_json::array();
    for (const QString &item : list) {
        array.push_back(utf8(item));
    }
    return array;
}

} // namespace

std::shared_ptr<LocalPictogramCatalogRepository> openCatalog(const QString &catalogFile)
{
    QString folder;
    QString key;
    if (catalogFile.isEmpty()) {
        folder = QDir(QCoreApplication::applicationDirPath()).filePath(u"data"_s);
        key = pictogramCatalogAsset();
    } else {
        // The path is split because the asset bundle is rooted at a folder and the catalog is
        // named by a key within it: "/tmp/x/cat.gz" gives folder "/tmp/x" and key "cat.gz". A
        // relative path is resolved against the current directory.
        const QFileInfo file(catalogFile);
        folder = file.absolutePath();
        key = file.fileName();
    }
    auto assets = std::make_shared<FileAssetBundle>(folder);
    return std::make_shared<LocalPictogramCatalogRepository>(
        std::make_shared<OfflinePictogramCatalogService>(assets, key));
}

nlohmann::ordered_json symbolToJson(const AacSymbol &symbol)
{
    return {
        {"symbolId", utf8(symbol.symbolId())},
        {"source", utf8(symbol.source())},
        {"lemma", utf8(symbol.lemma())},
        {"label", utf8(symbol.label())},
        {"locale", utf8(symbol.locale())},
        {"emoji", utf8(symbol.emoji())},
        {"imageAsset", utf8(symbol.imageAsset())},
        {"partOfSpeech", utf8(symbol.partOfSpeech())},
        {"category", utf8(symbol.category())},
        {"aliases", stringList(symbol.aliases())},
        {"tags", stringList(symbol.tags())},
        {"license", utf8(symbol.license())},
        {"attribution", utf8(symbol.attribution())},
        {"partOfSpeechOverridden", symbol.partOfSpeechOverridden()},
    };
}

void printJson(const nlohmann::ordered_json &value)
{
    // Catalog text may hold invalid UTF-8 sequences: they are replaced, never fatal.
    const std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The length is passed explicitly, and the newline ends the record.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace parlima::cli
