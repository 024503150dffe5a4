// SPDX-License-Identifier: GPL-3.0-or-later
// Next-card suggestions: when they are asked for, and how the engine's list is completed.
#include "message_suggestions.h"

#include "app/ui/features/communication/view_models/function_words.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Keeps the engine's last answer and turns it into two card lists, the phrase area's and the board
// page's, held by row models. A change of the message leads to scheduleRecommendations(), whose
// timer starts refreshRecommendations(); the answer is stored only if the context is still the one
// it was asked for. The owner then hears of it through suggestionsTouched(). refreshModels()
// copies the lists into the models, if need be after the window's next frame. Coroutines and timer
// callbacks can outlive a change or this object, hence the tokens, the guards and keepAlive().
const QString suggestionsFailedMessage =
    u"No se pudieron actualizar las sugerencias. Podés seguir componiendo y volver a intentar."_s;

} // namespace

// Without a timer passed in, a QtRefreshTimer is made, so m_timer is never null here. The engine
// may be null: refreshRecommendations() then ends without asking. Both models are children of this
// object and are deleted with it.
MessageSuggestions::MessageSuggestions(SuggestedContext &context, std::shared_ptr<GetRecommendations> engine,
                                       std::unique_ptr<RefreshTimer> timer, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_engine(std::move(engine))
    , m_timer(timer ? std::move(timer) : std::make_unique<QtRefreshTimer>())
    // The suggestions change on every tap: by rows, so their cards are not built again each time.
    , m_recommendations(new SymbolListModel(this, SymbolListModel::Updates::byRows))
    , m_boardRecommendations(new SymbolListModel(this, SymbolListModel::Updates::byRows))
{
}

MessageSuggestions::~MessageSuggestions() = default;

bool MessageSuggestions::recommendationsDisabled() const
{
    return m_context.profile().recommendationMode() == RecommendationMode::disabled;
}

QList<Recommendation> MessageSuggestions::recommendations() const
{
    if (recommendationsDisabled()) {
        return {};
    }
    // Built anew on each call from the stored answer and the message as it is now, so the list can
    // follow a new card before the engine has answered again.
    return phraseAreaSuggestions(m_engineRecommendations, m_context.message(), m_context.vocabulary());
}

QList<Recommendation> MessageSuggestions::boardRecommendations() const
{
    if (recommendationsDisabled()) {
        return {};
    }
    return suggestionPage(m_engineRecommendations, m_context.message(), m_context.vocabulary());
}

void MessageSuggestions::setWindow(QQuickWindow *window)
{
    if (m_window == window) {
        return;
    }
    m_window = window;
    Q_EMIT windowChanged();
}

void MessageSuggestions::refreshModels(bool afterFrame)
{
    // Without a window, or with one that is not exposed, there may be no next frame to wait for,
    // so the lists are then changed at once.
    if (afterFrame && m_window && m_window->isExposed()) {
        // Several changes before the same frame share one waiting refresh; it reads the message
        // when it runs, so it shows the latest state.
        if (!m_refreshAfterFrame) {
            m_refreshAfterFrame = true;
            // Once the scene of that frame has been taken over (on the render thread, or on this one
            // during the frame), the lists change on this thread for the frame after it.
            const QPointer<MessageSuggestions> guard(this);
            // The signal can come from the render thread: the queued connection brings the call to
            // this object's thread, and the single shot ends it after one frame.
            connect(
                m_window, &QQuickWindow::afterSynchronizing, this,
                [guard]() {
                    if (guard && guard->m_refreshAfterFrame) {
                        guard->refreshModels();
                    }
                },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
            // Asks for a frame, since the signal would not come if nothing else in the window
            // needed drawing.
            m_window->update();
        }
        return;
    }
    // Also settles a refresh that still waits for a frame: its callback finds the flag down and
    // does nothing.
    m_refreshAfterFrame = false;
    QList<AacSymbol> phraseSymbols;
    for (const Recommendation &recommendation : recommendations()) {
        phraseSymbols << recommendation.symbol();
    }
    QList<AacSymbol> pageSymbols;
    for (const Recommendation &recommendation : boardRecommendations()) {
        pageSymbols << recommendation.symbol();
    }
    m_recommendations->setSymbols(std::move(phraseSymbols));
    m_boardRecommendations->setSymbols(std::move(pageSymbols));
}

void MessageSuggestions::acceptRecommendation(const Recommendation &recommendation)
{
    m_context.addSuggestedSymbol(recommendation.symbol());
}

void MessageSuggestions::acceptRecommendation(const QString &symbolId)
{
    // Only the first match is added, and an id no longer on the page adds nothing, as when the
    // list changed between the drawing and the tap.
    for (const Recommendation &recommendation : boardRecommendations()) {
        if (recommendation.symbol().symbolId() == symbolId) {
            acceptRecommendation(recommendation);
            return;
        }
    }
}

bool MessageSuggestions::refreshPending() const
{
    return m_timer->pending();
}

void MessageSuggestions::cancelRefresh()
{
    m_timer->cancel();
}

void MessageSuggestions::forgetEngineAnswer()
{
    m_engineRecommendations.clear();
}

void MessageSuggestions::forgetSpokenContext()
{
    m_spokenContext.clear();
}

void MessageSuggestions::scheduleRecommendations(bool immediate)
{
    // Dropping the earlier request first makes the delay count from the last change: with changes
    // at 0 and 200 ms, the engine is asked at about 480 ms, once.
    m_timer->cancel();
    if (recommendationsDisabled()) {
        // The old answer goes too, so it does not come back when suggestions are switched on
        // again.
        m_engineRecommendations.clear();
        m_context.suggestionsTouched();
        return;
    }
    const QPointer<MessageSuggestions> guard(this);
    // Even an immediate refresh goes through the timer, with a delay of zero.
    m_timer->start(immediate ? std::chrono::milliseconds(0) : refreshDelay, [guard]() {
        if (guard) {
            auto refreshing = guard->refreshRecommendations();
            Q_UNUSED(refreshing);
        }
    });
}

QCoro::Task<> MessageSuggestions::refreshRecommendations()
{
    // Holds the owner until the coroutine ends, as m_context is used again after the wait.
    const std::shared_ptr<void> alive = m_context.keepAlive();
    if (!m_context.isActive() || !m_engine) {
        co_return;
    }
    const qint64 token = m_context.contextToken();
    const QString fingerprint = m_context.message().fingerprint();
    m_context.suggestionsTouched();
    // Both are compared with their values from before the wait: an answer asked for with token 7
    // is dropped once the token is 8, and also if only the message's fingerprint differs.
    const auto current = [this, token, fingerprint]() {
        return m_context.isActive() && token == m_context.contextToken() &&
               fingerprint == m_context.message().fingerprint();
    };
    try {
        auto asking =
            m_engine->call(m_context.selectedCategory(), token, m_context.message(), m_spokenContext);
        QList<Recommendation> found = co_await std::move(asking);
        if (current()) {
            m_engineRecommendations = std::move(found);
            m_context.suggestionsTouched();
        }
    } catch (...) {
        // A failure for an outdated request is not shown. For a current one the banner appears and
        // the previous answer stays in use.
        if (current()) {
            m_context.suggestionsTouched(suggestionsFailedMessage);
        }
    }
}

} // namespace parlima
