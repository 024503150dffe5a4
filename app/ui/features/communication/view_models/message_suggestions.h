// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/recommendation.h"
#include "app/domain/models/user_profile.h"
#include "app/domain/use_cases/get_recommendations.h"
#include "app/ui/features/communication/view_models/refresh_timer.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace parlima {

/**
 * @brief What the suggestions are for: the message, the cards and the selected group, and where a
 * chosen suggestion goes. The communication view model is the one implementation.
 */
class SuggestedContext
{
public:
    virtual ~SuggestedContext() = default;

    /** Keeps the owner (and so its suggestions) alive while a coroutine of theirs waits. */
    [[nodiscard]] virtual std::shared_ptr<void> keepAlive() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    [[nodiscard]] virtual const UserProfile &profile() const = 0;
    [[nodiscard]] virtual const CommunicationSequence &message() const = 0;
    [[nodiscard]] virtual const SymbolVocabulary &vocabulary() const = 0;
    [[nodiscard]] virtual const QString &selectedCategory() const = 0;
    /** Grows with every change of what the suggestions are for; a result for an older one is dropped. */
    [[nodiscard]] virtual qint64 contextToken() const = 0;
    /** A chosen suggestion is added exactly like a tapped card, and noted as taken from the suggestions. */
    virtual void addSuggestedSymbol(const AacSymbol &symbol) = 0;
    /** The suggestions changed (and, with an @p error, the banner says it): the owner notifies. */
    virtual void suggestionsTouched(const QString &error = QString()) = 0;
};

/**
 * @brief The next-card suggestions: the engine's answer for the current message and group, the phrase
 * area's list and the board's suggestion page built from it, and the refresh that follows each change
 * after a short delay.
 */
class MessageSuggestions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The communication view model makes its suggestions.")

    /** The phrase area's suggestions: the engine's, then up to four function words. */
    Q_PROPERTY(parlima::SymbolListModel *recommendations READ recommendationsModel CONSTANT FINAL)
    /** The board's suggestion page, at most 24 cards. */
    Q_PROPERTY(parlima::SymbolListModel *boardRecommendations READ boardRecommendationsModel CONSTANT FINAL)
    /**
     * The window the lists are shown in, set by the screen. With one shown, the lists follow a change
     * of the message only once the next frame has taken over the scene, so the frame that shows a
     * tapped card does not wait for the suggestions; without one they follow at once.
     */
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)

public:
    /** Delay between the last change and the suggestion refresh. */
    static constexpr std::chrono::milliseconds refreshDelay{280};

    MessageSuggestions(SuggestedContext &context, std::shared_ptr<GetRecommendations> engine,
                       std::unique_ptr<RefreshTimer> timer, QObject *parent = nullptr);
    ~MessageSuggestions() override;

    /** Suggestions are switched off in the profile. */
    [[nodiscard]] bool recommendationsDisabled() const;
    /** The phrase area's suggestions; empty when suggestions are disabled. */
    [[nodiscard]] QList<Recommendation> recommendations() const;
    /** The board's suggestion page; empty when suggestions are disabled. */
    [[nodiscard]] QList<Recommendation> boardRecommendations() const;
    [[nodiscard]] SymbolListModel *recommendationsModel() const { return m_recommendations; }
    [[nodiscard]] SymbolListModel *boardRecommendationsModel() const { return m_boardRecommendations; }
    /** A suggestion is added exactly like a tapped card. */
    void acceptRecommendation(const Recommendation &recommendation);
    /** The suggestion of the board's page with that id. */
    Q_INVOKABLE void acceptRecommendation(const QString &symbolId);
    /** Replaces the pending refresh with one after 280 ms (at once when @p immediate). */
    void scheduleRecommendations(bool immediate = false);
    /** Asks the engine for the current message; a result for an older message or context is dropped. */
    [[nodiscard]] QCoro::Task<> refreshRecommendations();
    /** Whether a refresh is scheduled. */
    [[nodiscard]] bool refreshPending() const;
    /** Drops the pending refresh. */
    void cancelRefresh();
    /** Forgets the engine's answer: it was for another message or other cards. */
    void forgetEngineAnswer();
    /** Forgets what was said before (the message was erased). */
    void forgetSpokenContext();
    /**
     * Brings both lists up to date: at once, or after the next frame of the window when
     * @p afterFrame (the message changed) and the window is shown.
     */
    void refreshModels(bool afterFrame = false);

    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

Q_SIGNALS:
    void windowChanged();

private:
    SuggestedContext &m_context;
    std::shared_ptr<GetRecommendations> m_engine;
    std::unique_ptr<RefreshTimer> m_timer;
    QList<Recommendation> m_engineRecommendations;
    QString m_spokenContext;
    SymbolListModel *m_recommendations = nullptr;
    SymbolListModel *m_boardRecommendations = nullptr;
    QPointer<QQuickWindow> m_window;
    /** A refresh waits for the window's next frame to be synchronised. */
    bool m_refreshAfterFrame = false;
};

} // namespace parlima
