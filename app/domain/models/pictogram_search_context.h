// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace parlima {

/**
 * @brief What the message being composed and the board on screen say about the pictogram wanted next:
 * board categories to prefer and tags to favour (normalised English tags such as "food").
 *
 * In a search, a pictogram in a preferred category gains 180 and each of its tags among `tags` gains
 * 55; with an empty query and a preferred category, only pictograms in a preferred category or with
 * one of the tags are listed, unless `narrows` is false (the person asked for every category): then
 * the context only orders. An empty context changes nothing.
 */
struct PictogramSearchContext
{
    QStringList preferredCategories;
    QStringList tags;
    bool narrows = true;

    [[nodiscard]] bool isEmpty() const { return preferredCategories.isEmpty() && tags.isEmpty(); }
    bool operator==(const PictogramSearchContext &) const = default;
};

} // namespace parlima
