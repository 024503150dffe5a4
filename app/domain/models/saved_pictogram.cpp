// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_pictogram.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Decides whether a personal pictogram is fit to use by testing its fields against length limits
// and a fixed list of parts of speech. Construction and atPosition() accept any values, so a bad
// position or label shows only when isValid() is called.
bool isCatalogId(const QString &id)
{
    // ASCII digits only and no trailing line break: the id is a stable key in stored data.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"arasaac:[0-9]+"_s));
    return pattern.match(id).hasMatch();
}

bool isShortText(const QString &text, qsizetype maximum)
{
    // Blankness is judged trimmed but length untrimmed: with a maximum of 60, 59 letters and two
    // spaces make 61 and fail.
    return !text.trimmed().isEmpty() && text.size() <= maximum;
}

} // namespace

const QList<std::pair<QString, QString>> &partOfSpeechNames()
{
    // Built on the first call and kept, so the returned reference stays usable. isValid() matches
    // the first of each pair exactly, including case.
    static const QList<std::pair<QString, QString>> names = {
        {u"noun"_s, u"Sustantivo"_s},           {u"verb"_s, u"Verbo"_s},
        {u"adjective"_s, u"Adjetivo"_s},        {u"adverb"_s, u"Adverbio"_s},
        {u"pronoun"_s, u"Pronombre"_s},         {u"preposition"_s, u"Preposición"_s},
        {u"conjunction"_s, u"Conjunción"_s},    {u"determiner"_s, u"Determinante"_s},
        {u"interjection"_s, u"Interjección"_s},
    };
    return names;
}

bool SavedPictogram::isValid() const
{
    const auto &names = partOfSpeechNames();
    const bool knownPartOfSpeech = std::any_of(
        names.cbegin(), names.cend(), [this](const auto &name) { return name.first == m_partOfSpeech; });
    return isCatalogId(m_catalogId) && isShortText(m_label, maximumLabelLength) &&
           isShortText(m_category, maximumCategoryLength) && knownPartOfSpeech && m_position >= 0;
}

SavedPictogram SavedPictogram::atPosition(qint64 position) const
{
    SavedPictogram copy = *this;
    copy.m_position = position;
    return copy;
}

} // namespace parlima
