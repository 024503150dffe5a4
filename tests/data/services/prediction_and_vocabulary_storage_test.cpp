// SPDX-License-Identifier: GPL-3.0-or-later
// The learned counts and the personal vocabulary over the real vault handler, keyring and files.
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/personal_symbol_repository.h"
#include "app/data/services/encrypted_local_snapshots.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/prediction_preference_store.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "channels/snapshot_vault_channel.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/error_message.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/vault_test_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::errorOf;
using parlima::testing::runTask;

namespace {

/** How many built-in cards come before the personal ones. */
const qsizetype builtInCount = builtInSymbolRecords().size();

// The namespace the fixture's helpers use unless told otherwise.
// OldPreferencesMoveOnlyWhenReadable passes u"primary" instead, because its records start out in
// the preferences.
const QString profileA = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;
// This name and the next serve twice: as the name of a vault record within a namespace and as the
// key of the same data in the older preferences.
const QString countsName = u"prediction.transitionCounts.v1"_s;
const QString vocabularyName = u"vocabulary.personal.v1"_s;

// The vector is taken by value so that the coroutine's frame owns the tasks while it is suspended.
// QCoro coroutines start when called, so the work is already issued and this only waits for it.
// The first exception leaves the loop; outcomesOf is the variant that carries on past a failure.
QCoro::Task<> allOf(std::vector<QCoro::Task<>> tasks)
{
    for (QCoro::Task<> &task : tasks) {
        co_await std::move(task);
    }
}

// The position comes before the part of speech here but after it in the constructor. The category
// is fixed, and a later test expects to find it on the loaded card.
SavedPictogram entry(const QString &id, const QString &label, qint64 position, const QString &pos = u"noun"_s)
{
    return SavedPictogram(id, label, u"Mis cosas"_s, pos, position);
}

// Joins id and position, as in "arasaac:7@0", so that one list comparison checks the order, the
// numbering and that nothing is left over.
QStringList idsOf(const QList<SavedPictogram> &entries)
{
    QStringList ids;
    for (const SavedPictogram &saved : entries) {
        ids << saved.catalogId() + u"@"_s + QString::number(saved.position());
    }
    return ids;
}

/** Awaits @p tasks in order and gives each one's outcome: "ok" or its error's message. */
QCoro::Task<QStringList> outcomesOf(std::vector<QCoro::Task<>> tasks)
{
    QStringList outcomes;
    for (QCoro::Task<> &task : tasks) {
        // The try block sits inside the loop so that the tasks after a failed one are still
        // awaited. An exception that is not an AppError still ends the coroutine.
        try {
            co_await std::move(task);
            outcomes << u"ok"_s;
        } catch (const AppError &error) {
            outcomes << error.message();
        }
    }
    co_return outcomes;
}

// Builds stores and repositories over one vault that lasts for the whole test. Each helper call
// makes new objects with nothing cached, so calling counts() or vocabulary() again stands for a
// new session, while keeping the returned pointer tests what one session remembers. put() and
// stored() go around the stores, to plant text a store would refuse and to see exactly what was
// written.
class PredictionAndVocabularyStorageTest : public parlima::testing::VaultTestFixture
{
protected:
    // With @p unavailable set, reads through a counts store come back empty and writes fail with a
    // message of their own, different from the one for a damaged vault file.
    std::shared_ptr<EncryptedLocalSnapshots> snapshots(const QString &namespaceId = profileA,
                                                       bool unavailable = false)
    {
        return snapshotsOf(namespaceId, unavailable);
    }

    std::shared_ptr<PreferencesPredictionPreferenceStore> counts(const QString &namespaceId = profileA,
                                                                 bool unavailable = false)
    {
        return std::make_shared<PreferencesPredictionPreferenceStore>(snapshots(namespaceId, unavailable));
    }

    /** Stores @p text under a record of @p namespaceId as it is, without any check. */
    void put(const QString &name, const QString &text, const QString &namespaceId = profileA)
    {
        // Saving through the snapshots skips the encoders of the stores, which is how malformed
        // records get into the vault.
        runTask(snapshots(namespaceId)->save(name, text));
    }

