// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/activity_record.h"
#include "channels/snapshot_vault_channel.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace parlima {

/** The record that holds a profile's activity. */
inline QString activityRecordName()
{
    return channels::vault::record::activity.toString();
}

/**
 * The activity record as its stored JSON object: "version" 1, "enabled", "events" in time order, each
 * an object with "t" (milliseconds since the epoch, UTC), "z" (the clock's offset from UTC in minutes),
 * "k" ("select", "speak", "undo", "clear") and by kind: "card" (when a card was chosen), "text",
 * "source" and "method" for a selection; "text", "selections" and "ms" (first selection to speaking)
 * for an utterance.
 */
[[nodiscard]] nlohmann::ordered_json encodeActivityRecord(const ActivityRecord &record);

/**
 * Reads an activity record strictly: the first violation (a wrong type, an unknown word, a text out
 * of its bounds, events out of time order or beyond the record's bounds) throws FormatError.
 */
[[nodiscard]] ActivityRecord decodeActivityRecord(const nlohmann::ordered_json &value);

} // namespace parlima
