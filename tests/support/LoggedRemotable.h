#pragma once
// Remotable objects that note their tag in a list when destroyed, to check what a message destroys and when.
#include "platform/soap/TMessageObject.h"

#include <QStringList>

template <class Base> class Logged : public Base {
public:
    template <class... Args> Logged(QStringList &log, QString tag, Args &&...args)
        : Base(std::forward<Args>(args)...), m_log(log), m_tag(std::move(tag))
    {
    }
    ~Logged() override { m_log << m_tag; }

private:
    QStringList &m_log;
    QString m_tag;
};

using LoggedMessage = Logged<TMessageObject>;
using LoggedDate = Logged<TXSDateTime>;
using LoggedDecimal = Logged<TXSDecimal>;
