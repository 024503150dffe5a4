// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbol_list_model.h"

#include "app/ui/features/communication/view_models/row_updates.h"
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** Whether @p x and @p y show alike (equality of symbols is by id only; a renamed card must show its
 * new label). */
bool sameCard(const AacSymbol &x, const AacSymbol &y)
{
    return x.symbolId() == y.symbolId() && x.label() == y.label() && x.category() == y.category() &&
           x.partOfSpeech() == y.partOfSpeech() && x.imageAsset() == y.imageAsset() &&
           x.emoji() == y.emoji() && x.lemma() == y.lemma();
}

/** Whether @p symbol is a particle card, shown as its label alone. */
bool isParticle(const AacSymbol &symbol)
{
    return symbol.category() == QStringView(SymbolVocabulary::particleGroup);
}

} // namespace

// Ties labelsChanged to the base model's own signals, so methods that change rows through the
// begin/end calls need not emit it. One setSymbols call may emit it more than once, for example
// when rows are both rewritten and inserted.
SymbolListModel::SymbolListModel(QObject *parent, Updates updates)
    : QAbstractListModel(parent)
    , m_updates(updates)
{
    connect(this, &QAbstractItemModel::modelReset, this, &SymbolListModel::labelsChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &SymbolListModel::labelsChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SymbolListModel::labelsChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &SymbolListModel::labelsChanged);
}

QStringList SymbolListModel::labels() const
{
    QStringList labels;
    labels.reserve(m_symbols.size());
    for (const AacSymbol &symbol : m_symbols) {
        labels.append(symbol.label());
    }
    return labels;
}

QStringList SymbolListModel::particleLabels() const
{
    QStringList labels;
    for (const AacSymbol &symbol : m_symbols) {
        if (isParticle(symbol)) {
            labels.append(symbol.label());
        }
    }
    return labels;
}

int SymbolListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant SymbolListModel::data(const QModelIndex &index, int role) const
{
    // Refuses invalid indexes, those of another model and rows out of range, so the at() below
    // stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const AacSymbol &symbol = m_symbols.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return symbol.label();
    case SymbolIdRole:
        return symbol.symbolId();
    case LemmaRole:
        return symbol.lemma();
    case EmojiRole:
        return symbol.emoji();
    case ImageSourceRole:
        return imageSourceOf(symbol);
    case CategoryRole:
        return symbol.category();
    case PartOfSpeechRole:
        return symbol.partOfSpeech();
    case ParticleRole:
        return isParticle(symbol);
    case PersonalRole:
        // The personal mark is not part of the symbol; it comes from the id set kept beside the
        // list.
        return m_personal.contains(symbol.symbolId());
    case WordClassRole:
        return wordClassOf(symbol);
    default:
        return {};
    }
}

QHash<int, QByteArray> SymbolListModel::roleNames() const
{
    return {
        {SymbolIdRole, "symbolId"},
        {LabelRole, "label"},
        {LemmaRole, "lemma"},
        {EmojiRole, "emoji"},
        {ImageSourceRole, "imageSource"},
        {CategoryRole, "category"},
        {PartOfSpeechRole, "partOfSpeech"},
        {ParticleRole, "particle"},
        {PersonalRole, "personal"},
        {WordClassRole, "wordClass"},
    };
}

// The tests run from specific to general and the first match wins, so reordering them changes the
// class of cards that fit several.
QString SymbolListModel::wordClassOf(const AacSymbol &symbol)
{
    using namespace Qt::Literals::StringLiterals;
    // This group is settled entirely here. Tags beat part of speech, and "question" beats "time":
    // a pronoun tagged "question" gives "questions", not "people". Whatever matches nothing, even
    // a verb, ends as "descriptions".
    if (symbol.category() == QStringView(SymbolVocabulary::coreWordGroup)) {
        if (symbol.tags().contains(u"question"_s)) {
            return u"questions"_s;
        }
        if (symbol.tags().contains(u"time"_s)) {
            return u"time"_s;
        }
        if (symbol.partOfSpeech() == u"pronoun"_s) {
            return u"people"_s;
        }
        return symbol.partOfSpeech() == u"phrase"_s ? u"social"_s : u"descriptions"_s;
    }
    // Pronouns and verbs are decided before the categories: a verb in "Necesidades" gives
    // "actions", while a noun there gives "social" rather than "nouns".
    if (symbol.partOfSpeech() == u"pronoun"_s) {
        return u"people"_s;
    }
    if (symbol.partOfSpeech() == u"verb"_s) {
        return u"actions"_s;
    }
    if (symbol.category() == u"Respuestas"_s || symbol.category() == u"Necesidades"_s) {
        return u"social"_s;
    }
    if (symbol.category() == u"Tiempo"_s) {
        return u"time"_s;
    }
    // Built-in, catalog and personal cards alike: by their part of speech.
    const QString &partOfSpeech = symbol.partOfSpeech();
    if (partOfSpeech == u"phrase"_s || partOfSpeech == u"interjection"_s) {
        return u"social"_s;
    }
    if (partOfSpeech == u"noun"_s) {
        return u"nouns"_s;
    }
    // A part of speech not handled above gives an empty class.
    return partOfSpeech == u"adjective"_s || partOfSpeech == u"adverb"_s ? u"descriptions"_s : QString();
}

