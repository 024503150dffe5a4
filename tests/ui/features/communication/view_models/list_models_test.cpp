// SPDX-License-Identifier: GPL-3.0-or-later
// Every list model the screens bind to, checked by Qt's own model tester while its rows grow, change,
// shrink and empty: a model that announces rows wrongly makes views show stale or missing cards.
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "app/ui/features/communication/view_models/group_list_model.h"
#include "app/ui/features/communication/view_models/message_element_list_model.h"
#include "app/ui/features/communication/view_models/personal_boards_state.h"
#include "app/ui/features/communication/view_models/private_data_area_list_model.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"
#include "app/ui/features/communication/view_models/voice_list_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

AacSymbol card(qsizetype index)
{
    // The index must lie within the built-in records. The same index gives the same card each
    // time, so two fills of equal size build equal rows.
    return toSymbol(builtInSymbolRecords().at(index));
}

CommunicationSequence message(int size)
{
    QList<ElementPtr> elements;
    for (int i = 0; i < size; ++i) {
        // Even positions hold cards and odd ones texts, so size 3 gives card, text, card. Ids
        // start at element-1, which leaves element-0 free for the changed row in the test below.
        elements.append(i % 2 == 0 ? SymbolElement::create(u"element-%1"_s.arg(i + 1), card(i))
                                   : TextElement::create(u"element-%1"_s.arg(i + 1), u"texto"_s));
    }
    return CommunicationSequence(elements);
}

QList<GroupListModel::Group> groups(int size)
{
    QList<GroupListModel::Group> list;
    for (int i = 0; i < size; ++i) {
        // Groups at odd positions have no symbol, so the model has to serve rows with and without
        // one.
        list.append({u"Grupo %1"_s.arg(i), i % 2 == 0 ? std::optional(card(i)) : std::nullopt});
    }
    return list;
}

std::vector<SpeechVoice> voices(int size)
{
    std::vector<SpeechVoice> list;
    for (int i = 0; i < size; ++i) {
        // The engine alternates between a named one and the service engine, so from two voices on
        // both kinds are among the rows.
        list.emplace_back(u"voz-%1"_s.arg(i), u"es-AR"_s, false,
                          i % 2 == 0 ? std::optional(u"eSpeak NG"_s)
                                     : std::optional(SpeechVoice::serviceEngine.toString()));
    }
    return list;
}

QList<QVariantMap> boardRows(int size)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < size; ++i) {
        rows.append(
            {{u"boardId"_s, u"board-%1"_s.arg(i)}, {u"name"_s, u"Tablero %1"_s.arg(i)}, {u"cardCount"_s, i}});
    }
    return rows;
}

QList<AacSymbol> cards(int size)
{
    QList<AacSymbol> list;
    for (int i = 0; i < size; ++i) {
        list.append(card(i));
    }
    return list;
}

/** @brief One model, and how to give it @p size rows (with the first row changed when @p other). */
struct ModelCase
{
    // Shown through SCOPED_TRACE, so a failed check tells which model it was.
    const char *name;
    std::function<std::unique_ptr<QAbstractItemModel>()> make;
    // Gets the base class and casts it down without a check, so each entry's fill must match the
    // type its own make returns.
    std::function<void(QAbstractItemModel &, int size, bool other)> fill;
};

} // namespace

