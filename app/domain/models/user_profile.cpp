// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_profile.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Holds one profile's preferences as a value that is changed by copying. copyWith overlays the
// given changes on a copy of the fields and passes the result back through this constructor, so
// the voice rate is normalised on each path into a profile.
UserProfile::UserProfile(Fields fields)
    : m(std::move(fields))
{
    m.voiceRate = normalizeVoiceRate(m.voiceRate);
}

QString UserProfile::displayName()
{
    return u"Perfil principal"_s;
}

QString UserProfile::languageTag()
{
    return u"es-AR"_s;
}

UserProfile UserProfile::copyWith(const Changes &changes) const
{
    Fields next = m;
    if (changes.accessibility) {
        next.accessibility = *changes.accessibility;
    }
    if (changes.externalServicesEnabled) {
        next.externalServicesEnabled = *changes.externalServicesEnabled;
    }
    if (changes.keepExplicitPronoun) {
        next.keepExplicitPronoun = *changes.keepExplicitPronoun;
    }
    if (changes.microphoneConsent) {
        next.microphoneConsent = *changes.microphoneConsent;
    }
    if (changes.recommendationMode) {
        next.recommendationMode = *changes.recommendationMode;
    }
    // A name brings its engine from the same changes, so the old engine never stays paired with a
    // new voice. An absent name means "keep", so copyWith cannot clear it.
    if (changes.voiceName) {
        next.voiceName = changes.voiceName;
        // Choosing a voice by name alone forgets the engine of the previous voice.
        next.voiceEngine = changes.voiceEngine;
    } else if (changes.voiceEngine) {
        next.voiceEngine = changes.voiceEngine;
    }
    if (changes.voicePitch) {
        next.voicePitch = *changes.voicePitch;
    }
    if (changes.voiceRate) {
        // Copied raw; the constructor call below brings 3.0 down to 1.0.
        next.voiceRate = *changes.voiceRate;
    }
    if (changes.speaking) {
        next.speaking = *changes.speaking;
    }
    return UserProfile(std::move(next));
}

double UserProfile::normalizeVoiceRate(std::optional<double> rate)
{
    // std::clamp would let NaN through, since its comparisons are all false. Infinity also gives
    // 0.46 here, not the 1.0 limit.
    if (!rate || !std::isfinite(*rate)) {
        return defaultVoiceRate;
    }
    return std::clamp(*rate, minVoiceRate, maxVoiceRate);
}

bool UserProfile::operator==(const UserProfile &other) const
{
    // Rates are compared after normalisation, so profiles built with 1.0 and 2.0 match on rate.
    return m.accessibility == other.m.accessibility && m.voiceRate == other.m.voiceRate &&
           m.voicePitch == other.m.voicePitch && m.voiceName == other.m.voiceName &&
           m.voiceEngine == other.m.voiceEngine && m.keepExplicitPronoun == other.m.keepExplicitPronoun &&
           m.externalServicesEnabled == other.m.externalServicesEnabled &&
           m.microphoneConsent == other.m.microphoneConsent &&
           m.recommendationMode == other.m.recommendationMode && m.speaking == other.m.speaking;
}

} // namespace parlima
