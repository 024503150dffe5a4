// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_offline_pictograms.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Skips values already present, because the board's category and two calls for one message can
// name the same thing. The order of first insertion is kept.
void prefer(PictogramSearchContext &context, const QString &category, const QStringList &tags)
{
    if (!context.preferredCategories.contains(category)) {
        context.preferredCategories.append(category);
    }
    for (const QString &tag : tags) {
        if (!context.tags.contains(tag)) {
            context.tags.append(tag);
        }
    }
}

// Lowercases the text so that "Ir" matches the keyword "ir". Accents are kept, so "medico" does
// not match "médico". The element must not be null.
QString lowered(const ElementPtr &element)
{
    return element->displayText().toLower();
}

} // namespace

SearchOfflinePictograms::SearchOfflinePictograms(std::shared_ptr<PictogramCatalogRepository> catalog)
    : m_catalog(std::move(catalog))
{
}

PictogramSearchContext SearchOfflinePictograms::contextFor(const QString &boardCategory,
                                                           const CommunicationSequence &message)
{
    static const QStringList topics = {u"Acciones"_s,  u"Personas"_s,  u"Comida"_s,  u"Bebidas"_s,
                                       u"Bienestar"_s, u"Emociones"_s, u"Lugares"_s, u"Tiempo"_s};
    PictogramSearchContext context;
    // The match is exact and case-sensitive; a board outside the list adds no category.
    if (topics.contains(boardCategory)) {
        context.preferredCategories.append(boardCategory);
    }
    const QList<ElementPtr> &elements = message.elements();
    // last() needs a non-empty list, so an empty message leaves only the board's category.
    if (elements.isEmpty()) {
        return context;
    }
    const QString last = lowered(elements.last());
    static const QStringList towards = {u"ir"_s, u"a"_s, u"al"_s, u"hacia"_s, u"hasta"_s, u"en"_s};
    if (towards.contains(last)) {
        prefer(context, u"Lugares"_s, {u"place"_s, u"building"_s, u"infrastructure"_s, u"transport"_s});
    } else if (last == u"comer"_s) {
        prefer(context, u"Comida"_s, {u"food"_s, u"feeding"_s});
    } else if (last == u"beber"_s) {
        prefer(context, u"Bebidas"_s, {u"beverage"_s, u"drink"_s});
    } else if (last == u"doler"_s || last == u"médico"_s || last == u"medicina"_s) {
        prefer(context, u"Bienestar"_s, {u"health"_s, u"body"_s, u"medicine"_s, u"pain"_s});
    } else if (last == u"con"_s || last == u"sin"_s) {
        // On the "Comida" board, "comer" then "con" gives the categories Comida, Personas: the
        // board's entry comes first and the scan below adds only the food tags.
        prefer(context, u"Personas"_s, {u"person"_s, u"family"_s, u"profession"_s});
        // "comer con …" may go on with what is eaten, "ir sin …" with where.
        for (qsizetype i = elements.size() - 2; i >= 0; --i) {
            const QString earlier = lowered(elements.at(i));
            if (earlier == u"comer"_s) {
                prefer(context, u"Comida"_s, {u"food"_s, u"feeding"_s});
            } else if (earlier == u"beber"_s) {
                prefer(context, u"Bebidas"_s, {u"beverage"_s, u"drink"_s});
            } else if (earlier == u"ir"_s) {
                prefer(context, u"Lugares"_s, {u"place"_s, u"transport"_s});
            } else {
                // Skips the break below, so the scan moves back past other words and stops at the
                // nearest of the three verbs. With "comer", "pan", "con" it passes "pan" and stops
                // at "comer".
                continue;
            }
            break;
        }
    }
    return context;
}

QCoro::Task<PictogramSearchPage>
SearchOfflinePictograms::call(QString boardCategory, std::optional<QString> categoryFilter, qsizetype offset,
                              QString query, CommunicationSequence message, bool narrowToContext) const
{
    // The coroutine frame holds its own reference, so the catalog outlives the suspended search
    // even if this object is destroyed meanwhile.
    auto catalog = m_catalog;
    PictogramSearchContext context = contextFor(boardCategory, message);
    context.narrows = narrowToContext;
    // The parameters were taken by value and belong to the frame, so they can be moved from here.
    co_return co_await catalog->search(std::move(query), std::move(categoryFilter), offset,
                                       std::move(context));
}

} // namespace parlima
