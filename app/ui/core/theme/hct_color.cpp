// SPDX-License-Identifier: GPL-3.0-or-later
#include "hct_color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace parlima {

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

// Each result entry is the dot product of one matrix row with the vector, so row 1 of rgbToXyz
// alone yields the luminance Y. That row sums to 1, which makes white come out at Y = 100.
Vector multiply(const Matrix &matrix, const Vector &vector)
{
    Vector result{};
    for (std::size_t row = 0; row < 3; ++row) {
        result[row] = matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    }
    return result;
}

// sRGB (D65) and XYZ on the 0–100 scale.
constexpr Matrix rgbToXyz = {
    {{0.41233895, 0.35762064, 0.18051042}, {0.2126, 0.7152, 0.0722}, {0.01932141, 0.11916382, 0.95034478}}};
// The inverse of rgbToXyz; change the two together, or colors drift on a round trip.
constexpr Matrix xyzToRgb = {{{3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
                              {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
                              {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}}};
// CAM16's chromatic adaptation, to cone responses and back.
constexpr Matrix xyzToCone = {
    {{0.401288, 0.650173, -0.051461}, {-0.250268, 1.204414, 0.045854}, {-0.002079, 0.048952, 0.953127}}};
// The inverse of xyzToCone, rounded. toRgb relies on it to undo the first step of fromRgb.
constexpr Matrix coneToXyz = {{{1.8620678, -1.0112547, 0.14918678},
                               {0.38752654, 0.62144744, -0.00897398},
                               {-0.01584150, -0.03412294, 1.0499644}}};

// Undoes the sRGB encoding of a channel from 0 to 255 and returns 0 to 100. Channel 10 still falls
// on the straight segment and 11 on the power curve; 128 gives about 21.6.
double linearized(int channel)
{
    const double normalized = channel / 255.0;
    const double linear =
        normalized <= 0.040449936 ? normalized / 12.92 : std::pow((normalized + 0.055) / 1.055, 2.4);
    return linear * 100.0;
}

int delinearized(double linear)
{
    const double normalized = linear / 100.0;
    const double encoded =
        normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(encoded * 255.0)), 0, 255);
}

Vector xyzOfRgb(QRgb rgb)
{
    return multiply(rgbToXyz, {linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb))});
}

