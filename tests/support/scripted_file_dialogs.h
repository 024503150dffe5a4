// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/file_dialogs.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace parlima::testing {

/** The user's side of the dialogs: answers queued in advance, or holds a dialog open until told. */
class ScriptedFileDialogs : public FileDialogs
{
public:
    struct Script
    {
        std::vector<FileDialogRequest> requests;
        std::deque<FileDialogChoice> answers;
        Done held;

        void release(const FileDialogChoice &choice) { std::exchange(held, nullptr)(choice); }
    };

    explicit ScriptedFileDialogs(std::shared_ptr<Script> script)
        : m_script(std::move(script))
    {
    }

    void show(const FileDialogRequest &request, Done done) override
    {
        m_script->requests.push_back(request);
        if (m_script->answers.empty()) {
            m_script->held = std::move(done);
            return;
        }
        FileDialogChoice choice = m_script->answers.front();
        m_script->answers.pop_front();
        // Answered on a later turn of the event loop, as a real dialog is; never after destruction.
        QTimer::singleShot(0, &m_context, [done = std::move(done), choice] { done(choice); });
    }

private:
    std::shared_ptr<Script> m_script;
    QObject m_context;
};

} // namespace parlima::testing
