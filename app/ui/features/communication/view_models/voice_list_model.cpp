// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice_list_model.h"

#include "app/core/localization/voice_strings.h"

#include <algorithm>

namespace parlima {

// Presents a list of voices to QML as flat rows, together with which one is selected and which one
// is playing a sample. The owner hands over all three in setVoices(), which replaces them in a
// single model reset, and data() then answers each role from them. Group headings are not stored:
// they are worked out by comparing a row with the one before it, so they depend on the order of
// the voices.
VoiceListModel::VoiceListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int VoiceListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant VoiceListModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that are invalid, out of range or from another model, so the at() below
    // stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const SpeechVoice &voice = m_voices.at(row);
    switch (role) {
    case Qt::DisplayRole:
    case VoiceIdRole:
        return voice.id();
    case LocaleRole:
        return voice.locale();
    case EngineRole:
        return voice.engine().value_or(QString());
    case SelectedRole:
        // The flags are matched to voices by position; a row beyond the end of the flags reads as
        // not selected.
        return row < m_selected.size() && m_selected[row];
    case PreviewingRole:
        // An empty id means that no sample is playing, so it must not match a voice.
        return !m_previewing.isEmpty() && voice.id() == m_previewing;
    case VariantRole:
        return voice.variant().value_or(QString());
    case ModuleRole:
        return voice.module().value_or(QString());
    case NameRole:
        return voice.name().value_or(QString());
    case ServiceRole:
        return voice.isServiceVoice();
    case GroupHeadingRole:
        return groupHeading(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> VoiceListModel::roleNames() const
{
    return {{VoiceIdRole, "voiceId"},       {LocaleRole, "locale"},
            {EngineRole, "engine"},         {SelectedRole, "selected"},
            {PreviewingRole, "previewing"}, {VariantRole, "variant"},
            {ModuleRole, "module"},         {NameRole, "name"},
            {ServiceRole, "service"},       {GroupHeadingRole, "groupHeading"}};
}

int VoiceListModel::serviceVoiceCount() const
{
    return int(std::count_if(m_voices.begin(), m_voices.end(),
                             [](const SpeechVoice &voice) { return voice.isServiceVoice(); }));
}

// Gives a heading where the service flag or the module differs from the previous row. With two
// built-in voices without a module, two of module A and one of module B, rows 0, 2 and 4 get one.
// Voices of a group must be adjacent, or its heading appears again.
QString VoiceListModel::groupHeading(std::size_t row) const
{
    const SpeechVoice &voice = m_voices.at(row);
    const bool service = voice.isServiceVoice();
    const QString module = voice.module().value_or(QString());
    if (row > 0) {
        const SpeechVoice &previous = m_voices.at(row - 1);
        if (previous.isServiceVoice() == service && previous.module().value_or(QString()) == module) {
            return {};
        }
    }
    const VoiceStrings texts;
    return service ? texts.serviceVoices(module) : texts.builtInVoices();
}

void VoiceListModel::setVoices(std::vector<SpeechVoice> voices, std::vector<bool> selected,
                               QString previewing)
{
    // An unchanged list causes no reset, which would make views rebuild their rows.
    if (voices == m_voices && selected == m_selected && previewing == m_previewing) {
        return;
    }
    // Has to be worked out before the move below, while serviceVoiceCount() still counts the old
    // list. Both counts matter because their properties share one signal: going from 3 built-in
    // and 1 service voice to 2 and 2 keeps the total at 4 but changes the service count.
    const bool countChanges = voices.size() != m_voices.size() ||
                              std::count_if(voices.begin(), voices.end(), [](const SpeechVoice &voice) {
                                  return voice.isServiceVoice();
                              }) != serviceVoiceCount();
    beginResetModel();
    m_voices = std::move(voices);
    m_selected = std::move(selected);
    m_previewing = std::move(previewing);
    endResetModel();
    // Emitted after the reset, so that listeners read the new counts.
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

} // namespace parlima
