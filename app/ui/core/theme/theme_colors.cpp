// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme_colors.h"

#include <array>

namespace parlima {

namespace {

// Supplies the colors behind ThemeColors from two constant tables, one for the normal look and one
// for high contrast. An object holds just a pointer to one table and a flag, so copies are cheap
// and the pointer stays valid for the whole program. The flag also decides how a word class shows:
// as a light fill in the normal look, as a strong band in high contrast. Both come from one shared
// key, searched by name.
constexpr ThemeColors::Palette normalPalette{
    .ink = 0xFF14324A,
    .mutedInk = 0xFF4A5E66,
    .placeholderInk = 0xFF56676E,
    .disabledInk = 0xFF66767C,
    .paper = 0xFFFFFFFF,
    .filled = 0xFF14324A,
    .onFilled = 0xFFFFFFFF,
    .line = 0xFFD5E0E3,
    .accent = 0xFF007C83,
    .focusRing = 0xFF006A70,
    .tonal = 0xFFD7ECEE,
    .selectedFill = 0xFFE1F1F2,
    .pressedFill = 0xFFE4ECEE,
    .cardEdge = 0xFFACBEC4,
    .inputEdge = 0xFF9CB9C3,
    .suggestionEdge = 0xFF75B8B7,
    .messageFill = 0xFFE5F0F6,
    .messageEdge = 0xFFB8C8CC,
    .groupFill = 0xFFF2E3D4,
    .groupEdge = 0xFFB7A898,
    .groupBadge = 0xFF8A6F55,
    .favourite = 0xFFB8860B,
    .badgeInk = 0xFF00696F,
    .error = 0xFFB3261E,
    .alertFill = 0xFFFDECEA,
    .alertLine = 0xFFE3A59F,
    .noticeFill = 0xFF14324A,
};

// The fields must stay in the order Palette declares them, as designated initializers require.
// Here tonal and selectedFill equal paper, so a chosen row cannot be told from others by its fill
// alone.
constexpr ThemeColors::Palette contrastPalette{
    .ink = 0xFF000000,
    .mutedInk = 0xFF000000,
    .placeholderInk = 0xFF404040,
    .disabledInk = 0xFF595959,
    .paper = 0xFFFFFFFF,
    .filled = 0xFF000000,
    .onFilled = 0xFFFFFFFF,
    .line = 0xFF000000,
    .accent = 0xFF000000,
    .focusRing = 0xFF000000,
    .tonal = 0xFFFFFFFF,
    .selectedFill = 0xFFFFFFFF,
    .pressedFill = 0xFFE0E0E0,
    .cardEdge = 0xFF000000,
    .inputEdge = 0xFF000000,
    .suggestionEdge = 0xFF000000,
    .messageFill = 0xFFFFFFFF,
    .messageEdge = 0xFF000000,
    .groupFill = 0xFFFFFFFF,
    .groupEdge = 0xFF000000,
    .groupBadge = 0xFF000000,
    .favourite = 0xFF000000,
    .badgeInk = 0xFF000000,
    .error = 0xFF000000,
    .alertFill = 0xFFFFFFFF,
    .alertLine = 0xFF000000,
    .noticeFill = 0xFF000000,
};

/** One class of the word-class key: its light fill and its strong band. */
struct WordClassColors
{
    // A view into a string literal, which lives as long as the program; a temporary string here
    // would dangle.
    QStringView name;
    QRgb fill;
    QRgb band;
};

// Pronouns yellow, verbs green, descriptions blue, nouns orange, social words pink, as the pictogram
// set's own color code has them; questions purple and time light blue besides.
constexpr std::array<WordClassColors, 7> wordClassKey{{
    {u"people", 0xFFFFF2BE, 0xFF8F6A00},
    {u"actions", 0xFFDDF0DD, 0xFF2E7D32},
    {u"descriptions", 0xFFDCE3FF, 0xFF2747B8},
    {u"nouns", 0xFFFFE6C7, 0xFFC25100},
    {u"social", 0xFFFFE1DA, 0xFFC2185B},
    {u"questions", 0xFFEBDDF5, 0xFF6A1B9A},
    {u"time", 0xFFDDEDFC, 0xFF00707A},
}};

// The match is exact and case-sensitive. Callers must handle nullptr, the answer for an empty or
// unknown name.
const WordClassColors *classNamed(const QString &wordClass)
{
    for (const WordClassColors &entry : wordClassKey) {
        if (entry.name == wordClass) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

ThemeColors::ThemeColors()
    : ThemeColors(&normalPalette, false)
{
}

// The palette is not copied, so it must outlive the object and all its copies.
ThemeColors::ThemeColors(const Palette *palette, bool highContrast)
    : m_palette(palette)
    , m_highContrast(highContrast)
{
}

ThemeColors ThemeColors::forContrast(bool highContrast)
{
    return highContrast ? ThemeColors(&contrastPalette, true) : ThemeColors(&normalPalette, false);
}

QList<QColor> ThemeColors::boardCardFills() const
{
    // The position of a fill is its number, so changing the order would recolor cards that already
    // have one.
    static const std::array<QRgb, 5> fills{0xFFFFFFFF, 0xFFFFF1BA, 0xFFD5F0E1, 0xFFD4E9FB, 0xFFFCE0DE};
    QList<QColor> colors;
    for (const QRgb fill : fills) {
        // High contrast still gives five entries, all paper, so the same numbers stay valid in
        // both looks.
        colors.append(m_highContrast ? paper() : QColor::fromRgb(fill));
    }
    return colors;
}

QStringList ThemeColors::wordClasses()
{
    QStringList names;
    for (const WordClassColors &entry : wordClassKey) {
        names.append(entry.name.toString());
    }
    return names;
}

QColor ThemeColors::wordClassFill(const QString &wordClass) const
{
    const WordClassColors *entry = classNamed(wordClass);
    // The condition groups as (no entry or high contrast): "nouns" gives 0xFFFFE6C7 in the normal
    // look and paper in high contrast.
    return entry == nullptr || m_highContrast ? paper() : QColor::fromRgb(entry->fill);
}

QColor ThemeColors::wordClassBand(const QString &wordClass) const
{
    const WordClassColors *entry = classNamed(wordClass);
    // The reverse of wordClassFill: "nouns" gives 0xFFC25100 in high contrast and transparent
    // otherwise.
    return entry == nullptr || !m_highContrast ? QColor(Qt::transparent) : QColor::fromRgb(entry->band);
}

} // namespace parlima
