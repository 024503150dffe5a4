// SPDX-License-Identifier: GPL-3.0-or-later
// The view model's skeleton: construction, the activity guard, notifications and the list models.
#include "communication_view_model.h"

#include "app/ui/features/communication/view_models/group_list_model.h"
#include "app/ui/features/communication/view_models/message_element_list_model.h"
#include "app/ui/features/communication/view_models/message_sounds.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"

#include <QQmlEngine>

namespace parlima {

// Builds the view model with its parts and list models, decides when it counts as active, and
// turns changes of state into refreshed models and signals. The constructor fills gaps in the
// dependencies before it makes the parts that take them. Changes are then announced through
// notify(), whose bit mask picks what to rebuild and which signals to emit; once disposed, the
// view model announces nothing. Instances are held by shared_ptr, which shared_from_this() relies
// on.
std::shared_ptr<CommunicationViewModel> CommunicationViewModel::create(Dependencies dependencies)
{
    std::shared_ptr<CommunicationViewModel> viewModel(new CommunicationViewModel(std::move(dependencies)));
    // QML reaches it through the session; the shared owners decide when it goes.
    QQmlEngine::setObjectOwnership(viewModel.get(), QQmlEngine::CppOwnership);
    return viewModel;
}

// m_dependencies is declared before the parts, so it is initialised first and they can be given
// its members. The parts made in this list receive *this while it is still under construction:
// m_composed, m_playback, m_preferences and m_editLock are empty until the body sets them, so a
// part must not reach for them in its own constructor.
CommunicationViewModel::CommunicationViewModel(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
    // The parts: each holds its own state and notifies its own properties.
    , m_review(new MessageReview(*this, this))
    , m_voiceSettings(new VoiceSettings(*this, m_dependencies.preferences, m_dependencies.speech, this))
    , m_erasure(new PrivateDataErasure(*this, m_dependencies.deletePrivateData, this))
    , m_suggestions(new MessageSuggestions(
          *this, m_dependencies.recommendations,
          m_dependencies.makeRefreshTimer ? m_dependencies.makeRefreshTimer() : nullptr, this))
    , m_groups(new GroupListModel(this))
    , m_quickAccess(new SymbolListModel(this))
    , m_selectedCategorySymbols(new SymbolListModel(this))
    , m_personalSymbols(new SymbolListModel(this))
    , m_searchResults(new SymbolListModel(this))
{
    // Erasure without a barrier is refused, since erasing and writing have to go through the same
    // one; having neither is accepted.
    if (!m_dependencies.barrier && m_dependencies.deletePrivateData) {
        throw std::invalid_argument("the view model needs the session's barrier");
    }
    // Done before m_composed and m_playback are made, as both take the recorder. With a null store
    // its available() is false, yet activity() still has an object to return.
    if (!m_dependencies.activity) {
        m_dependencies.activity = ActivityRecorder::create(nullptr, m_dependencies.barrier);
    }
    m_composed = new ComposedMessage(*this, m_dependencies.activity, this);
    m_playback = new MessagePlayback(*this, m_dependencies.realizer, m_dependencies.speech,
                                     m_dependencies.activity, this);
    m_editLock = m_dependencies.editLock ? m_dependencies.editLock : EditLock::create();
    QQmlEngine::setObjectOwnership(m_editLock.get(), QQmlEngine::CppOwnership);
    // Passing this as the context ends the connection with the view model, even when other owners
    // keep the lock alive.
    connect(m_editLock.get(), &EditLock::changed, this, [this]() { notify(touchedEditing); });
    m_preferences = new ProfilePreferences(*this, this);
    m_messageSounds = new MessageSounds(*this);
}

CommunicationViewModel::~CommunicationViewModel() = default;

bool CommunicationViewModel::isActive() const
{
    return !m_disposed && m_screenOpen && !deletingPrivateData() && !m_leavingProfile;
}

// Works in two passes: first the models are brought up to date, then the signals of the touched
// groups go out, so their handlers read fresh rows. For example, touchedCategory alone rebuilds
// the groups and card lists and emits selectedCategoryChanged, while the search results stay as
// they are.
void CommunicationViewModel::notify(unsigned touched)
{
    if (m_disposed) {
        return;
    }
    if ((touched & touchedMessage) != 0U) {
        m_composed->refreshModel();
    }
    if ((touched & (touchedVocabulary | touchedCategory)) != 0U) {
        QList<GroupListModel::Group> groups;
        // mid(1) drops the leading start page: "Inicio", "A", "B" gives the groups A and B. A
        // group's first card stands for it; an empty group passes nullopt.
        for (const QString &name : m_vocabulary.categories().mid(1)) {
            const QList<AacSymbol> inGroup = m_vocabulary.symbolsForCategory(name);
            groups << GroupListModel::Group{
                name, inGroup.isEmpty() ? std::nullopt : std::optional<AacSymbol>(inGroup.first())};
        }
        m_groups->setGroups(std::move(groups), m_selectedCategory);
        QSet<QString> personal;
        for (const SavedPictogram &saved : m_savedPictograms) {
            personal.insert(saved.catalogId());
        }
        m_quickAccess->setSymbols(m_vocabulary.quickAccessSymbols(), personal);
        m_selectedCategorySymbols->setSymbols(m_vocabulary.symbolsForCategory(m_selectedCategory), personal);
        m_personalSymbols->setSymbols(personalSymbols(), personal);
    }
    // Matches depend on the cards as well as the query, and a running deletion empties them, so
    // each of these three bits leads here.
    if ((touched & (touchedVocabulary | touchedSearch | touchedDeletion)) != 0U) {
        m_searchResults->setSymbols(deletingPrivateData() ? QList<AacSymbol>()
                                                          : searchSymbols(m_searchQuery));
    }
    if ((touched & (touchedMessage | touchedVocabulary | touchedSuggestions | touchedProfile)) != 0U) {
        // A card tapped is drawn first; the suggestions follow in the next frame.
        m_suggestions->refreshModels((touched & touchedMessage) != 0U);
    }
    if ((touched & (touchedVoices | touchedProfile)) != 0U) {
        m_voiceSettings->refreshModel();
    }
    if ((touched & touchedDeletion) != 0U) {
        m_erasure->refreshModel();
    }

    if ((touched & touchedMessage) != 0U) {
        Q_EMIT m_composed->changed();
        Q_EMIT messageChanged();
    }
    if ((touched & touchedPlayback) != 0U) {
        Q_EMIT m_playback->changed();
        Q_EMIT playbackChanged();
    }
    if ((touched & touchedError) != 0U) {
        Q_EMIT errorMessageChanged();
    }
    if ((touched & touchedVocabulary) != 0U) {
        Q_EMIT vocabularyChanged();
    }
    if ((touched & touchedCategory) != 0U) {
        Q_EMIT selectedCategoryChanged();
    }
    if ((touched & touchedVocabularyState) != 0U) {
        Q_EMIT vocabularyStateChanged();
    }
    if ((touched & touchedSearch) != 0U) {
        Q_EMIT searchChanged();
    }
    if ((touched & touchedEditing) != 0U) {
        Q_EMIT editingLockedChanged();
    }
    if ((touched & touchedLoadState) != 0U) {
        Q_EMIT loadStateChanged();
    }
    if ((touched & touchedProfile) != 0U) {
        m_preferences->announce();
    }
    if ((touched & touchedVoices) != 0U) {
        Q_EMIT m_voiceSettings->voicesChanged();
    }
    if ((touched & touchedDeletion) != 0U) {
        Q_EMIT deletionChanged();
        Q_EMIT m_erasure->deletionChanged();
    }
    // Reached whatever the mask holds, even for touchedSuggestions alone, which has no signal of
    // its own above.
    m_review->refresh();
    Q_EMIT changed();
}

} // namespace parlima
