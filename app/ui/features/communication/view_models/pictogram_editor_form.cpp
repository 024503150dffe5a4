// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictogram_editor_form.h"

#include "symbol_list_model.h"

#include <QCoro/QCoroSignal>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Holds the editable copy of one pictogram's settings and runs the asynchronous save and favourite
// calls behind it. openFor() fills the fields, the setters change them while the form is open and
// no save runs, and save() checks them before saveChecked() hands them to the stored access
// functions. m_edit numbers the openings: each coroutine remembers its number and, after waiting,
// touches the form only if isCurrent() still agrees. Coroutines hold themselves alive through
// shared_from_this(), so the object has to be owned by a shared_ptr, which create() provides.
std::shared_ptr<PictogramEditorForm> PictogramEditorForm::create(PersonalVocabularyAccess access)
{
    return std::shared_ptr<PictogramEditorForm>(new PictogramEditorForm(std::move(access)));
}

PictogramEditorForm::PictogramEditorForm(PersonalVocabularyAccess access)
    : m_access(std::move(access))
{
}

QString PictogramEditorForm::symbolId() const
{
    return m_symbol ? m_symbol->symbolId() : QString();
}

QString PictogramEditorForm::symbolLabel() const
{
    return m_symbol ? m_symbol->label() : QString();
}

QString PictogramEditorForm::imageSource() const
{
    return m_symbol ? SymbolListModel::imageSourceOf(*m_symbol) : QString();
}

QString PictogramEditorForm::emoji() const
{
    return m_symbol ? m_symbol->emoji() : QString();
}

QStringList PictogramEditorForm::partsOfSpeech()
{
    QStringList keys;
    for (const auto &[key, name] : partOfSpeechNames()) {
        keys.append(key);
    }
    return keys;
}

bool PictogramEditorForm::favoritesAvailable() const
{
    // Both functions are needed, because a toggle with an unknown state has to read before it can
    // write.
    return m_access.readFavorite && m_access.setFavorite;
}

void PictogramEditorForm::openFor(const AacSymbol &symbol, std::optional<SavedPictogram> saved,
                                  const QStringList &boardCategories, int personalCount)
{
    // Raising the number first makes any read or save still running for the previous pictogram
    // stale, so its late result cannot land in the fields set below.
    const std::uint64_t edit = ++m_edit;
    m_open = true;
    m_symbol = symbol;
    m_saved = std::move(saved);
    m_label = m_saved ? m_saved->label() : symbol.label();

    m_categories.clear();
    // Offers the board's categories plus the symbol's own and the saved one, so the current
    // category can be selected even when the board lacks it. With board Food and Home, symbol Food
    // and saved School, the list becomes Food, Home, School and the start index is 2.
    QStringList offered = boardCategories;
    offered.append(symbol.category());
    if (m_saved) {
        offered.append(m_saved->category());
    }
    for (const QString &category : std::as_const(offered)) {
        if (!category.trimmed().isEmpty() && !m_categories.contains(category)) {
            m_categories.append(category);
        }
    }
    const QString startCategory = m_saved ? m_saved->category() : symbol.category();
    // A start category that was left out as blank gives -1, raised to 0. If nothing is offered at
    // all, 0 equals the list size and newCategoryChosen() is already true.
    m_categoryIndex = std::max<int>(0, static_cast<int>(m_categories.indexOf(startCategory)));
    m_newCategoryName.clear();

    const QStringList keys = partsOfSpeech();
    const QString startPartOfSpeech = m_saved ? m_saved->partOfSpeech() : symbol.partOfSpeech();
    m_partOfSpeechIndex = std::max<int>(0, static_cast<int>(keys.indexOf(startPartOfSpeech)));

    m_placeCount = std::max(0, personalCount);
    // A new pictogram starts at the end. A saved position is clamped to the places that exist:
    // position 7 with 5 personal pictograms becomes 5, the end.
    m_placeIndex =
        m_saved ? static_cast<int>(std::clamp<qint64>(m_saved->position(), 0, m_placeCount)) : m_placeCount;

    // Clears what the previous edit left, including the busy flags, since a stale coroutine
    // returns without resetting them.
    m_labelMissing = false;
    m_categoryMissing = false;
    m_saving = false;
    m_saveFailed = false;
    m_favorite.reset();
    m_favoriteBusy = false;
    m_favoriteFailure = FavoriteFailure::none;
    Q_EMIT formChanged();
    Q_EMIT checkChanged();
    Q_EMIT favoriteChanged();
    if (favoritesAvailable()) {
        QCoro::connect(readFavorite(edit), this, [] {});
    }
}

std::optional<AacSymbol> PictogramEditorForm::symbolForPhrase() const
{
    if (!m_symbol) {
        return std::nullopt;
    }
    if (!m_saved) {
        return m_symbol;
    }
    return m_symbol->copyWith(m_saved->label(), m_saved->category(), m_saved->partOfSpeech());
}

QString PictogramEditorForm::chosenCategory() const
{
    if (newCategoryChosen()) {
        return m_newCategoryName.trimmed();
    }
    // QStringList::value() gives an empty string for an index outside the list.
    return m_categories.value(m_categoryIndex).trimmed();
}

qint64 PictogramEditorForm::chosenPosition() const
{
    return std::clamp(m_placeIndex, 0, m_placeCount);
}

void PictogramEditorForm::setLabel(const QString &text)
{
    if (!m_open || m_saving || text == m_label) {
        return;
    }
    m_label = text;
    Q_EMIT formChanged();
}

void PictogramEditorForm::setCategoryIndex(int index)
{
    // An index equal to the list size is accepted: it selects the entry for a new category.
    if (!m_open || m_saving || index < 0 || index > m_categories.size() || index == m_categoryIndex) {
        return;
    }
    m_categoryIndex = index;
    Q_EMIT formChanged();
}

