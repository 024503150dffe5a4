// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/domain/models/local_profile.h"
#include "app/domain/models/profile_library.h"
#include "tests/support/error_message.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::messageOf;
using namespace std::chrono;

namespace {

// Checks a profile library: its saved phrases, the order of phrases and favorites, and the history
// of recent phrases with its limits in number and age. Every operation returns a new library, so
// loops assign the result back and the starting library can be reused. Time is passed in as an
// argument, and the tests count from this fixed noon in UTC, which keeps the age limits exact to
// the microsecond.
const UtcInstant now = UtcInstant(sys_days(year(2024) / 3 / 1)) + hours(12);

// Keeps the stored order, which for the history is newest first.
QStringList texts(const ProfileLibrary &library)
{
    QStringList out;
    for (const RecentPhrase &entry : library.recent()) {
        out << entry.text();
    }
    return out;
}

QStringList labels(const ProfileLibrary &library)
{
    QStringList out;
    for (const SavedPhrase &phrase : library.phrases()) {
        out << phrase.label();
    }
    return out;
}

// Gives labels p0, p1 and so on, each phrase with its own id. The count can go up to 100, where
// addPhrase starts to refuse.
ProfileLibrary withPhrases(int count)
{
    ProfileLibrary library;
    for (int i = 0; i < count; ++i) {
        library = library.addPhrase(u"p%1"_s.arg(i), u"texto %1"_s.arg(i), {u"symbol_yes"_s});
    }
    return library;
}

} // namespace

