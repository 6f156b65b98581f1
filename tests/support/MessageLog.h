#pragma once
// Answers message boxes while it lives (the queued answers first, in order, then one button for
// every other), and keeps what was shown.
#include "platform/app/Dialogs.h"

#include <QList>

struct MessageLog {
    QList<Dialogs::Request> shown;
    int answer = Dialogs::Yes;
    QList<int> answers;
    MessageLog()
    {
        Dialogs::SetHandler([this](const Dialogs::Request &r) {
            shown << r;
            return answers.isEmpty() ? answer : answers.takeFirst();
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