QVariantMap SymbolListModel::get(int row) const
{
    QVariantMap values;
    // A row outside the list gives an empty map rather than one with empty values.
    if (row < 0 || row >= count()) {
        return values;
    }
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> names = roleNames();
    // Walks roleNames, so a role added there and in data appears here too, under the same name.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        values.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    }
    return values;
}

// Replaces the whole list in the manner chosen at construction: one reset, or row by row through
// updateRows. Both counts are read first because the lists are moved from before countChanged is
// decided.
void SymbolListModel::setSymbols(QList<AacSymbol> symbols, QSet<QString> personalIds)
{
    const qsizetype oldCount = m_symbols.size();
    const qsizetype newCount = symbols.size();
    if (m_updates == Updates::reset) {
        // The counts are compared first because this form of std::equal reads as many new cards as
        // there are old ones.
        const bool sameCards = oldCount == newCount &&
                               std::equal(m_symbols.cbegin(), m_symbols.cend(), symbols.cbegin(), sameCard);
        // The id sets are compared whole, so an id that belongs to no shown card still causes a
        // reset.
        if (sameCards && m_personal == personalIds) {
            return;
        }
        beginResetModel();
        m_symbols = std::move(symbols);
        m_personal = std::move(personalIds);
        endResetModel();
        if (oldCount != newCount) {
            Q_EMIT countChanged();
        }
        return;
    }
    // A card also counts as changed when only its personal mark differs, so the old set must stay
    // in place until the comparison is over.
    const auto same = [this, &personalIds](const AacSymbol &shown, const AacSymbol &next) {
        return sameCard(shown, next) &&
               m_personal.contains(shown.symbolId()) == personalIds.contains(next.symbolId());
    };
    // Going from cards A B C D to A X D, A and D stay untouched, row 2 is removed and row 1 is
    // rewritten. The new id set is stored before the rewritten rows are announced, so views
    // rereading them get the new marks. It is stored even when no row changed.
    updateRows(m_symbols, std::move(symbols), same, rowNotifications(),
               [this, &personalIds] { m_personal = std::move(personalIds); });
    if (oldCount != newCount) {
        Q_EMIT countChanged();
    }
}

// The begin and end calls are protected in the Qt base class; wrapping them in lambdas lets the
// free function updateRows use them. The lambdas hold a bare this, so they must not outlive the
// model. dataChanged is sent without roles, which means any role may have changed.
RowNotifications SymbolListModel::rowNotifications()
{
    return {
        .beginRemove = [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); },
        .endRemove = [this] { endRemoveRows(); },
        .beginInsert = [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); },
        .endInsert = [this] { endInsertRows(); },
        .changed = [this](int first, int last) { Q_EMIT dataChanged(index(first), index(last)); },
        .beginReset = [this] { beginResetModel(); },
        .endReset = [this] { endResetModel(); },
    };
}

// Returns a copy of the first match, so the result stays valid when the list changes later.
std::optional<AacSymbol> SymbolListModel::find(const QString &symbolId) const
{
    for (const AacSymbol &symbol : m_symbols) {
        if (symbol.symbolId() == symbolId) {
            return symbol;
        }
    }
    return std::nullopt;
}

void SymbolListModel::append(const QList<AacSymbol> &symbols)
{
    // With nothing to add, the range below would end before it starts: 5 rows plus 0 would give 5
    // to 4.
    if (symbols.isEmpty()) {
        return;
    }
    // Taken before the append, as new rows start at the old count: 5 rows plus 3 announces 5 to 7.
    // Ids already in the list are not filtered out.
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(symbols.size()) - 1);
    m_symbols.append(symbols);
    endInsertRows();
    Q_EMIT countChanged();
}

void SymbolListModel::setPersonalIds(QSet<QString> ids)
{
    if (ids == m_personal) {
        return;
    }
    m_personal = std::move(ids);
    // An empty list has no first or last row to name. Otherwise the full range is announced, but
    // for this one role, so views need not reread the rest.
    if (!m_symbols.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1), {PersonalRole});
    }
}

QString SymbolListModel::imageSourceOf(const AacSymbol &symbol)
{
    if (symbol.imageAsset().isEmpty()) {
        return {};
    }
    return u"image://pictograms/"_s + symbol.imageAsset();
}

} // namespace parlima
