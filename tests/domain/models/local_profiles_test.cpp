// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/domain/models/local_profiles.h"
#include "tests/support/error_message.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::messageOf;

namespace {

// Pads the hex digits of n with zeros to 32 characters, so hexId(7) is 31 zeros and a 7. The
// result has the shape of a random id but is predictable, so a test can name an id before or after
// a profile holds it.
QString hexId(int n)
{
    return QString::number(n, 16).rightJustified(32, u'0');
}

// Keeps the directory's order, so a comparison checks positions as well as texts.
QStringList names(const LocalProfiles &profiles)
{
    QStringList out;
    for (const LocalProfile &profile : profiles.profiles()) {
        out << profile.name();
    }
    return out;
}

} // namespace

TEST(LocalProfile, NewIdsAreRandomLowercaseHex)
{
    const QRegularExpression pattern(u"^[0-9a-f]{32}$"_s);
    // A repeated id would be stored once and leave the set smaller than the 200 rounds.
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = LocalProfile::newId();
        EXPECT_TRUE(pattern.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200);
}

TEST(LocalProfile, IdAndNameRules)
{
    EXPECT_TRUE(LocalProfile::isValidId(u"primary"_s));
    EXPECT_TRUE(LocalProfile::isValidId(hexId(0xabc)));
    // Each entry breaks the shape in its own way: empty, a capital in "primary", capital hex
    // digits, 33 characters, 31 characters, a letter past f, and a trailing newline. The newline
    // matters because "$" in a regular expression also matches just before a final one.
    for (const QString &bad :
         QStringList{u""_s, u"Primary"_s, hexId(1).toUpper().replace(u'0', u'A'), hexId(1) + u'0',
                     hexId(1).left(31), hexId(1).replace(0, 1, u"g"_s), hexId(1) + u'\n'}) {
        EXPECT_FALSE(LocalProfile::isValidId(bad)) << bad.toStdString();
    }

    EXPECT_EQ(LocalProfile::checkedName(u"  Ana  "_s), u"Ana"_s);
    EXPECT_EQ(LocalProfile::checkedName(QString(40, u'x')), QString(40, u'x'));
    // Control, format and non-characters are dropped: a name cannot hide, reorder or break text.
    const struct
    {
        // The raw input, as typed or pasted.
        QString name;
        // What must be left of it once cleaned.
        QString kept;
    } cleaned[] = {
        {u"Ana"_s + QChar(u'\0') + u"María"_s, u"AnaMaría"_s},
        {u"\u202Eairam"_s, u"airam"_s},
        {u"Ana\uFFFE\uFDD0"_s, u"Ana"_s},
        {u"Ana\tBeto\u200B\u2066\uFEFF\u0007"_s, u"Ana Beto"_s},
        {u" \u202E Ana \u2069"_s, u"Ana"_s},
        {QString::fromUcs4(U"Ana\U0010FFFF"), u"Ana"_s},
        // The joiner of an emoji sequence stays.
        {u"Sofía 👩\u200D⚕️"_s, u"Sofía 👩\u200D⚕️"_s},
        {QString(40, u'x') + u"\u202E"_s, QString(40, u'x')},
    };
    for (const auto &item : cleaned) {
        EXPECT_EQ(LocalProfile::checkedName(item.name), item.kept) << item.name.toStdString();
    }
    // Line breaks are refused, not dropped like other control characters. The last entry holds
    // nothing but dropped characters, so it fails as an empty name does.
    for (const QString &bad : QStringList{u""_s, u"   "_s, QString(41, u'x'), u"Ana\nMaría"_s,
                                          u"Ana\rMaría"_s, u"\u202E\u0000"_s}) {
        EXPECT_EQ(messageOf<ArgumentError>([&] { (void)LocalProfile::checkedName(bad); }),
                  u"Usá un nombre de 1 a 40 caracteres."_s);
    }
}

TEST(LocalProfiles, InitialDirectory)
{
    const LocalProfiles initial = LocalProfiles::initial();
    // The first profile has this fixed id; entries made later by create() get random ones.
    EXPECT_EQ(initial.activeId(), u"primary"_s);
    ASSERT_EQ(initial.profiles().size(), 1);
    EXPECT_EQ(initial.active(), LocalProfile(u"primary"_s, u"Perfil principal"_s));
}

