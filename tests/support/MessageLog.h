#pragma once
// Answers every message box with one button while it lives, and keeps what was shown.
#include "platform/Dialogs.h"

#include <QList>

struct MessageLog {
    QList<Dialogs::Request> shown;
    int answer = Dialogs::Yes;
    MessageLog()
    {
        Dialogs::SetHandler([this](const Dialogs::Request &r) {
            shown << r;
            return answer;
        });
    }
    ~MessageLog() { Dialogs::SetHandler({}); }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;
    QStringList Texts() const
    {
        QStringList texts;
        for (const Dialogs::Request &r : shown)
            texts << r.text;
        return texts;
    }
};