    /** What the vault holds, read straight from the channel (so nothing is moved from the preferences). */
    std::optional<QString> stored(const QString &name, const QString &namespaceId = profileA)
    {
        MethodChannel channel(m_messenger.appSide(), channels::vault::name.toString());
        // The channel knows a record by a single id, which combines the namespace and the name.
        // The same name under two profiles must be asked for with the matching namespace.
        const QString id = EncryptedLocalSnapshots::recordId(namespaceId, name);
        const EncodableValue value = runTask(channel.invokeMethod(
            u"read"_s, EncodableValue(EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)}})));
        // getIf gives a null pointer when the reply holds no string, and that becomes nullopt.
        // Tests rely on this to tell a record that was never written from one holding an empty
        // list or object.
        const QString *text = value.getIf<QString>();
        return text == nullptr ? std::nullopt : std::optional<QString>(*text);
    }

    // Replaces the sealed file with bytes that cannot be opened, so later reads and writes of the
    // vault fail. The QFile closes at the end of the function, which flushes the bytes before the
    // test goes on. A failed ASSERT returns from this function only, not from the calling test.
    void damageTheVault()
    {
        QFile damaged(m_scratch.filePath(u"vault/profiles-v1.dpapi"_s));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not sealed");
    }

    /** A fresh session's vocabulary: the built-in cards, the catalog fixture and the stored record. */
    std::shared_ptr<PersonalSymbolRepository> vocabulary(const QString &namespaceId = profileA)
    {
        // The catalog fixture decides which ids may be saved: 5, 7, 2247 and 2248 are accepted in
        // these tests, while 424242 is not in it.
        return std::make_shared<PersonalSymbolRepository>(
            std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>()),
            std::make_shared<LocalPictogramCatalogRepository>(
                std::make_shared<OfflinePictogramCatalogService>(
                    std::make_shared<FileAssetBundle>(QStringLiteral(PARLIMA_FIXTURES_DIR "/catalog")),
                    u"assets/arasaac/catalog/es.compact.tsv"_s)),
            std::make_shared<PreferencesPersonalVocabularyStore>(snapshots(namespaceId)));
    }
};

TEST_F(PredictionAndVocabularyStorageTest, CountsAreStoredInInsertionOrderAndReadBackLimited)
{
    auto store = counts();
    EXPECT_TRUE(runTask(store->loadTransitionCounts()).isEmpty());
    // No counts is not the same as erased: a profile that never stored anything answers false
    // here.
    EXPECT_FALSE(runTask(store->isPrivateDataErased()));

    // Issued together: each increment starts from the count the one before it stored.
    std::vector<QCoro::Task<>> increments;
    // Three steps to symbol_me alternate with two to symbol_want, so an increment that started
    // from a stale count would lose a step and the totals 3 and 2 would not come out.
    for (const QString &key : {u"__root__>symbol_me"_s, u"symbol_me>symbol_want"_s, u"__root__>symbol_me"_s,
                               u"symbol_me>symbol_want"_s, u"__root__>symbol_me"_s}) {
        increments.push_back(store->incrementTransition(key));
    }
    runTask(allOf(std::move(increments)));
    EXPECT_EQ(stored(countsName), uR"({"__root__>symbol_me":3,"symbol_me>symbol_want":2})"_s);
    // The left side comes from a store with nothing cached and so from the vault; the right side
    // is the store that did the counting.
    EXPECT_EQ(runTask(counts()->loadTransitionCounts()), runTask(store->loadTransitionCounts()));
    EXPECT_FALSE(runTask(store->isPrivateDataErased()));

    // Only the first and last entries are kept. Between them are a blank key, a zero, a number
    // written as text and a fraction.
    put(countsName, uR"({"a>b": 2, " ": 4, "c>d": 0, "e>f": "3", "g>h": 1.5, "i>j": 1})"_s);
    EXPECT_EQ(runTask(counts()->loadTransitionCounts()).entries(),
              (QList<TransitionCounts::Entry>{{u"a>b"_s, 2}, {u"i>j"_s, 1}}));

    // With 400 keys stored, a new key whose count is the smallest goes at once.
    TransitionCounts full;
    // Each key is incremented twice, so all 400 stand at 2 and the new key, at 1, is the only
    // smallest.
    for (int i = 0; i < 400; ++i) {
        full = full.incremented(u"k"_s + QString::number(i) + u">x"_s)
                   .incremented(u"k"_s + QString::number(i) + u">x"_s);
    }
    put(countsName, encodeTransitionCounts(full));
    auto limited = counts();
    runTask(limited->incrementTransition(u"new>x"_s));
    // The 401st key is dropped before the record is stored, so the text is exactly what it was
    // before the increment.
    EXPECT_EQ(stored(countsName), encodeTransitionCounts(full));
    EXPECT_EQ(runTask(limited->loadTransitionCounts()), full);
}

