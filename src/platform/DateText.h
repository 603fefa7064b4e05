#pragma once
// Dates as a user of the M/d/yyyy locale types and reads them.

#include <QDate>
#include <QDateTime>
#include <QString>

// Reads 3/5/2001, 03/05/01, 3-5-2001, 2001-03-05, and dates with an English
// month name, full or cut to three letters: Mar 5 2001, March 5, 2004,
// 5 March 2004, 5-Mar-2001. An optional time of day may follow: 10:30,
// 10:30:15, 10:30 PM, 10 PM. Two-digit years 00-29 are 2000-2029, 30-99 are
// 1930-1999, also when written with two leading zeros (1/5/0024 is 1/5/2024),
// so no date read lies before the year 100. An impossible date (2/29/2001)
// gives an invalid result.
QDateTime parseDateTimeText(const QString& text);
QDate parseDateText(const QString& text);
// The short date form: M/d/yyyy.
QString shortDateText(const QDate& d);
// The storage form: "YYYY-MM-DD", with " HH:MM:SS" when the time is not midnight.
QString isoDateText(const QDateTime& dt);
QString isoDateText(const QDate& d, const QTime& t = QTime(0, 0));
// The storage text that every stored value of the day `d`, with any time of
// day, sorts below, and every later day's value not: the next day's
// "YYYY-MM-DD"; after 9999-12-31, which has no next day of four digits, a
// text that sorts after that day's values. A range of whole days is then
// `value >= isoDateText(first) And value < isoDayAfterText(last)`.
QString isoDayAfterText(const QDate& d);
// The storage form written as Latin-1 characters at `out` (room for
// IsoDateCharsMax); returns how many were written.
constexpr int IsoDateCharsMax = 32;
int isoDateChars(const QDate& d, const QTime& t, char* out);
// Reads the storage form back; invalid when `text` is not in it. The result
// carries no time zone (UTC stands for none).
QDateTime fromIsoDateText(const QString& text);
