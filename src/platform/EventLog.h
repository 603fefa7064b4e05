#pragma once
// The system's application event log. The program writes one entry per error
// report. The default log is syslog(3) under the name "Quentara" in the user
// facility; tests install a log of their own that records the entries.

#include <QString>

class EventLog {
public:
    enum class EntryType { Error, Warning, Information };

    virtual ~EventLog() = default;
    // Writes one entry. Never throws: a log that cannot be written is skipped.
    virtual void Write(EntryType type, const QString& text) noexcept = 0;
};

// The log in use: the one installed last, else the syslog default.
EventLog& AppEventLog();
// Installs `log` (nullptr restores the default). Returns the log installed
// before, nullptr for the default. The caller keeps ownership of `log`.
EventLog* SetEventLog(EventLog* log);

// The default: syslog(3).
class SyslogEventLog : public EventLog {
public:
    void Write(EntryType type, const QString& text) noexcept override;
};
