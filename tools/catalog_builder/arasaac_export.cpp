// SPDX-License-Identifier: GPL-3.0-or-later
#include "arasaac_export.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace parlima::catalog {

namespace {

using json = nlohmann::json;

// Turns the JSON text of a pictogram export into plain structures for the catalogue and lexicon
// builders. Only a document that is not an array is an error; inside it, entries without a usable
// identifier are skipped and optional fields of the wrong type keep their defaults. The two
// helpers apply that leniency to strings and string lists by checking the type before converting.
QString text(const json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return {};
    }
    return QString::fromStdString(found->get<std::string>());
}

// Filters item by item: ["a", 3, "b"] gives "a" and "b", and a value that is not an array gives an
// empty list.
QStringList texts(const json &object, const char *key)
{
    QStringList result;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) {
        return result;
    }
    for (const json &item : *found) {
        if (item.is_string()) {
            result.append(QString::fromStdString(item.get<std::string>()));
        }
    }
    return result;
}

} // namespace

QList<ExportPictogram> parseArasaacExport(const QByteArray &bytes)
{
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and ends in the same error as a document of another shape.
    const json document = json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        throw std::runtime_error("the export is not a JSON array");
    }
    QList<ExportPictogram> pictograms;
    pictograms.reserve(qsizetype(document.size()));
    for (const json &entry : document) {
        if (!entry.is_object()) {
            continue;
        }
        const auto id = entry.find("_id");
        // A string "12" or a fraction 12.0 does not count as an integer, so such an entry is
        // dropped.
        if (id == entry.end() || !id->is_number_integer()) {
            continue;
        }
        ExportPictogram pictogram;
        pictogram.number = id->get<qint64>();
        if (const auto keywords = entry.find("keywords"); keywords != entry.end() && keywords->is_array()) {
            for (const json &keyword : *keywords) {
                if (keyword.is_object()) {
                    // A keyword object without text is still added, with an empty keyword. The
                    // builders that read the list drop empty keywords themselves.
                    const auto type = keyword.find("type");
                    pictogram.keywords.append(
                        {text(keyword, "keyword"), text(keyword, "meaning"),
                         type != keyword.end() && type->is_number_integer() ? type->get<int>() : 0});
                }
            }
        }
        pictogram.tags = texts(entry, "tags");
        pictogram.categories = texts(entry, "categories");
        if (const auto downloads = entry.find("downloads");
            downloads != entry.end() && downloads->is_number_integer()) {
            pictogram.downloads = downloads->get<qint64>();
        }
        if (const auto aac = entry.find("aac"); aac != entry.end() && aac->is_boolean()) {
            pictogram.aac = aac->get<bool>();
        }
        pictograms.append(std::move(pictogram));
    }
    return pictograms;
}

} // namespace parlima::catalog
