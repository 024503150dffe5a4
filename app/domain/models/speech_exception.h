// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>

namespace parlima {

/** @brief Why dictation failed, in this order. */
enum class SpeechFailure {
    permissionDenied,
    permissionPermanentlyDenied,
    unavailable,
    cancelled,
    busy,
};

/** @brief A failed dictation operation (requesting the microphone, listening, cancelling). */
class SpeechException : public std::exception
{
public:
    explicit SpeechException(SpeechFailure failure)
        : m_failure(failure)
    {
    }

    [[nodiscard]] SpeechFailure failure() const { return m_failure; }
    [[nodiscard]] const char *what() const noexcept override { return "dictation failed"; }

private:
    SpeechFailure m_failure;
};

} // namespace parlima
