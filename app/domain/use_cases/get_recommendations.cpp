// SPDX-License-Identifier: GPL-3.0-or-later
#include "get_recommendations.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Builds a recommendation request from the message being composed and hands it to the repository,
// whose task is returned as it is. The context has one lower-cased entry per element, in message
// order, so an empty message gives an empty list.
QStringList recommendationContext(const CommunicationSequence &message)
{
    QStringList words;
    words.reserve(message.size());
    for (const ElementPtr &element : message.elements()) {
        if (element->type() == CommunicationElementType::symbol) {
            words.append(static_cast<const SymbolElement &>(*element).symbol().lemma().toLower());
        } else {
            // The cast is unchecked: it relies on every element that is not a symbol being a
            // TextElement.
            words.append(static_cast<const TextElement &>(*element).text().toLower());
        }
    }
    return words;
}

QCoro::Task<QList<Recommendation>> GetRecommendations::call(QString category, qint64 requestNumber,
                                                            CommunicationSequence message,
                                                            QString transcript) const
{
    using namespace std::chrono;
    const qint64 micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    RecommendationRequest request;
    // The counter tells apart requests made within the same microsecond: 1700 and 3 give
    // "rec-1700-3".
    request.requestId = u"rec-"_s + QString::number(micros) + u"-"_s + QString::number(requestNumber);
    request.context = recommendationContext(message);
    request.transcript = std::move(transcript);
    request.category = std::move(category);
    request.limit = 8;
    return m_repository->recommend(std::move(request));
}

} // namespace parlima
