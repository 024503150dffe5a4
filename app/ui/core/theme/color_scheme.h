// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QRgb>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief The color roles of a light tonal color scheme: accent colors with the colors drawn on them,
 * surfaces, outlines and the inverse colors of snack bars.
 */
class ColorScheme
{
    // As a gadget the scheme is handled by value and has no signals, so its properties are
    // CONSTANT and have no setters. QML sees new colors only when whatever holds the scheme hands
    // over another one and announces that change itself. A new role needs a field in Roles, a
    // getter and a Q_PROPERTY line; the compiler does not notice when the property line is left
    // out.
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(QColor primary READ primary CONSTANT FINAL)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT FINAL)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT FINAL)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT FINAL)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT FINAL)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT FINAL)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor error READ error CONSTANT FINAL)
    Q_PROPERTY(QColor onError READ onError CONSTANT FINAL)
    Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT FINAL)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT FINAL)
    Q_PROPERTY(QColor surface READ surface CONSTANT FINAL)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT FINAL)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT FINAL)
    Q_PROPERTY(QColor outline READ outline CONSTANT FINAL)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT FINAL)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT FINAL)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface CONSTANT FINAL)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary CONSTANT FINAL)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT FINAL)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT FINAL)

public:
    /** @brief Every role, for building a scheme that differs from a generated one. */
    struct Roles
    {
        // Roles is a plain aggregate, so code that initializes it by position depends on the order
        // of these fields. Inserting or swapping one would silently move colors to other roles,
        // since they all have the same type. A field that is not set stays an invalid QColor, and
        // neither the struct nor the scheme checks for that.
        QColor primary;
        QColor onPrimary;
        QColor primaryContainer;
        QColor onPrimaryContainer;
        QColor secondary;
        QColor onSecondary;
        QColor secondaryContainer;
        QColor onSecondaryContainer;
        QColor tertiary;
        QColor onTertiary;
        QColor tertiaryContainer;
        QColor onTertiaryContainer;
        QColor error;
        QColor onError;
        QColor errorContainer;
        QColor onErrorContainer;
        QColor surface;
        QColor onSurface;
        QColor surfaceVariant;
        QColor onSurfaceVariant;
        QColor surfaceContainerLowest;
        QColor surfaceContainerLow;
        QColor surfaceContainer;
        QColor surfaceContainerHigh;
        QColor surfaceContainerHighest;
        QColor outline;
        QColor outlineVariant;
        QColor inverseSurface;
        QColor onInverseSurface;
        QColor inversePrimary;
        QColor shadow;
        QColor scrim;
    };

    // Leaves each role an invalid QColor, so a default scheme is only a placeholder until a built
    // one is assigned to it.
    ColorScheme() = default;
    // Takes the roles by value and moves them into place, so a caller can pass a temporary or keep
    // its own copy. It is explicit so that a bare set of roles does not turn into a scheme
    // unnoticed. Contrast between the colors is not checked here; whoever fills in the roles
    // answers for it.
    explicit ColorScheme(Roles roles)
        : m_roles(std::move(roles))
    {
    }

    /**
     * The light scheme generated from @p seed: palettes of the seed's hue (a calm accent, muted
     * secondary, a tertiary 60° away, near-grey neutrals) whose tones are raised or lowered until each
     * foreground meets the contrast its role needs at @p contrastLevel (0 standard, 0.5 medium, 1 high).
     */
    [[nodiscard]] static ColorScheme fromSeed(QRgb seed, double contrastLevel);

    // Lends the stored roles without copying, so the reference is valid only as long as this
    // scheme lives. To vary a scheme, copy the result, change the copy and pass it to the
    // constructor. Do not keep a reference taken from a temporary scheme.
    [[nodiscard]] const Roles &roles() const { return m_roles; }

    // The getters return copies, which QML can keep after the scheme is gone. This color is the
    // second candidate for the ring in ScanHighlightStyle::of, tried when secondary falls short.
    [[nodiscard]] QColor primary() const { return m_roles.primary; }
    [[nodiscard]] QColor onPrimary() const { return m_roles.onPrimary; }
    [[nodiscard]] QColor primaryContainer() const { return m_roles.primaryContainer; }
    [[nodiscard]] QColor onPrimaryContainer() const { return m_roles.onPrimaryContainer; }
    // ScanHighlightStyle::of tries this color first for its ring. It has to reach 3:1, or 7:1 in
    // high contrast, against both the screen background and the white gap. A secondary of tone 40,
    // for instance, has about 6.46:1 against white, so it can pass in the normal theme but is
    // rejected in high contrast.
    [[nodiscard]] QColor secondary() const { return m_roles.secondary; }
    [[nodiscard]] QColor onSecondary() const { return m_roles.onSecondary; }
    [[nodiscard]] QColor secondaryContainer() const { return m_roles.secondaryContainer; }
    [[nodiscard]] QColor onSecondaryContainer() const { return m_roles.onSecondaryContainer; }
    [[nodiscard]] QColor tertiary() const { return m_roles.tertiary; }
    [[nodiscard]] QColor onTertiary() const { return m_roles.onTertiary; }
    [[nodiscard]] QColor tertiaryContainer() const { return m_roles.tertiaryContainer; }
    [[nodiscard]] QColor onTertiaryContainer() const { return m_roles.onTertiaryContainer; }
    [[nodiscard]] QColor error() const { return m_roles.error; }
    [[nodiscard]] QColor onError() const { return m_roles.onError; }
    [[nodiscard]] QColor errorContainer() const { return m_roles.errorContainer; }
    [[nodiscard]] QColor onErrorContainer() const { return m_roles.onErrorContainer; }
    [[nodiscard]] QColor surface() const { return m_roles.surface; }
    // The last theme color tried for the highlight ring; if it also misses the needed contrast,
    // the ring is black.
    [[nodiscard]] QColor onSurface() const { return m_roles.onSurface; }
    [[nodiscard]] QColor surfaceVariant() const { return m_roles.surfaceVariant; }
    [[nodiscard]] QColor onSurfaceVariant() const { return m_roles.onSurfaceVariant; }
    [[nodiscard]] QColor surfaceContainerLowest() const { return m_roles.surfaceContainerLowest; }
    [[nodiscard]] QColor surfaceContainerLow() const { return m_roles.surfaceContainerLow; }
    [[nodiscard]] QColor surfaceContainer() const { return m_roles.surfaceContainer; }
    [[nodiscard]] QColor surfaceContainerHigh() const { return m_roles.surfaceContainerHigh; }
    [[nodiscard]] QColor surfaceContainerHighest() const { return m_roles.surfaceContainerHighest; }
    [[nodiscard]] QColor outline() const { return m_roles.outline; }
    [[nodiscard]] QColor outlineVariant() const { return m_roles.outlineVariant; }
    [[nodiscard]] QColor inverseSurface() const { return m_roles.inverseSurface; }
    [[nodiscard]] QColor onInverseSurface() const { return m_roles.onInverseSurface; }
    [[nodiscard]] QColor inversePrimary() const { return m_roles.inversePrimary; }
    [[nodiscard]] QColor shadow() const { return m_roles.shadow; }
    [[nodiscard]] QColor scrim() const { return m_roles.scrim; }

private:
    // The only state of a scheme. No member function changes it after construction, so the only
    // way to alter a scheme is to assign a whole new one.
    Roles m_roles;
};

} // namespace parlima
