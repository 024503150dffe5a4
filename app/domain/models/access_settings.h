// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace parlima {

/** @brief How a person chooses cards and controls. */
enum class AccessMethod {
    touch,          /**< touch, mouse or keyboard directly */
    switchScanning, /**< a highlight moves through the screen and a switch chooses */
    dwell,          /**< resting the pointer on an item chooses it */
};

/** @brief How the scanning highlight moves. */
enum class ScanMode {
    automatic, /**< it moves by itself every interval; one switch chooses */
    step,      /**< the first switch moves it, the second chooses */
};

/**
 * @brief The access settings of one profile: the method, the scanning timing and switches, and the
 * dwell and acceptance times. Out-of-range values are brought into range on construction, so a value
 * always holds usable settings.
 *
 * It is the one value the access settings travel as, from storage through the view model to the
 * access controller and the screens, which read its properties (the method as 0 touch, 1 switch
 * scanning, 2 dwell) and edit a draft with with().
 */
class AccessSettings
{
    Q_GADGET
    Q_PROPERTY(int method READ methodIndex CONSTANT FINAL)
    Q_PROPERTY(bool stepScanning READ stepScanning CONSTANT FINAL)
    Q_PROPERTY(int intervalMilliseconds READ intervalMilliseconds CONSTANT FINAL)
    Q_PROPERTY(int loops READ loops CONSTANT FINAL)
    Q_PROPERTY(int firstSwitchKey READ firstSwitchKey CONSTANT FINAL)
    Q_PROPERTY(int secondSwitchKey READ secondSwitchKey CONSTANT FINAL)
    Q_PROPERTY(bool mouseSwitches READ mouseSwitches CONSTANT FINAL)
    Q_PROPERTY(bool auditoryScanning READ auditoryScanning CONSTANT FINAL)
    Q_PROPERTY(int dwellMilliseconds READ dwellMilliseconds CONSTANT FINAL)
    Q_PROPERTY(int acceptanceMilliseconds READ acceptanceMilliseconds CONSTANT FINAL)

public:
    static constexpr int minimumIntervalMilliseconds = 500;
    static constexpr int maximumIntervalMilliseconds = 5000;
    static constexpr int minimumLoops = 1;
    static constexpr int maximumLoops = 10;
    static constexpr int minimumDwellMilliseconds = 500;
    static constexpr int maximumDwellMilliseconds = 3000;
    static constexpr int maximumAcceptanceMilliseconds = 2000;
    /** Auditory scanning says the labels quietly: at this part of the voice's normal loudness. */
    static constexpr double labelVolume = 0.5;
    /** Qt's key codes for Space and Enter (Return). */
    static constexpr int defaultFirstSwitchKey = 0x20;
    static constexpr int defaultSecondSwitchKey = 0x01000004;

    /** @brief Optional replacements for copyWith; an omitted field keeps its value. */
    struct Changes
    {
        std::optional<AccessMethod> method{};
        std::optional<ScanMode> scanMode{};
        std::optional<int> intervalMilliseconds{};
        std::optional<int> loops{};
        std::optional<int> firstSwitchKey{};
        std::optional<int> secondSwitchKey{};
        std::optional<bool> mouseSwitches{};
        std::optional<bool> auditoryScanning{};
        std::optional<int> dwellMilliseconds{};
        std::optional<int> acceptanceMilliseconds{};
    };

    AccessSettings() = default;

