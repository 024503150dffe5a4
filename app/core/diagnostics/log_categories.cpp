// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_categories.h"

#include "app/core/errors/app_errors.h"
#include "channels/platform_exception.h"

#include <typeinfo>

using namespace Qt::Literals::StringLiterals;

// Debug is off by default; warnings and above always show.
Q_LOGGING_CATEGORY(lcVault, "parlima.vault", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSpeech, "parlima.speech", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDocuments, "parlima.documents", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "parlima.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPrediction, "parlima.prediction", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSentence, "parlima.sentence", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "parlima.settings", QtInfoMsg)

namespace parlima {

// Finds the type by rethrowing and letting the handlers test it from top to bottom, so derived
// types have to stay above their bases.
QString failureKind(const std::exception_ptr &failure)
{
    // std::rethrow_exception needs a non-null pointer, so an empty one is answered here.
    if (!failure) {
        return u"no failure"_s;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const PlatformException &error) {
        return u"host error "_s + error.code();
    } catch (const FormatError &) {
        return u"format error"_s;
    } catch (const ArgumentError &) {
        return u"argument error"_s;
    } catch (const StateError &) {
        return u"state error"_s;
    } catch (const AppError &) {
        // Base of the three application errors above; placed earlier, it would catch them and
        // their own kinds would never be reported.
        return u"application error"_s;
    } catch (const std::bad_alloc &) {
        return u"out of memory"_s;
    } catch (const std::exception &error) {
        // The reference is polymorphic, so typeid gives the thrown object's own type; the spelling
        // of the name depends on the compiler.
        return u"exception "_s + QString::fromLatin1(typeid(error).name());
    } catch (...) {
        return u"unknown failure"_s;
    }
}

} // namespace parlima