// Clips each channel on its own, which can shift hue and tone; findByJ measures that shift
// afterwards.
QRgb rgbOfXyz(const Vector &xyz)
{
    const Vector linear = multiply(xyzToRgb, xyz);
    return qRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

// L* 50 gives Y of about 18.4. The cubic and the straight part meet at L* 8, so the curve has no
// jump there.
double yFromLstar(double lstar)
{
    return lstar > 8.0 ? std::pow((lstar + 16.0) / 116.0, 3.0) * 100.0 : lstar / (24389.0 / 27.0) * 100.0;
}

// Inverse of yFromLstar; the limit 216/24389 is the normalized Y at L* 8.
double lstarFromY(double y)
{
    const double normalized = y / 100.0;
    return normalized <= 216.0 / 24389.0 ? (24389.0 / 27.0) * normalized
                                         : 116.0 * std::cbrt(normalized) - 16.0;
}

// fmod keeps the sign of its argument, hence the correction: -30 becomes 330 and 725 becomes 5.
double sanitizedDegrees(double degrees)
{
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

// Restores the sign after a power was taken of an absolute value, since pow gives NaN for a
// negative base with a fractional exponent.
double signum(double value)
{
    return value < 0.0 ? -1.0 : (value > 0.0 ? 1.0 : 0.0);
}

/** CAM16 viewing conditions: D65 white, average surround, a mid-grey (L* 50) background. */
struct ViewingConditions
{
    // Factors per cone channel that discount the tint of the white point.
    Vector rgbD{};
    double n = 0.0;
    // The achromatic response of white, by which fromRgb divides so that white gets J = 100.
    double aw = 0.0;
    double nbb = 0.0;
    double ncb = 0.0;
    double c = 0.0;
    double nc = 0.0;
    double fl = 0.0;
    // The fourth root of fl, kept because fromJch needs it on each call to turn chroma into
    // colorfulness.
    double flRoot = 0.0;
    double z = 0.0;
};

const ViewingConditions &defaultViewingConditions()
{
    // Computed once, on first use, and shared read-only by both conversion directions, which must
    // use identical conditions to be inverses.
    static const ViewingConditions conditions = [] {
        constexpr Vector whitePoint = {95.047, 100.0, 108.883};
        const double adaptingLuminance = 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0;
        constexpr double surround = 2.0;
        const Vector white = multiply(xyzToCone, whitePoint);
        // With a surround of 2.0, f is 1.0 and c becomes 0.69; the other branch of c serves
        // surrounds below 1.
        const double f = 0.8 + surround / 10.0;
        ViewingConditions v;
        v.c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0)
                       : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
        // The degree of adaptation to the white point, about 0.845 here. Each rgbD factor mixes
        // full adaptation (100 / white) and none (1) in that proportion.
        const double d =
            std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
        v.nc = f;
        for (std::size_t i = 0; i < 3; ++i) {
            v.rgbD[i] = d * (100.0 / white[i]) + 1.0 - d;
        }
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4F = 1.0 - k4;
        v.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
        v.n = yFromLstar(50.0) / whitePoint[1];
        v.z = 1.48 + std::sqrt(v.n);
        v.nbb = 0.725 / std::pow(v.n, 0.2);
        v.ncb = v.nbb;
        Vector adapted{};
        for (std::size_t i = 0; i < 3; ++i) {
            const double factor = std::pow(v.fl * v.rgbD[i] * white[i] / 100.0, 0.42);
            adapted[i] = 400.0 * factor / (factor + 27.13);
        }
        // Uses the same weights as p2 times nbb in fromRgb; they have to stay equal for white to
        // reach J = 100.
        v.aw = (2.0 * adapted[0] + adapted[1] + 0.05 * adapted[2]) * v.nbb;
        v.flRoot = std::pow(v.fl, 0.25);
        return v;
    }();
    return conditions;
}

/** A color in CAM16: lightness J, chroma, hue, and the uniform-space coordinates for distances. */
struct Cam16
{
    // J is not the tone: tone is L*, computed from Y alone, so findByJ has to search for the J
    // that matches a tone.
    double j = 0.0;
    double chroma = 0.0;
    double hue = 0.0;
    double jstar = 0.0;
    double astar = 0.0;
    double bstar = 0.0;

    // Also fills in the uniform-space coordinates, so both ways of making a Cam16 can be compared
    // by distance. The hue is in degrees. J is bent so that 50 becomes about 63 while 0 and 100
    // stay put, and the logarithm compresses high colorfulness.
    static Cam16 fromJch(double j, double chroma, double hue)
    {
        const ViewingConditions &v = defaultViewingConditions();
        const double m = chroma * v.flRoot;
        const double mstar = 1.0 / 0.0228 * std::log1p(0.0228 * m);
        const double hueRadians = hue * std::numbers::pi / 180.0;
        return {j,
                chroma,
                hue,
                (1.0 + 100.0 * 0.007) * j / (1.0 + 0.007 * j),
                mstar * std::cos(hueRadians),
                mstar * std::sin(hueRadians)};
    }

    // Goes from cone responses through adaptation and a saturating curve to the opponent values a
    // and b, whose angle is the hue.
    static Cam16 fromRgb(QRgb rgb)
    {
        const ViewingConditions &v = defaultViewingConditions();
        const Vector cone = multiply(xyzToCone, xyzOfRgb(rgb));
        Vector adapted{};
        for (std::size_t i = 0; i < 3; ++i) {
            const double discounted = v.rgbD[i] * cone[i];
            const double factor = std::pow(v.fl * std::abs(discounted) / 100.0, 0.42);
            adapted[i] = signum(discounted) * 400.0 * factor / (factor + 27.13);
        }
        const double a = (11.0 * adapted[0] + -12.0 * adapted[1] + adapted[2]) / 11.0;
        const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
        const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
        const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
        const double hue = sanitizedDegrees(std::atan2(b, a) * 180.0 / std::numbers::pi);
        const double ac = p2 * v.nbb;
        const double j = 100.0 * std::pow(ac / v.aw, v.c * v.z);
        // Shifting by a full turn leaves the cosine unchanged, so toRgb can use the hue directly
        // and still get the same eHue, between 0.7 and 1.2.
        const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
        const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
        const double p1 = 50000.0 / 13.0 * eHue * v.nc * v.ncb;
        // The added 0.305 keeps the division defined for black, where u is 0; black ends with J
        // and chroma 0.
        const double t = p1 * std::hypot(a, b) / (u + 0.305);
        const double alpha = std::pow(1.64 - std::pow(0.29, v.n), 0.73) * std::pow(t, 0.9);
        return fromJch(j, alpha * std::sqrt(j / 100.0), hue);
    }

    // The power flattens large differences. The limit of 1.0 used in findByJ matches a
    // straight-line distance of about 0.58.
    [[nodiscard]] double distance(const Cam16 &other) const
    {
        const double dJ = jstar - other.jstar;
        const double dA = astar - other.astar;
        const double dB = bstar - other.bstar;
        return 1.41 * std::pow(std::sqrt(dJ * dJ + dA * dA + dB * dB), 0.63);
    }

    /** The sRGB color of this appearance; channels outside the gamut are clipped. */
    [[nodiscard]] QRgb toRgb() const
    {
        const ViewingConditions &v = defaultViewingConditions();
        // Avoids dividing by zero for black. With alpha 0, t, a and b are 0 too, which gives a
        // neutral color.
        const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
        const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, v.n), 0.73), 1.0 / 0.9);
        const double hueRadians = hue * std::numbers::pi / 180.0;
        const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
        const double ac = v.aw * std::pow(j / 100.0, 1.0 / v.c / v.z);
        const double p1 = eHue * (50000.0 / 13.0) * v.nc * v.ncb;
        const double p2 = ac / v.nbb;
        const double hueSin = std::sin(hueRadians);
        const double hueCos = std::cos(hueRadians);
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hueCos + 108.0 * t * hueSin);
        const double a = gamma * hueCos;
        const double b = gamma * hueSin;
        const Vector adapted = {(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                                (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                                (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
        Vector cone{};
        for (std::size_t i = 0; i < 3; ++i) {
            // Solves y = 400x / (x + 27.13) for x. A response above 400 would make the quotient
            // negative, and max turns that into 0 before the power.
            const double base = std::max(0.0, 27.13 * std::abs(adapted[i]) / (400.0 - std::abs(adapted[i])));
            cone[i] = signum(adapted[i]) * (100.0 / v.fl) * std::pow(base, 1.0 / 0.42) / v.rgbD[i];
        }
        return rgbOfXyz(multiply(coneToXyz, cone));
    }
};

// Equal channels suffice because the luminance weights sum to 1. Tone 50 gives channel 119.
QRgb greyOfTone(double tone)
{
    const int channel = delinearized(yFromLstar(tone));
    return qRgb(channel, channel, channel);
}

// The CAM16 color of the given hue and chroma whose clipped sRGB form has the given tone, found by
// bisection on J; none when clipping moves the color too far from the hue.
std::optional<QRgb> findByJ(double hue, double chroma, double tone)
{
    // Bisection relies on the clipped tone rising with J. Halving 100 down to 0.01 takes at most
    // 14 rounds.
    double low = 0.0;
    double high = 100.0;
    // Starts far from 0 so that the exact-match exit cannot fire before a candidate is accepted.
    double bestLightnessError = 1000.0;
    double bestDistance = 1000.0;
    std::optional<QRgb> best;
    while (std::abs(low - high) > 0.01) {
        const double mid = low + (high - low) / 2.0;
        const QRgb clipped = Cam16::fromJch(mid, chroma, hue).toRgb();
        const double clippedTone = lstarOfRgb(clipped);
        const double lightnessError = std::abs(tone - clippedTone);
        if (lightnessError < 0.2) {
            const Cam16 found = Cam16::fromRgb(clipped);
            // The reference has the found J and chroma but the requested hue, so only a hue shift
            // counts. Chroma lost to clipping is not measured.
            const double distance = found.distance(Cam16::fromJch(found.j, found.chroma, hue));
            if (distance <= 1.0) {
                bestLightnessError = lightnessError;
                bestDistance = distance;
                // The last accepted probe wins, without comparing its error with earlier ones.
                best = clipped;
            }
        }
        if (bestLightnessError == 0.0 && bestDistance == 0.0) {
            break;
        }
        if (clippedTone < tone) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return best;
}

} // namespace

// Normalizes the input, which the other methods rely on: hue -30 becomes 330, a negative chroma 0
// and a tone of 120 becomes 100.
HctColor::HctColor(double hue, double chroma, double tone)
    : m_hue(sanitizedDegrees(hue))
    , m_chroma(std::max(0.0, chroma))
    , m_tone(std::clamp(tone, 0.0, 100.0))
{
}

HctColor HctColor::fromRgb(QRgb rgb)
{
    const Cam16 cam = Cam16::fromRgb(rgb);
    return {cam.hue, cam.chroma, lstarOfRgb(rgb)};
}

QRgb HctColor::toRgb() const
{
    // Colors this close to grey, black or white skip the search. A tone of 99.5 already rounds to
    // 100 and so becomes a grey.
    if (m_chroma < 1.0 || std::round(m_tone) <= 0.0 || std::round(m_tone) >= 100.0) {
        return greyOfTone(m_tone);
    }
    // The largest chroma up to the requested one that sRGB can show at this hue and tone.
    double low = 0.0;
    double high = m_chroma;
    double mid = m_chroma;
    bool first = true;
    std::optional<QRgb> answer;
    // The first pass tries the full chroma and returns at once if it fits; later passes bisect. If
    // chroma 48 is requested and 31 is the limit, 48 fails, 24 fits, 36 fails, 30 fits, and the
    // search ends at 30.75 once the interval is below 0.4.
    while (std::abs(low - high) >= 0.4) {
        const std::optional<QRgb> candidate = findByJ(m_hue, mid, m_tone);
        if (first) {
            if (candidate) {
                return *candidate;
            }
            first = false;
        } else if (candidate) {
            answer = candidate;
            low = mid;
        } else {
            high = mid;
        }
        mid = low + (high - low) / 2.0;
    }
    // When no tried chroma fits, the tone is kept and the color dropped.
    return answer.value_or(greyOfTone(m_tone));
}

double lstarOfRgb(QRgb rgb)
{
    return lstarFromY(xyzOfRgb(rgb)[1]);
}

double luminanceOfTone(double tone)
{
    return yFromLstar(tone);
}

double toneOfLuminance(double luminance)
{
    return lstarFromY(luminance);
}

// The arguments may come in either order. The 5.0 is the guidelines' 0.05 on a 0 to 100 scale:
// white on black gives 105 / 5 = 21, and equal tones give 1. Clamping keeps tones outside the
// range from leaving those bounds.
double contrastRatioOfTones(double first, double second)
{
    const double lighter = yFromLstar(std::clamp(std::max(first, second), 0.0, 100.0));
    const double darker = yFromLstar(std::clamp(std::min(first, second), 0.0, 100.0));
    return (lighter + 5.0) / (darker + 5.0);
}

} // namespace parlima
