// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace parlima {

/** @brief Where the spoken message stands, as the communication screen shows it. */
enum class PlaybackStatus {
    idle,
    starting,
    realizing,
    speaking,
    pausing,
    paused,
    error,
};

/** @brief Where dictation stands. The screen offers no dictation, so it stays `off`. */
enum class MicrophoneStatus {
    off,
    requestingPermission,
    listening,
    transcribing,
    denied,
    unavailable,
};

} // namespace parlima