TEST(ListModels, EveryModelPassesTheModelTesterAsItsRowsChange)
{
    const ModelCase cases[] = {
        {"message", [] { return std::make_unique<MessageElementListModel>(); },
         [](QAbstractItemModel &model, int size, bool other) {
             CommunicationSequence rows = message(size);
             if (other && size > 0) {
                 // Swaps the first element for a text with an id that message() never produces.
                 // The first row changes in id and in kind while the rows after it stay as they
                 // were.
                 QList<ElementPtr> elements = rows.elements();
                 elements[0] = TextElement::create(u"element-0"_s, u"otro"_s);
                 rows = CommunicationSequence(elements);
             }
             static_cast<MessageElementListModel &>(model).setMessage(rows);
         }},
        {"groups", [] { return std::make_unique<GroupListModel>(); },
         [](QAbstractItemModel &model, int size, bool other) {
             // The rows are the same either way; only the second argument changes, to the name of
             // the first group. That tests a change that touches row data without touching the
             // list.
             static_cast<GroupListModel &>(model).setGroups(groups(size), other ? u"Grupo 0"_s : QString());
         }},
        {"symbols", [] { return std::make_unique<SymbolListModel>(); },
         [](QAbstractItemModel &model, int size, bool other) {
             // Makes one card too many and then drops the first: size 3 gives cards 1, 2, 3
             // instead of 0, 1, 2. The count stays as asked while the content of each row moves up
             // by one.
             QList<AacSymbol> rows = cards(size + (other ? 1 : 0));
             if (other && !rows.isEmpty()) {
                 rows.removeFirst();
             }
             static_cast<SymbolListModel &>(model).setSymbols(rows);
         }},
        {"symbols by rows",
         [] { return std::make_unique<SymbolListModel>(nullptr, SymbolListModel::Updates::byRows); },
         [](QAbstractItemModel &model, int size, bool other) {
             // Same rows as in the case before, but for a model built with Updates::byRows, so
             // both ways of updating go through the same changes.
             QList<AacSymbol> rows = cards(size + (other ? 1 : 0));
             if (other && !rows.isEmpty()) {
                 rows.removeFirst();
             }
             static_cast<SymbolListModel &>(model).setSymbols(rows);
         }},
        {"erasable areas", [] { return std::make_unique<PrivateDataAreaListModel>(); },
         [](QAbstractItemModel &model, int size, bool other) {
             QList<PrivateDataArea> areas;
             for (int i = 0; i < size; ++i) {
                 // The remainder keeps the cast between 0 and 7. With other set the areas shift by
                 // one, so size 3 gives 1, 2, 3 instead of 0, 1, 2.
                 areas.append(static_cast<PrivateDataArea>((i + (other ? 1 : 0)) % 8));
             }
             static_cast<PrivateDataAreaListModel &>(model).setAreas(areas);
         }},
        {"voices", [] { return std::make_unique<VoiceListModel>(); },
         [](QAbstractItemModel &model, int size, bool other) {
             // One flag for each voice, in the order of voices(). The size guard matters because
             // writing selected[0] needs at least one element.
             std::vector<bool> selected(std::size_t(size), false);
             if (other && size > 0) {
                 selected[0] = true;
             }
             static_cast<VoiceListModel &>(model).setVoices(voices(size), selected,
                                                            other ? u"voz-0"_s : QString());
         }},
        {"board rows", [] { return std::make_unique<BoardRowListModel>(); },
         [](QAbstractItemModel &model, int size, bool other) {
             QList<QVariantMap> rows = boardRows(size);
             if (other && size > 0) {
                 // Only the name changes and boardId stays, so this is the same board with new
                 // content, not another row.
                 rows[0][u"name"_s] = u"Otro"_s;
             }
             static_cast<BoardRowListModel &>(model).setRows(rows);
         }},
    };
    for (const ModelCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QAbstractItemModel> model = c.make();
        // Attached before the first fill so that it sees each change signal, and declared after
        // the model so that it is destroyed first. In Fatal mode a broken model contract aborts
        // the run.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The order is the test: fill with 3, change the first row at equal size, grow to 5,
        // shrink to 2 with a changed first row, empty, and fill again from empty. The same model
        // lives through all six steps.
        for (const auto &[size, other] : {std::pair(3, false), std::pair(3, true), std::pair(5, false),
                                          std::pair(2, true), std::pair(0, false), std::pair(4, false)}) {
            c.fill(*model, size, other);
            // The tester checks that the signals agree with the rows; this checks that the fill
            // took effect at all.
            EXPECT_EQ(model->rowCount(), size);
        }
    }
}
