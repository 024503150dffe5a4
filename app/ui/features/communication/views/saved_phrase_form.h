// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/** @brief The rules of the saved-phrase editor's two fields. */
class SavedPhraseForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT FINAL)
    Q_PROPERTY(int maxTextLength READ maxTextLength CONSTANT FINAL)

public:
    static constexpr int nameLimit = 80;
    static constexpr int textLimit = 3000;

    explicit SavedPhraseForm(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    [[nodiscard]] int maxNameLength() const { return nameLimit; }
    [[nodiscard]] int maxTextLength() const { return textLimit; }

    /** Why @p name cannot be saved, or an empty string when it can (it is trimmed first). */
    Q_INVOKABLE [[nodiscard]] static QString nameProblem(const QString &name);
    /** Why @p text cannot be saved, or an empty string when it can (it is trimmed first). */
    Q_INVOKABLE [[nodiscard]] static QString textProblem(const QString &text);
};

} // namespace parlima