TEST(LocalProfiles, ConstructorRefusesBrokenDirectories)
{
    const QString invalid = u"Lista de perfiles inválida."_s;
    // Ids and names all differ here, so the count, one above the limit of 20, is the one rule this
    // list breaks.
    QList<LocalProfile> twentyOne;
    for (int i = 0; i < 21; ++i) {
        twentyOne << LocalProfile(hexId(i), u"P%1"_s.arg(i));
    }
    // In order: no profiles, too many, a repeated id, an active id that is not in the list, and an
    // id of the wrong shape. The last list does contain its active id, so the shape alone is at
    // fault.
    const std::pair<QString, QList<LocalProfile>> cases[] = {
        {hexId(1), {}},
        {hexId(0), twentyOne},
        {hexId(1), {LocalProfile(hexId(1), u"A"_s), LocalProfile(hexId(1), u"B"_s)}},
        {hexId(2), {LocalProfile(hexId(1), u"A"_s)}},
        {u"X"_s, {LocalProfile(u"X"_s, u"A"_s)}},
    };
    for (const auto &[active, profiles] : cases) {
        EXPECT_EQ(messageOf<FormatError>([&] { LocalProfiles(active, profiles); }), invalid)
            << active.toStdString();
    }
    // A blank name is reported by the naming rule with its own error type, not as a broken
    // directory.
    EXPECT_EQ(messageOf<ArgumentError>([] { LocalProfiles(hexId(1), {LocalProfile(hexId(1), u" "_s)}); }),
              u"Usá un nombre de 1 a 40 caracteres."_s);
    // Without its last entry the list holds ids 0 to 19, exactly the limit, and the active id 0 is
    // still among them.
    twentyOne.removeLast();
    EXPECT_EQ(LocalProfiles(hexId(0), twentyOne).profiles().size(), 20);
}

TEST(LocalProfiles, ClashingStoredNamesLoadWithSuffixes)
{
    // Names are settled in list order, ignoring case and outer spaces. " ana " meets "Ana" and
    // becomes "ana (2)"; "ANA" finds both taken and becomes "ANA (3)". The stored "Ana (2)" then
    // clashes with the suffix just given out and gets a second one. An earlier entry is not
    // renamed to make room for a later one.
    const LocalProfiles loaded(hexId(2),
                               {LocalProfile(hexId(1), u"Ana"_s), LocalProfile(hexId(2), u" ana "_s),
                                LocalProfile(hexId(3), u"ANA"_s), LocalProfile(hexId(4), u"Ana (2)"_s)});
    EXPECT_EQ(names(loaded), (QStringList{u"Ana"_s, u"ana (2)"_s, u"ANA (3)"_s, u"Ana (2) (2)"_s}));
}

TEST(LocalProfiles, CreateMakesTheNameAvailableAndActivatesTheEntry)
{
    // Case and runs of spaces do not make a name different, so this one clashes with "Perfil
    // principal". The text itself is kept as given, inner spaces included, and gets the suffix.
    const LocalProfiles one = LocalProfiles::initial().create(u"perfil   PRINCIPAL"_s);
    EXPECT_EQ(names(one), (QStringList{u"Perfil principal"_s, u"perfil   PRINCIPAL (2)"_s}));
    EXPECT_EQ(one.activeId(), one.profiles().last().id());
    EXPECT_TRUE(LocalProfile::isRandomId(one.activeId()));
    const LocalProfiles two = one.create(u"Perfil\tprincipal"_s);
    // A tab is a space, and the name is taken.
    EXPECT_EQ(two.profiles().last().name(), u"Perfil principal (3)"_s);
}

TEST(LocalProfiles, CreateKeepsOnlyAnUnusedRestoredId)
{
    // A free id of the random shape is taken over as it is, so a restored profile can keep its
    // identity.
    const LocalProfiles base = LocalProfiles::initial().create(u"Ana"_s, hexId(7));
    EXPECT_EQ(base.activeId(), hexId(7));
    // The first two ids are already in the directory and the third has the wrong shape. None of
    // them is an error: create() falls back to a new random id.
    for (const QString &restored : QStringList{u"primary"_s, hexId(7), u"nope"_s}) {
        const LocalProfiles next = base.create(u"Bruno"_s, restored);
        EXPECT_NE(next.activeId(), restored);
        EXPECT_TRUE(LocalProfile::isRandomId(next.activeId()));
    }
}

