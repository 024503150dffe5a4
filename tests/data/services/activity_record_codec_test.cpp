// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/services/activity_record_codec.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using Json = nlohmann::ordered_json;

namespace {

// Pins down the stored JSON of an activity record and what the decoder refuses. One sample with
// five events, covering selections with and without a card, undo, clear and speech, is encoded,
// compared as text and decoded again. The second test feeds the decoder malformed documents and
// expects a FormatError for each, then does the same for a text and an event list one past their
// limits.
ActivityRecord sample()
{
    return ActivityRecord(
        true, {
                  ActivityEvent::selection(1772409600000, -180, u"symbol_want"_s, u"querer"_s,
                                           ActivitySource::quickAccess, ActivityAccessMethod::oneSwitch),
                  ActivityEvent::selection(1772409601000, -180, QString(), u"mate"_s, ActivitySource::typed,
                                           ActivityAccessMethod::keyboard),
                  ActivityEvent::undo(1772409602000, -180),
                  ActivityEvent::clear(1772409603000, -180),
                  ActivityEvent::utterance(1772409604000, -180, u"Quiero mate."_s, 2, 4000),
              });
}

TEST(ActivityRecordCodec, ARecordReadsBackAsWrittenInItsStoredForm)
{
    const Json encoded = encodeActivityRecord(sample());
    // Comparing the dumped text also fixes the order of the keys, which ordered_json keeps as
    // inserted. Fields that do not apply are left out rather than written as null: the typed word
    // has no "card", and undo and clear carry only time, offset and kind.
    EXPECT_EQ(
        encoded.dump(),
        R"({"version":1,"enabled":true,"events":[)"
        R"({"t":1772409600000,"z":-180,"k":"select","card":"symbol_want","text":"querer","source":"quick","method":"switch1"},)"
        R"({"t":1772409601000,"z":-180,"k":"select","text":"mate","source":"typed","method":"keyboard"},)"
        R"({"t":1772409602000,"z":-180,"k":"undo"},)"
        R"({"t":1772409603000,"z":-180,"k":"clear"},)"
        R"({"t":1772409604000,"z":-180,"k":"speak","text":"Quiero mate.","selections":2,"ms":4000}]})");
    EXPECT_EQ(decodeActivityRecord(encoded), sample());
    // A default record, with no events, must survive the round trip too.
    EXPECT_EQ(decodeActivityRecord(encodeActivityRecord(ActivityRecord())), ActivityRecord());
}

TEST(ActivityRecordCodec, EveryViolationIsRefused)
{
    // The text is pasted between the list's brackets, so it may hold several events separated by
    // commas, or nothing for an empty list.
    const auto withEvent = [](const char *event) {
        return Json::parse(std::string(R"({"version":1,"enabled":true,"events":[)") + event + "]}");
    };
    // The name is printed when a case fails. Some values sit just past a limit: 253402300800000 is
    // the first millisecond of the year 10000 in UTC, and an offset of 1081 minutes is 18 hours
    // and one minute. 18446744073709551615 is the largest unsigned 64-bit number, which would turn
    // into -1 if it were simply cast to a signed one.
    const std::vector<std::pair<const char *, Json>> cases{
        {"not an object", Json::array()},
        {"another version", Json::parse(R"({"version":2,"enabled":true,"events":[]})")},
        {"no switch", Json::parse(R"({"version":1,"events":[]})")},
        {"events not a list", Json::parse(R"({"version":1,"enabled":true,"events":{}})")},
        {"unknown kind", withEvent(R"({"t":1,"z":0,"k":"jump"})")},
        {"time as text", withEvent(R"({"t":"1","z":0,"k":"undo"})")},
        {"negative time", withEvent(R"({"t":-1,"z":0,"k":"undo"})")},
        {"time past 9999", withEvent(R"({"t":253402300800000,"z":0,"k":"undo"})")},
        {"offset past a day", withEvent(R"({"t":1,"z":1081,"k":"undo"})")},
        {"huge unsigned", withEvent(R"({"t":18446744073709551615,"z":0,"k":"undo"})")},
        {"unknown source",
         withEvent(R"({"t":1,"z":0,"k":"select","text":"a","source":"x","method":"touch"})")},
        {"unknown method",
         withEvent(R"({"t":1,"z":0,"k":"select","text":"a","source":"group","method":"x"})")},
        {"blank label",
         withEvent(R"({"t":1,"z":0,"k":"select","text":" ","source":"group","method":"touch"})")},
        {"bad card id",
         withEvent(
             R"({"t":1,"z":0,"k":"select","card":"a b","text":"a","source":"group","method":"touch"})")},
        {"no text spoken", withEvent(R"({"t":1,"z":0,"k":"speak","selections":1,"ms":1})")},
        {"negative count", withEvent(R"({"t":1,"z":0,"k":"speak","text":"a","selections":-1,"ms":1})")},
        {"out of order", withEvent(R"({"t":2,"z":0,"k":"undo"},{"t":1,"z":0,"k":"undo"})")},
    };
    for (const auto &[what, document] : cases) {
        EXPECT_THROW((void)decodeActivityRecord(document), FormatError) << what;
    }
    // Starts from a complete speak event and changes only its text, so that the length is what
    // gets refused.
    Json tooLong = withEvent(R"({"t":1,"z":0,"k":"speak","text":"a","selections":1,"ms":1})");
    // An ASCII letter is one byte and one UTF-16 unit, so the text is one too long whichever is
    // counted.
    tooLong["events"][0]["text"] = std::string(ActivityRecord::maxTextLength + 1, 'a');
    EXPECT_THROW((void)decodeActivityRecord(tooLong), FormatError);
    Json tooMany = withEvent("");
    // The <= adds maxEvents + 1 events. They share one time, so none of them is out of order.
    for (qsizetype index = 0; index <= ActivityRecord::maxEvents; ++index) {
        tooMany["events"].push_back(Json::parse(R"({"t":1,"z":0,"k":"undo"})"));
    }
    EXPECT_THROW((void)decodeActivityRecord(tooMany), FormatError);
}

} // namespace
