// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot_vault_request.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace parlima::snapshot_vault {

namespace {

// Checks the arguments of snapshot vault requests and applies writes to a VaultStore. A record id
// must be the directory id or match a pattern whose captured namespace tells which profile it
// belongs to. A write sets one value; when that is the directory, it may also bring a batch of new
// records or remove one profile's records, but not both.
const QRegularExpression &profileIdPattern()
{
    static const QRegularExpression pattern(u"\\A(?:primary|[0-9a-f]{32})\\z"_s);
    return pattern;
}

const QRegularExpression &recordIdPattern()
{
    // The namespace is the only capturing group, and callers read it as group 1:
    // "local.primary.v1.boards.v1" gives "primary". The \A and \z anchors match the whole text, so
    // a trailing line feed is refused.
    static const QRegularExpression pattern(
        u"\\Alocal\\.(primary|[0-9a-f]{32})\\.v1\\.(?:profile\\.snapshot\\.v2|vocabulary\\.personal\\.v1|"
        "prediction\\.transitionCounts\\.v1|library\\.v1|boards\\.v1|activity\\.v1)\\z"_s);
    return pattern;
}

/** The string under @p key; nothing when absent or null; false in @p ok when of another kind. */
template <typename T>
const T *optionalArgument(const EncodableMap &arguments, const QString &key, bool &ok)
{
    const EncodableValue *value = arguments.find(key);
    if (value == nullptr || value->isNull()) {
        return nullptr;
    }
    const T *typed = value->getIf<T>();
    // The flag is only ever cleared here, so one flag can gather the outcome of several calls.
    // Null with the flag still true means the argument was absent.
    ok = ok && typed != nullptr;
    return typed;
}

/** The UTF-8 bytes of a record text, or nothing when it is not a string or is too long. */
std::optional<QByteArray> recordText(const EncodableValue &value)
{
    const QString *text = value.getIf<QString>();
    if (text == nullptr) {
        return std::nullopt;
    }
    QByteArray utf8 = text->toUtf8();
    // The limit counts encoded bytes, not characters: "é" takes two.
    if (utf8.size() > maxValueBytes) {
        WipedBytes::wipe(utf8);
        return std::nullopt;
    }
    return utf8;
}

bool applyRecords(VaultStore &store, const EncodableMap &records)
{
    // Holds pointers into the caller's map, which must stay unchanged until the loop below ends.
    std::vector<std::pair<QString, const EncodableValue *>> ordered;
    ordered.reserve(records.size());
    for (const EncodableEntry &entry : records.entries()) {
        const QString *key = entry.key.getIf<QString>();
        if (key == nullptr) {
            return false;
        }
        ordered.emplace_back(*key, &entry.value);
    }
    // Key order is the byte order of the UTF-8 ids, the order the store itself keeps.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto &left, const auto &right) { return left.first.toUtf8() < right.first.toUtf8(); });
    std::optional<QString> sharedNamespace;
    for (const auto &[key, value] : ordered) {
        const std::optional<QString> recordNamespace = profileRecordNamespace(key);
        // A batch belongs to a single profile other than "primary": the first record fixes the
        // namespace and each later one must repeat it.
        if (!recordNamespace || *recordNamespace == u"primary"_s ||
            (sharedNamespace && *sharedNamespace != *recordNamespace)) {
            return false;
        }
        sharedNamespace = recordNamespace;
        std::optional<QByteArray> text = recordText(*value);
        if (!text) {
            return false;
        }
        // Records are stored as they pass, so a refusal further on leaves the earlier ones set in
        // the store.
        store.set(key.toUtf8(), std::move(*text));
    }
    return true;
}

} // namespace

bool isProfileId(const QString &id)
{
    return profileIdPattern().match(id).hasMatch();
}

std::optional<QString> profileRecordNamespace(const QString &id)
{
    const QRegularExpressionMatch match = recordIdPattern().match(id);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

std::optional<QString> requestedRecordId(const EncodableValue &arguments)
{
    const EncodableMap *map = arguments.getIf<EncodableMap>();
    if (map == nullptr) {
        return std::nullopt;
    }
    const EncodableValue *id = map->find(u"id"_s);
    const QString *text = id == nullptr ? nullptr : id->getIf<QString>();
    if (text == nullptr || (*text != QStringView(directoryId) && !profileRecordNamespace(*text))) {
        return std::nullopt;
    }
    return *text;
}

bool applyWrite(VaultStore &store, const QString &id, const EncodableMap &arguments)
{
    const EncodableValue *valueArgument = arguments.find(u"value"_s);
    std::optional<QByteArray> value = valueArgument == nullptr ? std::nullopt : recordText(*valueArgument);
    if (!value) {
        return false;
    }
    // Once the value is converted, each refusal goes through here so that its bytes are wiped.
    const auto refuse = [&value]() {
        WipedBytes::wipe(*value);
        return false;
    };
    bool typesOk = true;
    const QString *removeProfile = optionalArgument<QString>(arguments, u"removeProfile"_s, typesOk);
    const EncodableMap *records = optionalArgument<EncodableMap>(arguments, u"records"_s, typesOk);
    if (!typesOk) {
        return refuse();
    }
    const bool isDirectory = id == QStringView(directoryId);
    if (removeProfile != nullptr && (!isDirectory || !isProfileId(*removeProfile))) {
        return refuse();
    }
    // An empty map counts as no records, so it is accepted with any id.
    if (records != nullptr && !records->empty()) {
        // The batch is applied last in this condition because it changes the store; the other
        // tests must pass first.
        if (!isDirectory || removeProfile != nullptr || qsizetype(records->size()) > maxRecordsPerWrite ||
            !applyRecords(store, *records)) {
            return refuse();
        }
    }
    if (removeProfile != nullptr) {
        // The profile id was checked above, so the prefix always names one whole namespace, such
        // as "local.primary.v1.".
        store.eraseWithPrefix((u"local."_s + *removeProfile + u".v1."_s).toUtf8());
    }
    // The move gives the bytes away, so nothing after this line may refuse the write.
    store.set(id.toUtf8(), std::move(*value));
    return true;
}

} // namespace parlima::snapshot_vault
