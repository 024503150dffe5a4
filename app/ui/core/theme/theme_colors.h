// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Every color the screens draw with beyond the color scheme, in a normal and a high-contrast
 * variant: text, lines, fills of cards, rows and banners, and the word-class key of the board's cards.
 *
 * In high contrast every text and line is black on white, and the word classes are shown as strong
 * bands instead of light fills.
 */
class ThemeColors
{
    Q_GADGET
    QML_VALUE_TYPE(themeColors)
    Q_PROPERTY(QColor ink READ ink CONSTANT FINAL)
    Q_PROPERTY(QColor mutedInk READ mutedInk CONSTANT FINAL)
    Q_PROPERTY(QColor placeholderInk READ placeholderInk CONSTANT FINAL)
    Q_PROPERTY(QColor disabledInk READ disabledInk CONSTANT FINAL)
    Q_PROPERTY(QColor paper READ paper CONSTANT FINAL)
    Q_PROPERTY(QColor filled READ filled CONSTANT FINAL)
    Q_PROPERTY(QColor onFilled READ onFilled CONSTANT FINAL)
    Q_PROPERTY(QColor line READ line CONSTANT FINAL)
    Q_PROPERTY(QColor accent READ accent CONSTANT FINAL)
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT FINAL)
    Q_PROPERTY(QColor tonal READ tonal CONSTANT FINAL)
    Q_PROPERTY(QColor selectedFill READ selectedFill CONSTANT FINAL)
    Q_PROPERTY(QColor pressedFill READ pressedFill CONSTANT FINAL)
    Q_PROPERTY(QColor cardEdge READ cardEdge CONSTANT FINAL)
    Q_PROPERTY(QColor inputEdge READ inputEdge CONSTANT FINAL)
    Q_PROPERTY(QColor suggestionEdge READ suggestionEdge CONSTANT FINAL)
    Q_PROPERTY(QColor messageFill READ messageFill CONSTANT FINAL)
    Q_PROPERTY(QColor messageEdge READ messageEdge CONSTANT FINAL)
    Q_PROPERTY(QColor groupFill READ groupFill CONSTANT FINAL)
    Q_PROPERTY(QColor groupEdge READ groupEdge CONSTANT FINAL)
    Q_PROPERTY(QColor groupBadge READ groupBadge CONSTANT FINAL)
    Q_PROPERTY(QColor favourite READ favourite CONSTANT FINAL)
    Q_PROPERTY(QColor badgeInk READ badgeInk CONSTANT FINAL)
    Q_PROPERTY(QColor error READ error CONSTANT FINAL)
    Q_PROPERTY(QColor alertFill READ alertFill CONSTANT FINAL)
    Q_PROPERTY(QColor alertLine READ alertLine CONSTANT FINAL)
    Q_PROPERTY(QColor noticeFill READ noticeFill CONSTANT FINAL)
    Q_PROPERTY(QList<QColor> boardCardFills READ boardCardFills CONSTANT FINAL)

