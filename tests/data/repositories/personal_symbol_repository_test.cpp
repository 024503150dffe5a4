// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/personal_symbol_repository.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

/**
 * The stored vocabulary as one text in memory, read and written with the real record codec. Each save
 * waits for the event loop, so writes issued together overlap; the next save can be made to fail.
 */
class VocabularyText : public PersonalVocabularyStore
{
public:
    // Empty means that nothing was ever stored, which is not the same as the encoded empty list
    // that clearing leaves behind.
    std::optional<QString> text;
    // One text for each save that succeeded, in order; a failed save adds nothing.
    QStringList savedTexts;
    bool failNextSave = false;

    QCoro::Task<QList<SavedPictogram>> load() override
    {
        if (!text) {
            co_return QList<SavedPictogram>();
        }
        try {
            co_return decodePersonalVocabulary(*text);
        } catch (const FormatError &) {
            // Text that cannot be decoded is reported as an unavailable vocabulary, not as an
            // empty one, so the repository can tell the two apart.
            throw LocalVocabularyUnavailable();
        }
    }

    QCoro::Task<> save(QList<SavedPictogram> entries) override
    {
        // Even a zero wait suspends until the event loop runs again, which gives a second write
        // the chance to start while this one is pending.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        // Reads and clears the flag in one step, so exactly one save fails. It throws before the
        // text is touched, leaving the stored vocabulary as it was.
        if (std::exchange(failNextSave, false)) {
            throw StateError(u"No se pudo confirmar el registro local."_s);
        }
        text = encodePersonalVocabulary(entries);
        savedTexts.append(*text);
    }
};

// The category is the same for every entry; the tests vary the id, label, position and part of
// speech.
SavedPictogram entry(const QString &id, const QString &label, qint64 position, const QString &pos = u"noun"_s)
{
    return SavedPictogram(id, label, u"Mis cosas"_s, pos, position);
}

QString stored(const QList<SavedPictogram> &entries)
{
    return encodePersonalVocabulary(entries);
}

// Joins id and position, as in "arasaac:7@0", so one list comparison checks the members, their
// order and their numbering.
QStringList idsOf(const QList<SavedPictogram> &entries)
{
    QStringList ids;
    for (const SavedPictogram &saved : entries) {
        ids << saved.catalogId() + u"@"_s + QString::number(saved.position());
    }
    return ids;
}

struct Fixture
{
    // Declared before the repository, whose initialiser uses it. Tests keep this handle to plant
    // or inspect the stored text behind the repository's back.
    std::shared_ptr<VocabularyText> store = std::make_shared<VocabularyText>();
    std::shared_ptr<PersonalSymbolRepository> repository = std::make_shared<PersonalSymbolRepository>(
        std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>()),
        std::make_shared<LocalPictogramCatalogRepository>(std::make_shared<OfflinePictogramCatalogService>(
            std::make_shared<FileAssetBundle>(QStringLiteral(PARLIMA_TEST_DATA_DIR "/catalogue")),
            u"assets/arasaac/catalog/es.compact.tsv"_s)),
        store);

    QStringList saved() { return idsOf(runTask(repository->savedPictograms())); }
};

// Returns an empty text on success. Errors that are not an AppError pass through and fail the
// test.
QString errorOf(QCoro::Task<> task)
{
    try {
        runTask(std::move(task));
    } catch (const AppError &error) {
        return error.message();
    }
    return {};
}

// The tasks are already running when they arrive; this awaits them in turn and notes how each
// ended. Catching inside the loop keeps a failure of the first from hiding the outcome of the
// second.
QCoro::Task<QStringList> issueTogether(QCoro::Task<> first, QCoro::Task<> second)
{
    QStringList outcomes;
    // Loops over pointers because tasks can be moved but not copied, and a braced list would copy
    // them.
    for (QCoro::Task<> *task : {&first, &second}) {
        try {
            co_await std::move(*task);
            outcomes << u"ok"_s;
        } catch (const AppError &error) {
            outcomes << error.message();
        }
    }
    co_return outcomes;
}

} // namespace