TEST(ProfileLibrary, AddPhraseTrimsChecksAndMakesAFreshId)
{
    const ProfileLibrary library = ProfileLibrary().addPhrase(u"  Saludo "_s, u" Hola "_s, {u"a"_s, u"b"_s});
    ASSERT_EQ(library.phrases().size(), 1);
    const SavedPhrase &phrase = library.phrases().at(0);
    EXPECT_EQ(phrase.label(), u"Saludo"_s);
    EXPECT_EQ(phrase.text(), u"Hola"_s);
    EXPECT_EQ(phrase.symbols(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(LocalProfile::isRandomId(phrase.id()));

    const QString outOfBounds = u"La frase o el nombre están fuera de los límites."_s;
    // Each pair breaks one bound and keeps the other field valid: blank label, blank text, label
    // of 81, text of 3001.
    const std::pair<QString, QString> bad[] = {{u"  "_s, u"Hola"_s},
                                               {u"L"_s, u" "_s},
                                               {QString(81, u'x'), u"Hola"_s},
                                               {u"L"_s, QString(3001, u'x')}};
    for (const auto &[label, text] : bad) {
        EXPECT_EQ(messageOf<ArgumentError>([&] { (void)library.addPhrase(label, text); }), outOfBounds);
    }
    // Length is measured after trimming: this text has 3003 characters with its spaces and 3000
    // without them, which is just allowed.
    EXPECT_NO_THROW((void)library.addPhrase(QString(80, u'x'), u"  "_s + QString(3000, u'x') + u" "_s));

    const ProfileLibrary full = withPhrases(100);
    EXPECT_EQ(messageOf<StateError>([&] { (void)full.addPhrase(u"L"_s, u"T"_s); }),
              u"Se alcanzó el límite de frases guardadas."_s);
}

TEST(ProfileLibrary, EditAndDuplicatePhrase)
{
    const ProfileLibrary library = withPhrases(3);
    const SavedPhrase second = library.phrases().at(1);

    // An edit replaces only label and text. The id, the symbols and the place in the list stay.
    const ProfileLibrary edited = library.editPhrase(second.id(), u" Nuevo "_s, u"Otro texto"_s);
    EXPECT_EQ(edited.phrases().at(1),
              SavedPhrase(second.id(), u"Nuevo"_s, u"Otro texto"_s, second.symbols()));
    EXPECT_EQ(labels(edited), (QStringList{u"p0"_s, u"Nuevo"_s, u"p2"_s}));

    const ProfileLibrary duplicated = library.duplicatePhrase(second.id(), u"Copia"_s, u"Copia del texto"_s);
    ASSERT_EQ(duplicated.phrases().size(), 4);
    // The copy goes to the end with a new id and takes only its symbols from the source.
    EXPECT_NE(duplicated.phrases().at(3).id(), second.id());
    EXPECT_EQ(duplicated.phrases().at(3).symbols(), second.symbols());

    const QString missing = u"La frase ya no está guardada."_s;
    EXPECT_EQ(messageOf<StateError>([&] { (void)library.editPhrase(u"nope"_s, u"L"_s, u"T"_s); }), missing);
    EXPECT_EQ(messageOf<StateError>([&] { (void)library.duplicatePhrase(u"nope"_s, u"L"_s, u"T"_s); }),
              missing);
    const ProfileLibrary full = withPhrases(100);
    // The id is a real one, so the refusal can only come from the limit of 100.
    EXPECT_EQ(
        messageOf<StateError>([&] { (void)full.duplicatePhrase(full.phrases().at(0).id(), u"L"_s, u"T"_s); }),
        u"Se alcanzó el límite de frases guardadas."_s);
}

TEST(ProfileLibrary, MoveUsesPositionsOfTheListBeforeTheMove)
{
    const ProfileLibrary library = withPhrases(4);
    // Ids are read from the original library, so every move below starts from p0, p1, p2, p3.
    const auto idOf = [&](int i) { return library.phrases().at(i).id(); };
    EXPECT_EQ(labels(library.movePhrase(idOf(2), 0)), (QStringList{u"p2"_s, u"p0"_s, u"p1"_s, u"p3"_s}));
    // The position is the index the phrase has afterwards: 3 puts p0 last in a list of four.
    EXPECT_EQ(labels(library.movePhrase(idOf(0), 3)), (QStringList{u"p1"_s, u"p2"_s, u"p3"_s, u"p0"_s}));
    EXPECT_EQ(labels(library.movePhrase(idOf(1), 1)), labels(library));
    // The size of the list is already out of range; there is no position after the last element.
    EXPECT_THROW((void)library.movePhrase(idOf(0), 4), std::out_of_range);
    EXPECT_THROW((void)library.movePhrase(idOf(0), -1), std::out_of_range);
    EXPECT_EQ(messageOf<StateError>([&] { (void)library.movePhrase(u"nope"_s, 0); }),
              u"El elemento ya no está guardado."_s);

    // Favorites are set directly through copyWith, which gives the fixed order a, b, c. Moving c
    // to 0 then makes it c, a, b.
    const ProfileLibrary favorites = ProfileLibrary().copyWith(
        {.favorites = QList<FavoritePictogram>{{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}, {u"c"_s, u"C"_s}}});
    const ProfileLibrary moved = favorites.moveFavorite(u"c"_s, 0);
    EXPECT_EQ(moved.favorites().at(0).id(), u"c"_s);
    EXPECT_EQ(moved.favorites().at(2).id(), u"b"_s);
    EXPECT_EQ(messageOf<StateError>([&] { (void)favorites.moveFavorite(u"z"_s, 0); }),
              u"El elemento ya no está guardado."_s);
}

TEST(ProfileLibrary, RecordKeepsFiftyNewestFirst)
{
    const ProfileLibrary off;
    // History is off by default, and recording then returns an equal library.
    EXPECT_EQ(off.record(u"Hola"_s, now), off);

    ProfileLibrary library = ProfileLibrary().copyWith({.historyEnabled = true});
    // Blank or too long texts are skipped silently, whereas addPhrase throws for them.
    EXPECT_EQ(library.record(u"   "_s, now), library);
    EXPECT_EQ(library.record(QString(3001, u'x'), now), library);
    // An accepted text keeps its surrounding spaces, unlike the text of a saved phrase.
    EXPECT_EQ(texts(library.record(u" Hola "_s, now)), QStringList{u" Hola "_s});

    // The entries are one second apart and far from the age limit, so only the limit of 50
    // applies. The 51st pushes out "frase 1".
    for (int i = 1; i <= 51; ++i) {
        library = library.record(u"frase %1"_s.arg(i), now + seconds(i));
    }
    ASSERT_EQ(library.recent().size(), 50);
    EXPECT_EQ(library.recent().first().text(), u"frase 51"_s);
    EXPECT_EQ(library.recent().last().text(), u"frase 2"_s);
}

TEST(ProfileLibrary, PruneDropsEntriesOlderThanThirtyDays)
{
    // 30 days of 86,400 seconds make 2,592,000.
    const UtcInstant limit = now - seconds(2'592'000);
    // The old entry stands between newer ones, so pruning has to look at each entry and cannot cut
    // the list at the first old one.
    const ProfileLibrary library({}, {},
                                 {RecentPhrase(u"nueva"_s, now), RecentPhrase(u"justo"_s, limit),
                                  RecentPhrase(u"vieja"_s, limit - microseconds(1)),
                                  RecentPhrase(u"otra"_s, now)},
                                 true);
    // An entry exactly 30 days old stays, and one a microsecond older goes.
    EXPECT_EQ(texts(library.prune(now)), (QStringList{u"nueva"_s, u"justo"_s, u"otra"_s}));
    // Recording prunes against its own time. One microsecond later, "justo" has passed 30 days and
    // is dropped as well.
    EXPECT_EQ(texts(library.record(u"hoy"_s, now + microseconds(1))),
              (QStringList{u"hoy"_s, u"nueva"_s, u"otra"_s}));
    // With history off, pruning clears even entries that are recent enough.
    EXPECT_TRUE(library.copyWith({.historyEnabled = false}).prune(now).recent().isEmpty());

    QList<RecentPhrase> many;
    for (int i = 0; i < 60; ++i) {
        many << RecentPhrase(u"f%1"_s.arg(i), now);
    }
    // All times are equal, so the cut goes by place: f0 to f49 stay and the last ten go.
    const ProfileLibrary pruned = ProfileLibrary({}, {}, many, true).prune(now);
    ASSERT_EQ(pruned.recent().size(), 50);
    EXPECT_EQ(pruned.recent().last().text(), u"f49"_s);
}
