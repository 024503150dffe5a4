// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace parlima {

/** @brief Turns a font size into the size drawn on screen. */
class TextScaler
{
public:
    virtual ~TextScaler() = default;

    [[nodiscard]] virtual double scale(double fontSize) const = 0;
    /** How much a body-size text grows: the scaled size of 14 divided by 14. */
    [[nodiscard]] double textScaleFactor() const { return scale(14.0) / 14.0; }
};

/** @brief Multiplies every size by one factor; the platform's text size setting is of this kind. */
class LinearTextScaler final : public TextScaler
{
public:
    explicit LinearTextScaler(double factor)
        : m_factor(factor)
    {
    }

    /** The scaler that leaves sizes as they are. */
    [[nodiscard]] static std::shared_ptr<const TextScaler> noScaling();

    [[nodiscard]] double scale(double fontSize) const override { return fontSize * m_factor; }

private:
    double m_factor;
};

/**
 * @brief Applies a profile's text size on top of the platform's scaling: a size is multiplied by the
 * profile's factor and then scaled by the platform's scaler.
 */
class ProfileTextScaler final : public TextScaler
{
public:
    /** A null @p base scales nothing. */
    ProfileTextScaler(std::shared_ptr<const TextScaler> base, double factor);

    [[nodiscard]] double scale(double fontSize) const override { return m_base->scale(fontSize * m_factor); }

private:
    std::shared_ptr<const TextScaler> m_base;
    double m_factor;
};

} // namespace parlima