TEST(PersonalSymbolRepository, LoadsKnownEntriesRenumberedAfterTheBuiltInCards)
{
    Fixture f;
    f.store->text = stored(
        {entry(u"arasaac:2247"_s, u"Agüita"_s, 5, u"verb"_s), entry(u"arasaac:7"_s, u"Casa"_s, 2),
         entry(u"arasaac:424242"_s, u"Fuera del catálogo"_s, 3), entry(u"arasaac:5"_s, u"Palta"_s, 9)});

    // Sorted by stored position the entries are 7 (2), 424242 (3), 2247 (5) and 5 (9). The one the
    // catalogue does not know drops out, and the rest are numbered 0, 1, 2 without gaps.
    EXPECT_EQ(f.saved(), QStringList({u"arasaac:7@0"_s, u"arasaac:2247@1"_s, u"arasaac:5@2"_s}));

    const QList<AacSymbol> symbols = runTask(f.repository->all());
    ASSERT_EQ(symbols.size(), 184 + 3);
    EXPECT_EQ(symbols.at(183).symbolId(), u"symbol_particle_si"_s);
    // Position 1 comes after the 184 built-in cards, hence index 185. The lemma is the
    // catalogue's, while label, category and part of speech come from the saved entry.
    const AacSymbol &water = symbols.at(185);
    EXPECT_EQ(water.symbolId(), u"arasaac:2247"_s);
    EXPECT_EQ(water.lemma(), u"agua"_s);
    EXPECT_EQ(water.label(), u"Agüita"_s);
    EXPECT_EQ(water.category(), u"Mis cosas"_s);
    EXPECT_EQ(water.partOfSpeech(), u"verb"_s);
    EXPECT_TRUE(water.partOfSpeechOverridden());
    EXPECT_FALSE(symbols.at(184).partOfSpeechOverridden());
}

