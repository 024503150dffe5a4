// SPDX-License-Identifier: GPL-3.0-or-later
#include "slider_stepper.h"

#include "app/ui/core/access/scan_target.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>

#include <algorithm>

namespace parlima {

// Steps a slider by sending it arrow keys. `setSlider` follows the slider's destruction and, where
// it has one, its `valueChanged()` signal. `increase` and `decrease` first ask `canIncrease` and
// `canDecrease`, then pick the key that suits the orientation and mirroring and hand it to
// `press`. `text` and both checks are computed from the slider on each read, so emitting
// `valueChanged` is what makes QML read them again.
void SliderStepper::setSlider(QQuickItem *slider)
{
    if (m_slider == slider) {
        return;
    }
    // Without this, the previous slider would go on reporting its values here, and its destruction
    // would clear the new one.
    disconnect(m_valueConnection);
    disconnect(m_goneConnection);
    m_slider = slider;
    if (m_slider != nullptr) {
        // A slider that goes away (its dialog closed) leaves the stepper with none.
        m_goneConnection = connect(m_slider, &QObject::destroyed, this, [this] {
            m_slider = nullptr;
            Q_EMIT sliderChanged();
            Q_EMIT valueChanged();
        });
        // Looked up by name at run time because a plain QQuickItem declares no such signal. The
        // index is -1 for an item without it, which is still accepted.
        const int signal = m_slider->metaObject()->indexOfSignal("valueChanged()");
        if (signal >= 0) {
            m_valueConnection = connect(m_slider, m_slider->metaObject()->method(signal), this,
                                        QMetaMethod::fromSignal(&SliderStepper::valueChanged));
        }
    }
    Q_EMIT sliderChanged();
    Q_EMIT valueChanged();
}

// The scan label wins over the accessible name. A name "Volume" with description "40 %" gives
// "Volume, 40 %"; if either is empty the other stands without a comma.
QString SliderStepper::text() const
{
    if (m_slider == nullptr) {
        return {};
    }
    const ScanTarget *target = ScanTarget::of(m_slider);
    QString name = target != nullptr ? target->spokenLabel() : QString();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_slider);
    if (name.isEmpty() && accessible != nullptr) {
        name = accessible->text(QAccessible::Name);
    }
    const QString description =
        accessible != nullptr ? accessible->text(QAccessible::Description) : QString();
    if (description.isEmpty() || name.isEmpty()) {
        return name + description;
    }
    return name + QStringLiteral(", ") + description;
}

// A property the item lacks also reads as 0, so an item without `value`, `from` and `to` can step
// neither way.
double SliderStepper::number(const char *name) const
{
    return m_slider != nullptr ? m_slider->property(name).toDouble() : 0.0;
}

bool SliderStepper::canIncrease() const
{
    // A step up adds to the value, whichever end `from` and `to` name.
    return m_slider != nullptr && m_slider->isEnabled() &&
           number("value") < std::max(number("from"), number("to"));
}

// With `from` 10, `to` 0 and `value` 0 the lower bound is 0, so only an increase is possible.
bool SliderStepper::canDecrease() const
{
    return m_slider != nullptr && m_slider->isEnabled() &&
           number("value") > std::min(number("from"), number("to"));
}

void SliderStepper::increase()
{
    if (!canIncrease()) {
        return;
    }
    // The arrow that moves a slider up: Up when it stands, the reading direction's forward arrow
    // when it lies.
    const bool vertical = m_slider->property("orientation").toInt() == Qt::Vertical;
    const bool mirrored = m_slider->property("mirrored").toBool();
    press(vertical ? Qt::Key_Up : mirrored ? Qt::Key_Left : Qt::Key_Right);
}

void SliderStepper::decrease()
{
    if (!canDecrease()) {
        return;
    }
    // Mirroring only matters when the slider lies: there Right lowers a mirrored one, while Down
    // lowers a standing one either way.
    const bool vertical = m_slider->property("orientation").toInt() == Qt::Vertical;
    const bool mirrored = m_slider->property("mirrored").toBool();
    press(vertical ? Qt::Key_Down : mirrored ? Qt::Key_Right : Qt::Key_Left);
}

// `sendEvent` delivers at once, so the events can live on the stack and the slider has handled
// both before `valueChanged` is emitted.
void SliderStepper::press(int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(m_slider, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(m_slider, &up);
    // The slider's accessible name and description may follow its value through other bindings.
    Q_EMIT valueChanged();
}

} // namespace parlima