TEST(LocalProfiles, CreateStopsAtTwentyAndLeavesTheDirectory)
{
    LocalProfiles profiles = LocalProfiles::initial();
    // One initial profile plus 19 makes 20. The repeated name is no obstacle, since each clash
    // gets the next suffix.
    for (int i = 0; i < 19; ++i) {
        profiles = profiles.create(u"Persona"_s);
    }
    EXPECT_EQ(profiles.profiles().size(), 20);
    const LocalProfiles before = profiles;
    EXPECT_EQ(messageOf<StateError>([&] { (void)profiles.create(u"Otra"_s); }),
              u"Se alcanzó el máximo de perfiles."_s);
    EXPECT_EQ(profiles, before);
}

TEST(LocalProfiles, AvailableNameCutsLongNamesAtWholeCharacters)
{
    const QString forty(40, u'a');
    // The suffix " (2)" takes 4 of the 40 characters, so the base is cut to 36.
    EXPECT_EQ(LocalProfiles::availableName(forty, {forty}), QString(36, u'a') + u" (2)"_s);

    // The 36th code unit is the first half of a surrogate pair: the cut stops before the pair.
    const QString withPair = QString(35, u'a') + u"😀"_s + u"bcd"_s;
    ASSERT_EQ(withPair.size(), 40);
    EXPECT_EQ(LocalProfiles::availableName(withPair, {withPair}), QString(35, u'a') + u" (2)"_s);

    // Cutting at 36 leaves 34 letters and two spaces. Those spaces are trimmed before the suffix
    // is added, so a single space precedes "(2)".
    const QString spaced = QString(34, u'a') + u"  xyzw"_s;
    EXPECT_EQ(LocalProfiles::availableName(spaced, {spaced}), QString(34, u'a') + u" (2)"_s);

    // With 2 to 11 taken the search goes on to 12, and the result keeps the case of the requested
    // name, not of the taken one.
    QStringList taken{u"Ana"_s};
    for (int n = 2; n <= 11; ++n) {
        taken << u"Ana (%1)"_s.arg(n);
    }
    EXPECT_EQ(LocalProfiles::availableName(u"ana"_s, taken), u"ana (12)"_s);
}

TEST(LocalProfiles, RenameKeepsOrderAndActive)
{
    const LocalProfiles base = LocalProfiles::initial().create(u"Ana"_s).create(u"Bruno"_s);
    const QString anaId = base.profiles().at(1).id();
    // The new name clashes with "Bruno" further down the list and gets a suffix, while the entry
    // stays in second place.
    const LocalProfiles renamed = base.rename(anaId, u"bruno"_s);
    EXPECT_EQ(names(renamed), (QStringList{u"Perfil principal"_s, u"bruno (2)"_s, u"Bruno"_s}));
    EXPECT_EQ(renamed.activeId(), base.activeId());
    // A profile's own name does not count as taken; otherwise this would give "Ana (2)".
    EXPECT_EQ(base.rename(anaId, u" Ana "_s), base);
    // An unknown id changes nothing and raises no error.
    EXPECT_EQ(base.rename(hexId(99), u"X"_s), base);
}

TEST(LocalProfiles, RemoveAndSelect)
{
    // Each create() activates its entry, so Bruno is the active one here.
    const LocalProfiles base = LocalProfiles::initial().create(u"Ana"_s).create(u"Bruno"_s);
    const QString anaId = base.profiles().at(1).id();
    const QString brunoId = base.profiles().at(2).id();

    const LocalProfiles withoutInactive = base.remove(anaId);
    EXPECT_EQ(withoutInactive.activeId(), brunoId);
    EXPECT_EQ(names(withoutInactive), (QStringList{u"Perfil principal"_s, u"Bruno"_s}));

    // With the active profile gone, the first of the remaining ones takes over, not its neighbour
    // Ana.
    const LocalProfiles withoutActive = base.remove(brunoId);
    EXPECT_EQ(withoutActive.activeId(), u"primary"_s);

    // A directory cannot be empty, so removing the last profile puts a new one in its place. It
    // has the default name but a random id, which keeps it distinct from the removed "primary".
    const LocalProfiles emptied = LocalProfiles::initial().remove(u"primary"_s);
    ASSERT_EQ(emptied.profiles().size(), 1);
    EXPECT_EQ(emptied.active().name(), u"Perfil principal"_s);
    EXPECT_TRUE(LocalProfile::isRandomId(emptied.activeId()));

    // Removing an unknown id is harmless, but selecting one is refused, because the active id must
    // belong to a listed profile.
    EXPECT_EQ(base.remove(hexId(99)), base);
    EXPECT_EQ(base.select(anaId).activeId(), anaId);
    EXPECT_EQ(messageOf<FormatError>([&] { (void)base.select(hexId(99)); }),
              u"Lista de perfiles inválida."_s);
}
