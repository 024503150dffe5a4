// SPDX-License-Identifier: GPL-3.0-or-later
// The view model's skeleton: construction, the activity guard, notifications and the list models.
#include "communication_view_model.h"

#include "app/ui/features/communication/view_models/function_words.h"
#include "app/ui/features/communication/view_models/group_list_model.h"
#include "app/ui/features/communication/view_models/message_element_list_model.h"
#include "app/ui/features/communication/view_models/private_data_area_list_model.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"
#include "app/ui/features/communication/view_models/voice_list_model.h"

#include <QQmlEngine>

namespace parlima {

std::shared_ptr<CommunicationViewModel> CommunicationViewModel::create(Dependencies dependencies)
{
    std::shared_ptr<CommunicationViewModel> viewModel(new CommunicationViewModel(std::move(dependencies)));
    // QML reaches it through the session; the shared owners decide when it goes.
    QQmlEngine::setObjectOwnership(viewModel.get(), QQmlEngine::CppOwnership);
    return viewModel;
}

CommunicationViewModel::CommunicationViewModel(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
    , m_messageElements(new MessageElementListModel(this))
    , m_groups(new GroupListModel(this))
    , m_quickAccess(new SymbolListModel(this))
    , m_selectedCategorySymbols(new SymbolListModel(this))
    , m_personalSymbols(new SymbolListModel(this))
    , m_searchResults(new SymbolListModel(this))
    // The suggestions change on every tap: by rows, so their cards are not built again each time.
    , m_recommendations(new SymbolListModel(this, SymbolListModel::Updates::byRows))
    , m_boardRecommendations(new SymbolListModel(this, SymbolListModel::Updates::byRows))
    , m_voices(new VoiceListModel(this))
    , m_deletableAreas(new PrivateDataAreaListModel(this))
{
    if (!m_dependencies.barrier && m_dependencies.deletePrivateData) {
        throw std::invalid_argument("the view model needs the session's barrier");
    }
    m_refreshTimer = m_dependencies.makeRefreshTimer ? m_dependencies.makeRefreshTimer()
                                                     : std::make_unique<QtRefreshTimer>();
    m_editLock = m_dependencies.editLock ? m_dependencies.editLock : EditLock::create();
    QQmlEngine::setObjectOwnership(m_editLock.get(), QQmlEngine::CppOwnership);
    connect(m_editLock.get(), &EditLock::changed, this, [this]() { notify(touchedEditing); });
    m_notifiedAccessibility = m_profile.accessibility();
    m_deletableAreas->setAreas(deletableAreas());
}

CommunicationViewModel::~CommunicationViewModel() = default;

bool CommunicationViewModel::isActive() const
{
    return !m_disposed && m_screenOpen && !m_deletingPrivateData && !m_leavingProfile;
}

void CommunicationViewModel::notify(unsigned touched)
{
    if (m_disposed) {
        return;
    }
    if ((touched & touchedMessage) != 0U) {
        m_messageElements->setMessage(m_message);
    }
    if ((touched & (touchedVocabulary | touchedCategory)) != 0U) {
        QList<GroupListModel::Group> groups;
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
    if ((touched & (touchedVocabulary | touchedSearch | touchedDeletion)) != 0U) {
        m_searchResults->setSymbols(m_deletingPrivateData ? QList<AacSymbol>()
                                                          : searchSymbols(m_searchQuery));
    }
    if ((touched & (touchedMessage | touchedVocabulary | touchedSuggestions | touchedProfile)) != 0U) {
        refreshSuggestionModels();
    }
    if ((touched & (touchedVoices | touchedProfile)) != 0U) {
        refreshVoiceModel();
    }
    if ((touched & touchedDeletion) != 0U) {
        m_deletableAreas->setAreas(deletableAreas());
    }

    if ((touched & touchedMessage) != 0U) {
        Q_EMIT messageChanged();
    }
    if ((touched & touchedPlayback) != 0U) {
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
        Q_EMIT profileChanged();
        // The root rebuilds only for these four settings.
        if (!(m_profile.accessibility() == m_notifiedAccessibility)) {
            m_notifiedAccessibility = m_profile.accessibility();
            Q_EMIT accessibilityChanged();
        }
    }
    if ((touched & touchedVoices) != 0U) {
        Q_EMIT voicesChanged();
    }
    if ((touched & touchedDeletion) != 0U) {
        Q_EMIT deletionChanged();
    }
    Q_EMIT changed();
}

void CommunicationViewModel::refreshSuggestionModels()
{
    const QList<Recommendation> phraseArea = recommendations();
    const QList<Recommendation> page = boardRecommendations();
    QList<AacSymbol> phraseSymbols;
    for (const Recommendation &recommendation : phraseArea) {
        phraseSymbols << recommendation.symbol();
    }
    QList<AacSymbol> pageSymbols;
    for (const Recommendation &recommendation : page) {
        pageSymbols << recommendation.symbol();
    }
    m_recommendations->setSymbols(std::move(phraseSymbols));
    m_boardRecommendations->setSymbols(std::move(pageSymbols));
}

void CommunicationViewModel::refreshVoiceModel()
{
    std::vector<bool> selected;
    selected.reserve(m_availableVoices.size());
    for (const SpeechVoice &voice : m_availableVoices) {
        selected.push_back(isSelectedVoice(voice));
    }
    m_voices->setVoices(m_availableVoices, std::move(selected), m_previewingVoiceId.value_or(QString()));
}

} // namespace parlima
