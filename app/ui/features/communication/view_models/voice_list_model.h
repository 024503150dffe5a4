// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/speech_voice.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace parlima {

/**
 * @brief The offline voices the voice-settings dialog offers: the built-in voices first, then the
 * desktop speech service's, module by module as the host lists them. The first voice of each group
 * carries the group's heading.
 */
class VoiceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voices belong to their view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    /** How many voices the desktop speech service adds. */
    Q_PROPERTY(int serviceVoiceCount READ serviceVoiceCount NOTIFY countChanged FINAL)

public:
    enum Role {
        VoiceIdRole = Qt::UserRole + 1, /**< `voiceId`: the host's id, as the voice verbs take it */
        LocaleRole,                     /**< `locale`: the voice's language tag */
        EngineRole,                     /**< `engine`: the speech engine's name; empty when unknown */
        SelectedRole,                   /**< `selected`: the profile's voice */
        PreviewingRole,                 /**< `previewing`: its sample is playing */
        VariantRole,                    /**< `variant`: how a built-in voice sounds; empty when unknown */
        ModuleRole,                     /**< `module`: the speech service's module; empty for built-in */
        NameRole,                       /**< `name`: the module's name for the voice; empty for built-in */
        ServiceRole,                    /**< `service`: the desktop speech service speaks it */
        GroupHeadingRole,               /**< `groupHeading`: the heading above it, first of a group only */
    };
    Q_ENUM(Role)

    explicit VoiceListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_voices.size()); }
    [[nodiscard]] int serviceVoiceCount() const;
    [[nodiscard]] const std::vector<SpeechVoice> &voices() const { return m_voices; }

    /** @p selected tells which voice is the profile's; @p previewing is the id whose sample plays. */
    void setVoices(std::vector<SpeechVoice> voices, std::vector<bool> selected, QString previewing);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString groupHeading(std::size_t row) const;

    std::vector<SpeechVoice> m_voices;
    std::vector<bool> m_selected;
    QString m_previewing;
};

} // namespace parlima