TEST_F(PredictionAndVocabularyStorageTest, UnreadableCountsBlockIncrementsUntilErased)
{
    // Valid JSON, but an array where an object of counts is expected.
    put(countsName, u"[1, 2]"_s);
    auto store = counts();
    EXPECT_TRUE(runTask(store->loadTransitionCounts()).isEmpty());
    // Reading gives an empty result, but writing must fail: an increment that started from that
    // empty result would replace the unreadable record with a single count.
    EXPECT_EQ(errorOf(store->incrementTransition(u"a>b"_s)), u"Conteos locales desconocidos."_s);
    EXPECT_EQ(stored(countsName), u"[1, 2]"_s);
    EXPECT_FALSE(runTask(store->isPrivateDataErased()));

    // Erasing does not depend on the old text being readable, so it is the way out of the blocked
    // state.
    runTask(store->erasePrivateData());
    EXPECT_EQ(stored(countsName), u"{}"_s);
    // Loading is empty both before and after the erasure; only this flag tells the two apart. The
    // next increment turns it off again.
    EXPECT_TRUE(runTask(store->isPrivateDataErased()));
    EXPECT_TRUE(runTask(store->loadTransitionCounts()).isEmpty());

    runTask(store->incrementTransition(u"a>b"_s));
    EXPECT_FALSE(runTask(store->isPrivateDataErased()));
    // An increment issued before an erasure is stored and then erased.
    auto increment = store->incrementTransition(u"a>b"_s);
    // Issued before the increment has been awaited. The count is 1 at this point, so if the
    // erasure ran first the increment would leave a>b at 1 instead of an empty record.
    auto erase = store->erasePrivateData();
    std::vector<QCoro::Task<>> both;
    both.push_back(std::move(increment));
    both.push_back(std::move(erase));
    runTask(allOf(std::move(both)));
    EXPECT_TRUE(runTask(store->loadTransitionCounts()).isEmpty());
    EXPECT_EQ(stored(countsName), u"{}"_s);
}

TEST_F(PredictionAndVocabularyStorageTest, StorageFailuresReachWritersOnly)
{
    auto store = counts();
    runTask(store->incrementTransition(u"a>b"_s));
    // Done after one successful increment, so the store holds a count of 1 in memory that the
    // vault can no longer confirm.
    damageTheVault();
    const QString unreachable = u"No se pudo acceder a los datos locales."_s;
    EXPECT_EQ(errorOf(store->incrementTransition(u"a>b"_s)), unreachable);
    // The cache keeps what was last stored.
    EXPECT_EQ(runTask(store->loadTransitionCounts()).count(u"a>b"_s), 1);
    // A failed erasure empties the cache, so reads go to the (unreadable) vault and give nothing.
    EXPECT_EQ(errorOf(store->erasePrivateData()), unreachable);
    // An empty result here instead of 1 shows that the cached count is gone. The flag stays false
    // because nothing was actually erased.
    EXPECT_TRUE(runTask(store->loadTransitionCounts()).isEmpty());
    EXPECT_FALSE(runTask(store->isPrivateDataErased()));

    // A second way to fail: the profile's storage is unavailable from the start, and writers get a
    // different message.
    auto offline = counts(profileA, true);
    EXPECT_TRUE(runTask(offline->loadTransitionCounts()).isEmpty());
    EXPECT_EQ(errorOf(offline->incrementTransition(u"a>b"_s)),
              u"El almacenamiento del perfil está inaccesible."_s);
}

