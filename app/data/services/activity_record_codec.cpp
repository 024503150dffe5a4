// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity_record_codec.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/activity_strings.h"
#include "app/data/services/json_fields.h"
#include "app/data/services/local_content_codec.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

using Json = nlohmann::ordered_json;
using json::memberOf;

// Converts an activity record to its stored JSON object and back. Encoding writes the fields
// without checks, whereas decoding first tests the outer object, then builds one event at a time
// and tests its place in time and the running size. Each failed check ends here, in one
// FormatError with the same message whichever field was wrong. As this never returns, the helpers
// can call it where a value would otherwise be needed. The keys and names written by the encoder
// must stay in step with those the decoder reads.
[[noreturn]] void invalid()
{
    throw FormatError(ActivityStrings().invalidRecord());
}

// Accepts only JSON integers, so 5.0 and true are refused, and both limits are inclusive. The
// highest limit must be non-negative and below the largest qint64, because it is cast to unsigned
// and may have 1 added.
qint64 integerIn(const Json &value, qint64 lowest, qint64 highest)
{
    if (!value.is_number_integer()) {
        invalid();
    }
    // An unsigned value too large for qint64 would wrap on conversion: 18446744073709551615 would
    // turn into -1, which a range with a negative lower limit could let in. Mapping it to highest
    // + 1 makes the check below refuse it.
    const qint64 number = value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(highest)
                              ? highest + 1
                              : value.get<qint64>();
    if (number < lowest || number > highest) {
        invalid();
    }
    return number;
}

// Reads a short name for the kind, source or method lookups. The limit of 16 counts UTF-8 bytes,
// not characters, and is tested before the string is converted.
QString word(const Json &value)
{
    if (!value.is_string() || value.get_ref<const std::string &>().size() > 16) {
        invalid();
    }
    return json::textOf(value);
}

QString text(const Json &value, qsizetype maxLength)
{
    try {
        return checkedText(value, maxLength);
    } catch (const FormatError &) {
        // Replaces the helper's own error, so that a bad text is reported like any other fault in
        // the record.
        invalid();
    }
}

ActivityEvent decodeEvent(const Json &value)
{
    if (!value.is_object()) {
        invalid();
    }
    const qint64 at = integerIn(memberOf(value, "t"), 0, ActivityRecord::maxInstant);
    const int offset = int(
        integerIn(memberOf(value, "z"), -ActivityRecord::maxOffsetMinutes, ActivityRecord::maxOffsetMinutes));
    const std::optional<ActivityEventKind> kind = activityKindNamed(word(memberOf(value, "k")));
    if (!kind) {
        invalid();
    }
    switch (*kind) {
    case ActivityEventKind::selection: {
        QString card;
        // Null means that no card was chosen and leaves the id empty, matching the encoder, which
        // omits the key in that case. Any other value must pass the symbol check.
        if (const Json &stored = memberOf(value, "card"); !stored.is_null()) {
            try {
                card = checkedSymbol(stored);
            } catch (const FormatError &) {
                invalid();
            }
        }
        const std::optional<ActivitySource> source = activitySourceNamed(word(memberOf(value, "source")));
        const std::optional<ActivityAccessMethod> method =
            activityMethodNamed(word(memberOf(value, "method")));
        // A name that the lookups do not know is refused instead of being given a default.
        if (!source || !method) {
            invalid();
        }
        return ActivityEvent::selection(at, offset, card,
                                        text(memberOf(value, "text"), ActivityRecord::maxLabelLength),
                                        *source, *method);
    }
    case ActivityEventKind::utterance:
        return ActivityEvent::utterance(
            at, offset, text(memberOf(value, "text"), ActivityRecord::maxTextLength),
            int(integerIn(memberOf(value, "selections"), 0, ActivityRecord::maxEvents)),
            integerIn(memberOf(value, "ms"), 0, ActivityRecord::maxInstant));
    case ActivityEventKind::undo:
        return ActivityEvent::undo(at, offset);
    case ActivityEventKind::clear:
        return ActivityEvent::clear(at, offset);
    }
    // Reached only if a kind has no case above; the function has no event to return then.
    invalid();
}

} // namespace

Json encodeActivityRecord(const ActivityRecord &record)
{
    Json events = Json::array();
    for (const ActivityEvent &event : record.events()) {
        Json entry = Json::object();
        entry["t"] = event.at();
        entry["z"] = event.offsetMinutes();
        entry["k"] = activityKindName(event.kind()).toStdString();
        switch (event.kind()) {
        case ActivityEventKind::selection:
            if (!event.card().isEmpty()) {
                entry["card"] = event.card().toStdString();
            }
            entry["text"] = event.text().toStdString();
            entry["source"] = activitySourceName(event.source()).toStdString();
            entry["method"] = activityMethodName(event.method()).toStdString();
            break;
        case ActivityEventKind::utterance:
            entry["text"] = event.text().toStdString();
            entry["selections"] = event.selections();
            entry["ms"] = event.compositionMilliseconds();
            break;
        case ActivityEventKind::undo:
        // These kinds carry no more than the time, offset and kind already written.
        case ActivityEventKind::clear:
            break;
        }
        events.push_back(std::move(entry));
    }
    Json document = Json::object();
    // The decoder accepts this number alone, so a change of layout has to be made on both sides.
    document["version"] = 1;
    document["enabled"] = record.enabled();
    document["events"] = std::move(events);
    return document;
}

ActivityRecord decodeActivityRecord(const Json &value)
{
    // A version stored as the string "1" does not equal the number 1 and is refused.
    if (!value.is_object() || memberOf(value, "version") != Json(1) ||
        !memberOf(value, "enabled").is_boolean()) {
        invalid();
    }
    const Json &stored = memberOf(value, "events");
    // Checked before the reserve below, so the stored array cannot ask for more room than the
    // record's limit allows.
    if (!stored.is_array() || qsizetype(stored.size()) > ActivityRecord::maxEvents) {
        invalid();
    }
    QList<ActivityEvent> events;
    events.reserve(qsizetype(stored.size()));
    qint64 bytes = 0;
    for (const Json &entry : stored) {
        ActivityEvent event = decodeEvent(entry);
        // Equal instants are allowed; only a step back is refused. Times 1000, 1000, 999 fail at
        // the third event.
        if (!events.isEmpty() && event.at() < events.constLast().at()) {
            invalid();
        }
        // Added up event by event, so decoding stops at the first one that passes the limit. The
        // estimate must be taken before the event is moved into the list.
        bytes += ActivityRecord::estimatedBytes(event);
        if (bytes > ActivityRecord::maxEstimatedBytes) {
            invalid();
        }
        events.append(std::move(event));
    }
    return ActivityRecord(memberOf(value, "enabled").get<bool>(), std::move(events));
}

} // namespace parlima
