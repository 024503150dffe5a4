// SPDX-License-Identifier: GPL-3.0-or-later
// Next-card suggestions: when they are asked for, and how the engine's list is completed.
#include "communication_view_model.h"

#include "app/ui/features/communication/view_models/function_words.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Asks the recommendation engine for next cards and derives from its answer the two lists that are
// shown, one for the phrase area and one page for the board. scheduleRecommendations restarts a
// single timer, whose callback runs refreshRecommendations; that stores the answer in
// m_engineRecommendations if the context is still the one asked about. The stored list stays as
// the engine gave it, since both getters complete it on each call from the current message and
// vocabulary.
const QString suggestionsFailedMessage =
    u"No se pudieron actualizar las sugerencias. Podés seguir componiendo y volver a intentar."_s;

} // namespace

bool CommunicationViewModel::recommendationsDisabled() const
{
    return m_profile.recommendationMode() == RecommendationMode::disabled;
}

QList<Recommendation> CommunicationViewModel::recommendations() const
{
    if (recommendationsDisabled()) {
        return {};
    }
    return phraseAreaSuggestions(m_engineRecommendations, m_message, m_vocabulary);
}

QList<Recommendation> CommunicationViewModel::boardRecommendations() const
{
    if (recommendationsDisabled()) {
        return {};
    }
    return suggestionPage(m_engineRecommendations, m_message, m_vocabulary);
}

void CommunicationViewModel::acceptRecommendation(const Recommendation &recommendation)
{
    // Noted before the card is added, because adding a card is what reports the selection to the
    // activity recorder.
    m_dependencies.activity->noteSource(ActivityRecorder::Source::Suggestion);
    addSymbol(recommendation.symbol());
}

void CommunicationViewModel::acceptRecommendation(const QString &symbolId)
{
    for (const Recommendation &recommendation : boardRecommendations()) {
        if (recommendation.symbol().symbolId() == symbolId) {
            acceptRecommendation(recommendation);
            return;
        }
    }
}

bool CommunicationViewModel::refreshPending() const
{
    return m_refreshTimer->pending();
}

void CommunicationViewModel::scheduleRecommendations(bool immediate)
{
    // Dropping the waiting request first means that a burst of edits ends in one question to the
    // engine, asked after the last of them.
    m_refreshTimer->cancel();
    if (recommendationsDisabled()) {
        m_engineRecommendations.clear();
        notify(touchedSuggestions);
        return;
    }
    // A weak pointer, so that a waiting timer does not keep a closed view model alive.
    const std::weak_ptr<CommunicationViewModel> weak = weak_from_this();
    m_refreshTimer->start(immediate ? std::chrono::milliseconds(0) : refreshDelay, [weak]() {
        if (const auto viewModel = weak.lock()) {
            auto refreshing = viewModel->refreshRecommendations();
            Q_UNUSED(refreshing);
        }
    });
}

QCoro::Task<> CommunicationViewModel::refreshRecommendations()
{
    auto self = shared_from_this();
    if (!isActive() || !m_dependencies.recommendations) {
        co_return;
    }
    // The category token and the message fingerprint name the question being asked. If the token
    // was 7 and another category raises it to 8 during the wait, the late answer or error is
    // dropped; contextChange has already scheduled a new request.
    const qint64 token = m_contextToken;
    const QString fingerprint = m_message.fingerprint();
    notify(touchedSuggestions);
    const auto current = [this, token, fingerprint]() {
        return isActive() && token == m_contextToken && fingerprint == m_message.fingerprint();
    };
    try {
        auto asking =
            m_dependencies.recommendations->call(m_selectedCategory, token, m_message, m_spokenContext);
        QList<Recommendation> found = co_await std::move(asking);
        if (current()) {
            m_engineRecommendations = std::move(found);
            notify(touchedSuggestions);
        }
    } catch (...) {
        if (current()) {
            m_errorMessage = suggestionsFailedMessage;
            notify(touchedError | touchedSuggestions);
        }
    }
}

} // namespace parlima
