// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli voices: the voice entries the speech channel's listVoices answers, as JSON.
#include "cli_command.h"

#include "host/linux/speech_handler.h"

#include <nlohmann/json.hpp>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

constexpr const char *voicesUsage = "voices";

// Converts recursively, testing one type after another, since getIf gives a null pointer when the
// value holds something else. A value that matches none of the tests becomes JSON null.
nlohmann::ordered_json toJson(const EncodableValue &value)
{
    if (const auto *text = value.getIf<QString>()) {
        return text->toStdString();
    }
    if (const auto *flag = value.getIf<bool>()) {
        return *flag;
    }
    if (value.isInteger()) {
        return value.toInt64();
    }
    if (const auto *map = value.getIf<EncodableMap>()) {
        // ordered_json keeps the keys in insertion order, so the output follows the order of the
        // map's entries.
        auto object = nlohmann::ordered_json::object();
        for (const EncodableEntry &entry : map->entries()) {
            object[entry.key.getIf<QString>()->toStdString()] = toJson(entry.value);
        }
        return object;
    }
    if (const auto *list = value.getIf<EncodableList>()) {
        auto array = nlohmann::ordered_json::array();
        for (const EncodableValue &item : *list) {
            array.push_back(toJson(item));
        }
        return array;
    }
    return nullptr;
}

// Takes no arguments; anything after the command name returns 2 before the engine is requested.
int voices(const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        std::fprintf(stderr, "usage: parlima-cli %s\n", voicesUsage);
        return 2;
    }
    const auto engine = EspeakEngine::shared();
    const std::string text = toJson(speechVoiceEntries(engine->voices())).dump();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

// Nothing refers to this object by name. Its constructor, run during static initialisation, is
// what makes the command visible to main.
const CommandRegistration registration({"voices", voicesUsage, voices});

} // namespace

} // namespace parlima::cli
