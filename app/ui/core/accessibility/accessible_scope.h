// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * An item whose contents assistive technology can be told to pass over: while `concealed`, the
 * accessibility tree shows none of its descendants, so a screen reader's review cursor cannot wander
 * onto the home screen behind a modal dialog. Drawing, input and focus are not affected.
 *
 * Its accessible interface is installed when the application starts (the library does it by itself);
 * give the item an `Accessible.role` so that it has a node of its own.
 */
class AccessibleScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool concealed READ concealed WRITE setConcealed NOTIFY concealedChanged FINAL)

public:
    explicit AccessibleScope(QQuickItem *parent = nullptr);

    [[nodiscard]] bool concealed() const { return m_concealed; }
    void setConcealed(bool concealed);

Q_SIGNALS:
    void concealedChanged();

private:
    bool m_concealed = false;
};

} // namespace parlima