void PictogramEditorForm::setNewCategoryName(const QString &text)
{
    if (!m_open || m_saving || text == m_newCategoryName) {
        return;
    }
    m_newCategoryName = text;
    Q_EMIT formChanged();
}

void PictogramEditorForm::setPartOfSpeechIndex(int index)
{
    // Unlike the category and place setters, there is no extra entry after the last one, so the
    // size itself is refused.
    if (!m_open || m_saving || index < 0 || index >= partOfSpeechNames().size() ||
        index == m_partOfSpeechIndex) {
        return;
    }
    m_partOfSpeechIndex = index;
    Q_EMIT formChanged();
}

void PictogramEditorForm::setPlaceIndex(int index)
{
    if (!m_open || m_saving || index < 0 || index > m_placeCount || index == m_placeIndex) {
        return;
    }
    m_placeIndex = index;
    Q_EMIT formChanged();
}

bool PictogramEditorForm::check()
{
    m_labelMissing = m_label.trimmed().isEmpty();
    // Only a typed name can be blank, because openFor() drops blank categories from the offer.
    m_categoryMissing = newCategoryChosen() && m_newCategoryName.trimmed().isEmpty();
    Q_EMIT checkChanged();
    return !m_labelMissing && !m_categoryMissing;
}

QString PictogramEditorForm::save()
{
    if (!m_open || m_saving) {
        return {};
    }
    if (!check()) {
        // When both checks fail, the label is named first.
        return m_labelMissing ? u"label"_s : u"newCategory"_s;
    }
    QCoro::connect(saveChecked(), this, [](bool) {});
    return {};
}

QCoro::Task<bool> PictogramEditorForm::saveChecked()
{
    // Repeats the guards of save(), because this coroutine is public and can be started directly.
    if (!m_open || m_saving || !m_symbol || !check()) {
        co_return false;
    }
    auto self = shared_from_this();
    const std::uint64_t edit = m_edit;
    // From here until the flag falls, the setters ignore input and close() refuses, so the fields
    // stay as they were sent.
    m_saving = true;
    m_saveFailed = false;
    Q_EMIT checkChanged();

    bool stored = false;
    if (m_access.savePictogram) {
        // Local copies are taken before waiting, as openFor() may replace the members meanwhile.
        const AacSymbol symbol = *m_symbol;
        const QString category = chosenCategory();
        const QString label = m_label.trimmed();
        const QString partOfSpeech = partsOfSpeech().value(m_partOfSpeechIndex);
        const std::optional<qint64> position = chosenPosition();
        try {
            stored = co_await m_access.savePictogram(symbol, category, label, partOfSpeech, position);
        } catch (...) {
            // A throwing writer counts as a refused save, as does an absent one, which leaves
            // stored at false.
            stored = false;
        }
    }
    // The form now belongs to another edit, so its flags are left alone and saved() is not
    // emitted; the caller still learns the result.
    if (!isCurrent(edit)) {
        co_return stored;
    }
    m_saving = false;
    m_saveFailed = !stored;
    Q_EMIT checkChanged();
    if (stored) {
        // Copied before the signals, whose handlers may open the form for another pictogram.
        const QString id = symbolId();
        m_open = false;
        Q_EMIT formChanged();
        Q_EMIT saved(id);
    }
    co_return stored;
}

void PictogramEditorForm::toggleFavorite()
{
    if (!m_open || !favoritesAvailable() || m_favoriteBusy) {
        return;
    }
    QCoro::connect(changeFavorite(m_edit), this, [] {});
}

QCoro::Task<> PictogramEditorForm::readFavorite(std::uint64_t edit)
{
    auto self = shared_from_this();
    m_favoriteBusy = true;
    Q_EMIT favoriteChanged();
    std::optional<bool> state;
    try {
        state = co_await m_access.readFavorite(symbolId());
    } catch (...) {
        state.reset();
    }
    if (!isCurrent(edit)) {
        co_return;
    }
    m_favoriteBusy = false;
    m_favorite = state;
    // An empty state stands for a failed read, which is distinct from a successful read of false.
    m_favoriteFailure = state ? FavoriteFailure::none : FavoriteFailure::readFailed;
    Q_EMIT favoriteChanged();
}

QCoro::Task<> PictogramEditorForm::changeFavorite(std::uint64_t edit)
{
    auto self = shared_from_this();
    // With no known state there is nothing to invert, so it is read first. If that fails,
    // readFavorite() has already set the failure and nothing is written.
    if (!m_favorite) {
        co_await readFavorite(edit);
        if (!isCurrent(edit) || !m_favorite) {
            co_return;
        }
    }
    const bool wanted = !*m_favorite;
    const AacSymbol symbol = *m_symbol;
    m_favoriteBusy = true;
    m_favoriteFailure = FavoriteFailure::none;
    Q_EMIT favoriteChanged();
    bool changed = true;
    try {
        co_await m_access.setFavorite(symbol, wanted);
    } catch (...) {
        changed = false;
    }
    if (!isCurrent(edit)) {
        co_return;
    }
    m_favoriteBusy = false;
    if (changed) {
        // The star changes only after the write succeeded; on failure the earlier value stays.
        m_favorite = wanted;
    } else {
        m_favoriteFailure = FavoriteFailure::changeFailed;
    }
    Q_EMIT favoriteChanged();
}

bool PictogramEditorForm::close()
{
    if (m_saving) {
        return false;
    }
    if (m_open) {
        m_open = false;
        // Makes pending favourite results stale. They then return early, so the busy flag has to
        // be cleared here.
        ++m_edit;
        m_favoriteBusy = false;
        Q_EMIT formChanged();
        Q_EMIT favoriteChanged();
    }
    return true;
}

} // namespace parlima