    [[nodiscard]] AccessMethod method() const { return m_method; }
    /** The method as 0 touch, 1 switch scanning, 2 dwell. */
    [[nodiscard]] int methodIndex() const { return int(m_method); }
    [[nodiscard]] ScanMode scanMode() const { return m_scanMode; }
    [[nodiscard]] bool stepScanning() const { return m_scanMode == ScanMode::step; }
    /** How long the highlight rests on an item in automatic scanning, 0.5–5 s. */
    [[nodiscard]] int intervalMilliseconds() const { return m_intervalMilliseconds; }
    /** How many times the highlight goes round a group before scanning pauses, 1–10. */
    [[nodiscard]] int loops() const { return m_loops; }
    /** The key of the first switch (moves in step scanning, chooses in automatic scanning). */
    [[nodiscard]] int firstSwitchKey() const { return m_firstSwitchKey; }
    /** The key of the second switch (chooses in step scanning, also chooses in automatic scanning). */
    [[nodiscard]] int secondSwitchKey() const { return m_secondSwitchKey; }
    /** Whether the left and right mouse buttons act as the first and second switch. */
    [[nodiscard]] bool mouseSwitches() const { return m_mouseSwitches; }
    /** Whether each highlighted item's label is spoken quietly. */
    [[nodiscard]] bool auditoryScanning() const { return m_auditoryScanning; }
    /** How long the pointer rests on an item before it is chosen, 0.5–3 s. */
    [[nodiscard]] int dwellMilliseconds() const { return m_dwellMilliseconds; }
    /** Presses shorter than this are ignored, 0 (off) to 2 s. */
    [[nodiscard]] int acceptanceMilliseconds() const { return m_acceptanceMilliseconds; }

    [[nodiscard]] AccessSettings copyWith(const Changes &changes) const
    {
        AccessSettings next = *this;
        next.m_method = changes.method.value_or(m_method);
        next.m_scanMode = changes.scanMode.value_or(m_scanMode);
        next.m_intervalMilliseconds =
            qBound(minimumIntervalMilliseconds, changes.intervalMilliseconds.value_or(m_intervalMilliseconds),
                   maximumIntervalMilliseconds);
        next.m_loops = qBound(minimumLoops, changes.loops.value_or(m_loops), maximumLoops);
        next.m_firstSwitchKey =
            validKey(changes.firstSwitchKey.value_or(m_firstSwitchKey), defaultFirstSwitchKey);
        next.m_secondSwitchKey =
            validKey(changes.secondSwitchKey.value_or(m_secondSwitchKey), defaultSecondSwitchKey);
        if (next.m_secondSwitchKey == next.m_firstSwitchKey) {
            // One key cannot be both switches: the one being changed wins, the other goes back to its
            // default.
            if (changes.secondSwitchKey && !changes.firstSwitchKey) {
                next.m_firstSwitchKey = next.m_secondSwitchKey == defaultFirstSwitchKey
                                            ? defaultSecondSwitchKey
                                            : defaultFirstSwitchKey;
            } else {
                next.m_secondSwitchKey = next.m_firstSwitchKey == defaultSecondSwitchKey
                                             ? defaultFirstSwitchKey
                                             : defaultSecondSwitchKey;
            }
        }
        next.m_mouseSwitches = changes.mouseSwitches.value_or(m_mouseSwitches);
        next.m_auditoryScanning = changes.auditoryScanning.value_or(m_auditoryScanning);
        next.m_dwellMilliseconds =
            qBound(minimumDwellMilliseconds, changes.dwellMilliseconds.value_or(m_dwellMilliseconds),
                   maximumDwellMilliseconds);
        next.m_acceptanceMilliseconds =
            qBound(0, changes.acceptanceMilliseconds.value_or(m_acceptanceMilliseconds),
                   maximumAcceptanceMilliseconds);
        return next;
    }

    /**
     * These settings with the property named @p property (as above) set to @p value; an unknown
     * name or a value that is not a number (or a flag) keeps them as they are.
     */
    Q_INVOKABLE [[nodiscard]] parlima::AccessSettings with(const QString &property,
                                                           const QVariant &value) const;

    bool operator==(const AccessSettings &other) const = default;

private:
    static int validKey(int key, int fallback) { return key > 0 ? key : fallback; }

    AccessMethod m_method = AccessMethod::touch;
    ScanMode m_scanMode = ScanMode::automatic;
    int m_intervalMilliseconds = 1500;
    int m_loops = 3;
    int m_firstSwitchKey = defaultFirstSwitchKey;
    int m_secondSwitchKey = defaultSecondSwitchKey;
    bool m_mouseSwitches = false;
    bool m_auditoryScanning = false;
    int m_dwellMilliseconds = 1000;
    int m_acceptanceMilliseconds = 0;
};

} // namespace parlima