public:
    /** @brief The colors of one variant. */
    struct Palette
    {
        QRgb ink;
        QRgb mutedInk;
        QRgb placeholderInk;
        QRgb disabledInk;
        QRgb paper;
        QRgb filled;
        QRgb onFilled;
        QRgb line;
        QRgb accent;
        QRgb focusRing;
        QRgb tonal;
        QRgb selectedFill;
        QRgb pressedFill;
        QRgb cardEdge;
        QRgb inputEdge;
        QRgb suggestionEdge;
        QRgb messageFill;
        QRgb messageEdge;
        QRgb groupFill;
        QRgb groupEdge;
        QRgb groupBadge;
        QRgb favourite;
        QRgb badgeInk;
        QRgb error;
        QRgb alertFill;
        QRgb alertLine;
        QRgb noticeFill;
    };

    /** The normal colors. */
    ThemeColors();

    /** The colors of the normal or the high-contrast look. */
    [[nodiscard]] static ThemeColors forContrast(bool highContrast);

    [[nodiscard]] bool highContrast() const { return m_highContrast; }

    /** Text and icons on every light surface. */
    [[nodiscard]] QColor ink() const { return QColor::fromRgb(m_palette->ink); }
    /** Secondary text: hints, counts, descriptions. */
    [[nodiscard]] QColor mutedInk() const { return QColor::fromRgb(m_palette->mutedInk); }
    /** The placeholder of an empty text field. */
    [[nodiscard]] QColor placeholderInk() const { return QColor::fromRgb(m_palette->placeholderInk); }
    /** Text and icons of a control that cannot be used now. */
    [[nodiscard]] QColor disabledInk() const { return QColor::fromRgb(m_palette->disabledInk); }
    /** The fill of cards, rows, fields and keys. */
    [[nodiscard]] QColor paper() const { return QColor::fromRgb(m_palette->paper); }
    /** The fill of filled buttons. */
    [[nodiscard]] QColor filled() const { return QColor::fromRgb(m_palette->filled); }
    /** Text and icons on a filled button or a notice. */
    [[nodiscard]] QColor onFilled() const { return QColor::fromRgb(m_palette->onFilled); }
    /** Dividers and the border of panels and rows. */
    [[nodiscard]] QColor line() const { return QColor::fromRgb(m_palette->line); }
    /** What is chosen or focused in dialogs: rings, switches, checks. */
    [[nodiscard]] QColor accent() const { return QColor::fromRgb(m_palette->accent); }
    /** The keyboard's focus ring on a board card. */
    [[nodiscard]] QColor focusRing() const { return QColor::fromRgb(m_palette->focusRing); }
    /** The fill of a chosen row or an active tonal button. */
    [[nodiscard]] QColor tonal() const { return QColor::fromRgb(m_palette->tonal); }
    /** The fill of a chosen option or completion. */
    [[nodiscard]] QColor selectedFill() const { return QColor::fromRgb(m_palette->selectedFill); }
    /** The fill of a plain control while it is pressed. */
    [[nodiscard]] QColor pressedFill() const { return QColor::fromRgb(m_palette->pressedFill); }
    /** The border of a board card. */
    [[nodiscard]] QColor cardEdge() const { return QColor::fromRgb(m_palette->cardEdge); }
    /** The border of a key or a stepper. */
    [[nodiscard]] QColor inputEdge() const { return QColor::fromRgb(m_palette->inputEdge); }
    /** The border of a suggested card and of the review's sentence. */
    [[nodiscard]] QColor suggestionEdge() const { return QColor::fromRgb(m_palette->suggestionEdge); }
    /** The fill of a card in the message. */
    [[nodiscard]] QColor messageFill() const { return QColor::fromRgb(m_palette->messageFill); }
    /** The border of a card in the message and of an order row. */
    [[nodiscard]] QColor messageEdge() const { return QColor::fromRgb(m_palette->messageEdge); }
    /** The fill of a group cell. */
    [[nodiscard]] QColor groupFill() const { return QColor::fromRgb(m_palette->groupFill); }
    /** The border of a group cell. */
    [[nodiscard]] QColor groupEdge() const { return QColor::fromRgb(m_palette->groupEdge); }
    /** The folder badge of a group cell. */
    [[nodiscard]] QColor groupBadge() const { return QColor::fromRgb(m_palette->groupBadge); }
    /** The star of a favourite pictogram. */
    [[nodiscard]] QColor favourite() const { return QColor::fromRgb(m_palette->favourite); }
    /** The text of a catalog card's badge. */
    [[nodiscard]] QColor badgeInk() const { return QColor::fromRgb(m_palette->badgeInk); }
    /** Error text and the stop of a listening microphone. */
    [[nodiscard]] QColor error() const { return QColor::fromRgb(m_palette->error); }
    /** The fill of a banner that warns. */
    [[nodiscard]] QColor alertFill() const { return QColor::fromRgb(m_palette->alertFill); }
    /** The border of a banner that warns. */
    [[nodiscard]] QColor alertLine() const { return QColor::fromRgb(m_palette->alertLine); }
    /** The fill of a short notice. */
    [[nodiscard]] QColor noticeFill() const { return QColor::fromRgb(m_palette->noticeFill); }

    /** The fills a caregiver may give a personal board's card, by their stored number (all white in
     * high contrast). */
    [[nodiscard]] QList<QColor> boardCardFills() const;

    /** The word classes of the color key, in the order the help names them: "people", "actions",
     * "descriptions", "nouns", "social", "questions", "time". */
    [[nodiscard]] static QStringList wordClasses();
    /** The fill of a board card of @p wordClass: light colors of the key, white for words of no class
     * and in high contrast. */
    Q_INVOKABLE [[nodiscard]] QColor wordClassFill(const QString &wordClass) const;
    /** The band that marks @p wordClass on a card in high contrast: a strong color of the key at least
     * 3:1 against white; transparent in the normal look (the fill carries the class) and for words of
     * no class. */
    Q_INVOKABLE [[nodiscard]] QColor wordClassBand(const QString &wordClass) const;

private:
    ThemeColors(const Palette *palette, bool highContrast);

    const Palette *m_palette;
    bool m_highContrast = false;
};

} // namespace parlima