TEST_F(PredictionAndVocabularyStorageTest, OldPreferencesMoveOnlyWhenReadable)
{
    ASSERT_TRUE(m_preferences->setString(countsName, uR"({"__root__>symbol_me": 4})"_s));
    EXPECT_EQ(runTask(counts(u"primary"_s)->loadTransitionCounts()).count(u"__root__>symbol_me"_s), 4);
    // The text moves unchanged: the space after the colon is still there, though the encoder
    // writes none.
    EXPECT_EQ(stored(countsName, u"primary"_s), uR"({"__root__>symbol_me": 4})"_s);
    // A new PreferencesStore reads the file itself, so this checks the removal on disk and not
    // just in the memory of m_preferences.
    EXPECT_FALSE(PreferencesStore(m_preferences->filePath()).contains(countsName));

    // A version that cannot be read. The value must stay in the preferences and the vault must get
    // no record, or the only copy would be lost.
    ASSERT_TRUE(m_preferences->setString(vocabularyName, u"{\"version\": 3}"_s));
    auto repository = vocabulary(u"primary"_s);
    EXPECT_TRUE(runTask(repository->savedPictograms()).isEmpty());
    EXPECT_EQ(errorOf(repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0))),
              LocalVocabularyUnavailable().message());
    EXPECT_TRUE(PreferencesStore(m_preferences->filePath()).contains(vocabularyName));
    EXPECT_EQ(stored(vocabularyName, u"primary"_s), std::nullopt);
}