TEST(PersonalSymbolRepository, SavesAtClampedPositionsMovesAndRemoves)
{
    Fixture f;
    EXPECT_EQ(runTask(f.repository->all()).size(), 184);
    runTask(f.repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    EXPECT_EQ(runTask(f.repository->all()).last().label(), u"Casa"_s);
    runTask(f.repository->savePictogram(entry(u"arasaac:5"_s, u"Palta"_s, 1)));
    runTask(f.repository->savePictogram(entry(u"arasaac:2248"_s, u"  Vaso  "_s, 2)));
    // With three entries stored, position 1000 is cut to 3, the end of the list.
    runTask(f.repository->savePictogram(entry(u"arasaac:2247"_s, u"Agua"_s, 1000)));
    EXPECT_EQ(f.saved(),
              QStringList({u"arasaac:7@0"_s, u"arasaac:5@1"_s, u"arasaac:2248@2"_s, u"arasaac:2247@3"_s}));
    EXPECT_EQ(runTask(f.repository->savedPictograms()).at(2).label(), u"Vaso"_s);

    // Saving an id that is already there replaces its label and moves it, so the list keeps four
    // entries and the others shift down.
    runTask(f.repository->savePictogram(entry(u"arasaac:2247"_s, u"Agua fresca"_s, 0)));
    EXPECT_EQ(f.saved(),
              QStringList({u"arasaac:2247@0"_s, u"arasaac:7@1"_s, u"arasaac:5@2"_s, u"arasaac:2248@3"_s}));

    runTask(f.repository->removePictogram(u"arasaac:7"_s));
    EXPECT_EQ(f.saved(), QStringList({u"arasaac:2247@0"_s, u"arasaac:5@1"_s, u"arasaac:2248@2"_s}));
    // What is stored is what the repository holds.
    EXPECT_EQ(idsOf(decodePersonalVocabulary(*f.store->text)), f.saved());

    runTask(f.repository->clearPictograms());
    EXPECT_EQ(f.saved(), QStringList());
    // Clearing writes an encoded empty list, so the text is present but holds no entries.
    EXPECT_EQ(*f.store->text, stored({}));
    EXPECT_EQ(runTask(f.repository->all()).size(), 184);
}

TEST(PersonalSymbolRepository, RefusesInvalidOrUnknownPictograms)
{
    Fixture f;
    const QString refused = u"El pictograma no pertenece al catálogo local."_s;
    // In turn: a label of 61 characters, a blank label, a part of speech that is not accepted, a
    // built-in card id, and a well-formed id outside the catalogue. The answer is the same message
    // for each.
    for (const SavedPictogram &bad :
         {entry(u"arasaac:7"_s, QString(61, u'x'), 0), entry(u"arasaac:7"_s, u"   "_s, 0),
          entry(u"arasaac:7"_s, u"Casa"_s, 0, u"article"_s), entry(u"symbol_yes"_s, u"Sí"_s, 0),
          entry(u"arasaac:424242"_s, u"Nada"_s, 0)}) {
        EXPECT_EQ(errorOf(f.repository->savePictogram(bad)), refused) << qPrintable(bad.catalogId());
    }
    // The refusal comes before the store is asked to save, so no write was made.
    EXPECT_TRUE(f.store->savedTexts.isEmpty());
    // A label that only becomes short enough once trimmed is accepted.
    runTask(f.repository->savePictogram(entry(u"arasaac:7"_s, u" "_s + QString(60, u'x') + u" "_s, 0)));
    EXPECT_EQ(f.saved(), QStringList({u"arasaac:7@0"_s}));
}

TEST(PersonalSymbolRepository, WritesRunInIssueOrderPastAFailure)
{
    Fixture f;
    runTask(f.repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    f.store->failNextSave = true;
    // Named first: the order in which function arguments are evaluated is not fixed.
    auto first = f.repository->savePictogram(entry(u"arasaac:5"_s, u"Palta"_s, 0));
    // Issued while the save before it is still waiting, so the repository has to queue it.
    auto second = f.repository->removePictogram(u"arasaac:7"_s);
    const QStringList outcomes = runTask(issueTogether(std::move(first), std::move(second)));
    EXPECT_EQ(outcomes, QStringList({u"No se pudo confirmar el registro local."_s, u"ok"_s}));
    // The failed write left the list as it was; the removal ran after it on that list.
    EXPECT_EQ(f.saved(), QStringList());
    // The first save and the removal are recorded; the failed save is not.
    EXPECT_EQ(f.store->savedTexts.size(), 2);

    // Each write starts from the list the one before it committed.
    runTask(f.repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    auto adding = f.repository->savePictogram(entry(u"arasaac:5"_s, u"Palta"_s, 1));
    auto removing = f.repository->removePictogram(u"arasaac:7"_s);
    EXPECT_EQ(runTask(issueTogether(std::move(adding), std::move(removing))),
              QStringList({u"ok"_s, u"ok"_s}));
    // Had the removal started from the list as it was when issued, it would have written an empty
    // one and lost the card being added. Starting from the committed list leaves "Palta",
    // renumbered from 1 to 0.
    EXPECT_EQ(f.saved(), QStringList({u"arasaac:5@0"_s}));
}

TEST(PersonalSymbolRepository, AnUnreadableVocabularyIsKeptUntilCleared)
{
    Fixture f;
    f.store->text = u"{\"version\": 7}"_s;
    // Reading treats the unreadable text as no personal cards, so the board still shows the
    // built-in ones.
    EXPECT_EQ(f.saved(), QStringList());
    EXPECT_EQ(runTask(f.repository->all()).size(), 184);
    EXPECT_EQ(errorOf(f.repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0))),
              LocalVocabularyUnavailable().message());
    EXPECT_EQ(errorOf(f.repository->removePictogram(u"arasaac:7"_s)), LocalVocabularyUnavailable().message());
    // Both refused writes left the text untouched, so data this code cannot read is not
    // overwritten by an ordinary edit.
    EXPECT_EQ(*f.store->text, u"{\"version\": 7}"_s);

    // Clearing is accepted where saving and removing were refused, and the store holds readable
    // text again afterwards.
    runTask(f.repository->clearPictograms());
    runTask(f.repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    EXPECT_EQ(f.saved(), QStringList({u"arasaac:7@0"_s}));
}
