#include "platform/EventLog.h"

#include <syslog.h>

namespace {

EventLog* installed = nullptr;

int priorityOf(EventLog::EntryType type)
{
    switch (type) {
    case EventLog::EntryType::Error: return LOG_ERR;
    case EventLog::EntryType::Warning: return LOG_WARNING;
    case EventLog::EntryType::Information: return LOG_INFO;
    }
    return LOG_NOTICE;
}

} // namespace

EventLog& AppEventLog()
{
    static SyslogEventLog syslogLog;
    return installed ? *installed : syslogLog;
}

EventLog* SetEventLog(EventLog* log)
{
    EventLog* old = installed;
    installed = log;
    return old;
}

void SyslogEventLog::Write(EntryType type, const QString& text) noexcept
{
    try {
        // openlog keeps the pointer it is given: the name must outlive it.
        static const char ident[] = "Quentara";
        static bool opened = false;
        if (!opened) {
            openlog(ident, LOG_PID, LOG_USER);
            opened = true;
        }
        const QByteArray bytes = text.toUtf8();
        syslog(priorityOf(type), "%s", bytes.constData());
    } catch (...) {
        // The log is a side channel: a failure to write it is not reported.
    }
}