TEST_F(PredictionAndVocabularyStorageTest, VocabularyIsStoredAndSeenByTheNextSession)
{
    auto repository = vocabulary();
    runTask(repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    // Also saved at position 0, so Agua goes in front and Casa moves from 0 to 1.
    runTask(repository->savePictogram(entry(u"arasaac:2247"_s, u"Agua"_s, 0)));
    EXPECT_EQ(stored(vocabularyName), encodePersonalVocabulary({entry(u"arasaac:2247"_s, u"Agua"_s, 0),
                                                                entry(u"arasaac:7"_s, u"Casa"_s, 1)}));

    const QList<AacSymbol> symbols = runTask(vocabulary()->all());
    ASSERT_EQ(symbols.size(), builtInCount + 2);
    EXPECT_EQ(symbols.at(builtInCount).label(), u"Agua"_s);
    EXPECT_EQ(symbols.at(builtInCount + 1).symbolId(), u"arasaac:7"_s);

    // The store refuses what the reader would drop, before anything is written.
    auto store = std::make_shared<PreferencesPersonalVocabularyStore>(snapshots());
    // The label has 61 characters, one more than is allowed. The load after it still finds the two
    // earlier entries.
    EXPECT_EQ(errorOf(store->save({entry(u"arasaac:7"_s, QString(61, u'x'), 0)})),
              u"Configuración de pictograma inválida."_s);
    EXPECT_EQ(runTask(store->load()).size(), 2);
}

TEST_F(PredictionAndVocabularyStorageTest, AnUnreadableVocabularyIsReplacedOnlyByClearing)
{
    // The version is known but the pictograms are a number and not a list, so the record as a
    // whole is unreadable.
    put(vocabularyName, u"{\"version\": 1, \"pictograms\": 3}"_s);
    auto store = std::make_shared<PreferencesPersonalVocabularyStore>(snapshots());
    // A try block instead of errorOf, because the type of the exception matters here and not its
    // message.
    try {
        (void)runTask(store->load());
        ADD_FAILURE() << "an unreadable vocabulary loaded";
    } catch (const LocalVocabularyUnavailable &) {
    }
    EXPECT_EQ(errorOf(store->save({entry(u"arasaac:7"_s, u"Casa"_s, 0)})),
              u"Versión de vocabulario desconocida."_s);
    // The refused save must leave the unreadable text exactly as it was.
    EXPECT_EQ(stored(vocabularyName), u"{\"version\": 1, \"pictograms\": 3}"_s);

    auto repository = vocabulary();
    runTask(repository->clearPictograms());
    runTask(repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    // The store made before the clearing now loads the one entry that the repository wrote after
    // it.
    EXPECT_EQ(runTask(store->load()).size(), 1);
}

TEST_F(PredictionAndVocabularyStorageTest, LearnedChoicesReachTheSuggestions)
{
    auto engine =
        std::make_shared<LocalRecommendationRepository>(vocabulary(), PredictionGraph::curated(), counts());
    // Ten selections of the same pair must add up under one key, as the stored record shows.
    for (int i = 0; i < 10; ++i) {
        runTask(engine->recordSelection(u"symbol_me"_s, u"symbol_tired"_s));
    }
    EXPECT_EQ(stored(countsName), uR"({"symbol_me>symbol_tired":10})"_s);

    // A new session reads the counts from the vault.
    auto next =
        std::make_shared<LocalRecommendationRepository>(vocabulary(), PredictionGraph::curated(), counts());
    RecommendationRequest request;
    // The request carries the word "yo", not the id symbol_me under which the ten selections were
    // counted.
    request.context = {u"yo"_s};
    const QList<Recommendation> suggestions = runTask(next->recommend(request));
    // An ASSERT and not an EXPECT, since first() must not be called on an empty list.
    ASSERT_FALSE(suggestions.isEmpty());
    EXPECT_EQ(suggestions.first().symbol().symbolId(), u"symbol_tired"_s);
}

TEST_F(PredictionAndVocabularyStorageTest, VocabularyLoadsKnownEntriesRenumberedAfterTheBuiltInCards)
{
    // Encoding does not check the catalog, so an unknown id can be planted. By stored position the
    // order is 7 (2), 424242 (3), 2247 (5) and 5 (9); the unknown one drops out and the rest are
    // renumbered 0, 1 and 2.
    put(vocabularyName,
        encodePersonalVocabulary(
            {entry(u"arasaac:2247"_s, u"Agüita"_s, 5, u"verb"_s), entry(u"arasaac:7"_s, u"Casa"_s, 2),
             entry(u"arasaac:424242"_s, u"Fuera del catálogo"_s, 3), entry(u"arasaac:5"_s, u"Palta"_s, 9)}));
    auto repository = vocabulary();
    EXPECT_EQ(idsOf(runTask(repository->savedPictograms())),
              QStringList({u"arasaac:7@0"_s, u"arasaac:2247@1"_s, u"arasaac:5@2"_s}));

    const QList<AacSymbol> symbols = runTask(repository->all());
    ASSERT_EQ(symbols.size(), builtInCount + 3);
    // The last built-in card keeps its place, so the personal cards follow the built-in ones and
    // do not mix with them.
    EXPECT_EQ(symbols.at(builtInCount - 1).symbolId(), u"symbol_word_cuatro"_s);
    const AacSymbol &water = symbols.at(builtInCount + 1);
    EXPECT_EQ(water.symbolId(), u"arasaac:2247"_s);
    // The saved entry has no lemma, so this comes from the catalog, while label, category and part
    // of speech come from the entry.
    EXPECT_EQ(water.lemma(), u"agua"_s);
    EXPECT_EQ(water.label(), u"Agüita"_s);
    EXPECT_EQ(water.category(), u"Mis cosas"_s);
    EXPECT_EQ(water.partOfSpeech(), u"verb"_s);
    // Agüita was saved as a verb, which differs from its catalog entry; Casa was saved as a noun
    // and does not count as overridden.
    EXPECT_TRUE(water.partOfSpeechOverridden());
    EXPECT_FALSE(symbols.at(builtInCount).partOfSpeechOverridden());
}

TEST_F(PredictionAndVocabularyStorageTest, VocabularySavesAtClampedPositionsMovesAndRemoves)
{
    auto repository = vocabulary();
    const auto saved = [&repository]() { return idsOf(runTask(repository->savedPictograms())); };
    // Asked for before the first save as well as after it, so a list kept from this call would
    // make the next check fail.
    EXPECT_EQ(runTask(repository->all()).size(), builtInCount);
    runTask(repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    EXPECT_EQ(runTask(repository->all()).last().label(), u"Casa"_s);
    runTask(repository->savePictogram(entry(u"arasaac:5"_s, u"Palta"_s, 1)));
    runTask(repository->savePictogram(entry(u"arasaac:2248"_s, u"  Vaso  "_s, 2)));
    // Position 1000 is far past the end of three entries, so it is clamped to 3.
    runTask(repository->savePictogram(entry(u"arasaac:2247"_s, u"Agua"_s, 1000)));
    EXPECT_EQ(saved(),
              QStringList({u"arasaac:7@0"_s, u"arasaac:5@1"_s, u"arasaac:2248@2"_s, u"arasaac:2247@3"_s}));
    EXPECT_EQ(runTask(repository->savedPictograms()).at(2).label(), u"Vaso"_s);

    // The id is already saved, so this moves and relabels the entry from 3 to 0 instead of adding
    // a second one; the other three shift down by one.
    runTask(repository->savePictogram(entry(u"arasaac:2247"_s, u"Agua fresca"_s, 0)));
    EXPECT_EQ(saved(),
              QStringList({u"arasaac:2247@0"_s, u"arasaac:7@1"_s, u"arasaac:5@2"_s, u"arasaac:2248@3"_s}));

    // Removing an entry closes the gap: 5 goes from 2 to 1 and 2248 from 3 to 2.
    runTask(repository->removePictogram(u"arasaac:7"_s));
    EXPECT_EQ(saved(), QStringList({u"arasaac:2247@0"_s, u"arasaac:5@1"_s, u"arasaac:2248@2"_s}));
    // What is stored is what the repository holds.
    EXPECT_EQ(idsOf(decodePersonalVocabulary(stored(vocabularyName).value_or(QString()))), saved());

    runTask(repository->clearPictograms());
    EXPECT_EQ(saved(), QStringList());
    // Clearing stores an encoded empty vocabulary; it does not delete the record.
    EXPECT_EQ(stored(vocabularyName), encodePersonalVocabulary({}));
    EXPECT_EQ(runTask(repository->all()).size(), builtInCount);
}

TEST_F(PredictionAndVocabularyStorageTest, VocabularyRefusesInvalidOrUnknownPictograms)
{
    auto repository = vocabulary();
    const QString refused = u"El pictograma no pertenece al catálogo local."_s;
    // Each entry breaks one rule: a label of 61 characters, a blank label, a part of speech that
    // is not accepted, the id of a built-in card and an id missing from the catalog.
    for (const SavedPictogram &bad :
         {entry(u"arasaac:7"_s, QString(61, u'x'), 0), entry(u"arasaac:7"_s, u"   "_s, 0),
          entry(u"arasaac:7"_s, u"Casa"_s, 0, u"article"_s), entry(u"symbol_yes"_s, u"Sí"_s, 0),
          entry(u"arasaac:424242"_s, u"Nada"_s, 0)}) {
        EXPECT_EQ(errorOf(repository->savePictogram(bad)), refused) << qPrintable(bad.catalogId());
    }
    // Refusal comes before any write, so not even an empty record was made.
    EXPECT_EQ(stored(vocabularyName), std::nullopt);
    // A label that is short enough once trimmed is accepted.
    runTask(repository->savePictogram(entry(u"arasaac:7"_s, u" "_s + QString(60, u'x') + u" "_s, 0)));
    EXPECT_EQ(idsOf(runTask(repository->savedPictograms())), QStringList({u"arasaac:7@0"_s}));
}

TEST_F(PredictionAndVocabularyStorageTest, VocabularyWritesRunInIssueOrderPastAFailure)
{
    // A broken stored vocabulary: the first write fails to read it, the clear after it replaces it,
    // and the write after that starts from the cleared list.
    put(vocabularyName, u"{\"version\": 9}"_s);
    auto repository = vocabulary();
    std::vector<QCoro::Task<>> writes;
    // All three writes are issued before any is awaited, so their order comes from the repository
    // and not from the test.
    writes.push_back(repository->savePictogram(entry(u"arasaac:5"_s, u"Palta"_s, 0)));
    writes.push_back(repository->clearPictograms());
    writes.push_back(repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0)));
    EXPECT_EQ(runTask(outcomesOf(std::move(writes))),
              QStringList({LocalVocabularyUnavailable().message(), u"ok"_s, u"ok"_s}));
    EXPECT_EQ(idsOf(runTask(repository->savedPictograms())), QStringList({u"arasaac:7@0"_s}));

    // Each write starts from the list the one before it committed.
    std::vector<QCoro::Task<>> together;
    // Palta goes in at 1, behind Casa at 0, and moves to 0 once Casa is removed. If the removal
    // had started from the earlier list, Palta would be lost.
    together.push_back(repository->savePictogram(entry(u"arasaac:5"_s, u"Palta"_s, 1)));
    together.push_back(repository->removePictogram(u"arasaac:7"_s));
    EXPECT_EQ(runTask(outcomesOf(std::move(together))), QStringList({u"ok"_s, u"ok"_s}));
    EXPECT_EQ(idsOf(runTask(repository->savedPictograms())), QStringList({u"arasaac:5@0"_s}));

    // A write the vault cannot take keeps the previous list.
    damageTheVault();
    EXPECT_EQ(errorOf(repository->savePictogram(entry(u"arasaac:7"_s, u"Casa"_s, 0))),
              u"No se pudo acceder a los datos locales."_s);
    // The vault is unreadable by now, so this list can only come from memory; the failed save must
    // not have added Casa to it.
    EXPECT_EQ(idsOf(runTask(repository->savedPictograms())), QStringList({u"arasaac:5@0"_s}));
}

} // namespace
