/*
 * Parses a selection formula into comparisons joined by "and", then turns it into an SQL WHERE
 * fragment with positional "?" parameters, checked against a report's declared fields. Parser
 * reads a borrowed string left to right with a single cursor. Each syntax error it finds is thrown
 * as a FormulaError carrying the character offset where reading stopped. compileFormula looks up
 * each field by name, ignoring letter case, and uses parameter to check that the constant's kind
 * suits the field's type. Fields with their own condition accept only "=", and date fields become
 * half-open day ranges.
 */
#include "platform/report/ReportFormula.h"

#include "platform/DateText.h"

#include <cmath>

namespace report {

// Supplies the type wording for mismatch messages; a value outside the enum gives an empty string.
QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("a whole number");
    case FieldType::Number: return QStringLiteral("a number");
    case FieldType::Text: return QStringLiteral("a text");
    case FieldType::Date: return QStringLiteral("a date");
    }
    return QString();
}

// Writes the constant back in formula syntax for messages. Text doubles its inner quotes, so a"b
// shows as "a""b". Numbers show up to 15 significant digits, so 0.1 prints as 0.1.
QString Constant::describe() const
{
    switch (kind) {
    case Number: return QString::number(number, 'g', 15);
    case Text: return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    case Date:
        return QStringLiteral("Date (%1, %2, %3)")
            .arg(date.year())
            .arg(date.month(), 2, 10, QLatin1Char('0'))
            .arg(date.day(), 2, 10, QLatin1Char('0'));
    }
    return QString();
}

namespace {

// Marked noreturn so that any branch can end in it without a following return.
[[noreturn]] void fail(int position, const QString& message)
{
    throw FormulaError{position, message};
}

// Names take ASCII letters and underscore only, since isLetter alone would accept letters of any
// script. Digits are likewise ASCII only.
bool isNameStart(QChar c) { return (c.isLetter() && c.unicode() < 128) || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return isNameStart(c) || (c.isDigit() && c.unicode() < 128); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

class Parser {
public:
    // Holds a reference to the text, so the string must outlive the parser; parseFormula uses it
    // within one expression.
    explicit Parser(const QString& text) : s(text) {}

    // A blank formula yields no terms. "{T.a} = 1 and {T.b} >= 2" yields two terms, and anything
    // other than "and" between terms fails.
    Formula run()
    {
        Formula f;
        skipBlanks();
        if (atEnd())
            return f;
        f.terms.push_back(comparison());
        skipBlanks();
        while (!atEnd()) {
            const int at = pos;
            if (!word(QStringLiteral("and")))
                fail(at, QStringLiteral("\"and\" or the end of the formula was expected, not %1").arg(shown(at)));
            f.terms.push_back(comparison());
            skipBlanks();
        }
        return f;
    }

private:
    const QString& s;
    int pos = 0;

    bool atEnd() const { return pos >= s.size(); }

    void skipBlanks()
    {
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
    }

    // What stands at `at`, for a message.
    QString shown(int at) const
    {
        if (at >= s.size())
            return QStringLiteral("the end of the formula");
        // Quotes a whole name, or else one character. At "xyz)" it gives "xyz"; at ")" it gives
        // ")".
        int end = at + 1;
        if (isNameChar(s[at]))
            while (end < s.size() && isNameChar(s[end]))
                ++end;
        return QLatin1Char('"') + s.mid(at, end - at) + QLatin1Char('"');
    }

    // Reads the word `w` (letter case ignored) when it stands next, as a
    // whole word.
    bool word(const QString& w)
    {
        skipBlanks();
        // mid near the end returns a shorter string, so the size test comes first to rule out a
        // false match.
        if (pos + w.size() > s.size() || s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        // Requires a whole word, so "andy" is not read as "and" followed by "y".
        if (pos + w.size() < s.size() && isNameChar(s[pos + w.size()]))
            return false;
        pos += int(w.size());
        return true;
    }

    void expect(QChar c, const QString& what)
    {
        skipBlanks();
        if (atEnd() || s[pos] != c)
            fail(pos, QStringLiteral("%1 was expected, not %2").arg(what, shown(pos)));
        ++pos;
    }

    QString name(const QString& what)
    {
        skipBlanks();
        if (atEnd() || !isNameStart(s[pos]))
            fail(pos, QStringLiteral("%1 was expected, not %2").arg(what, shown(pos)));
        const int start = pos;
        while (pos < s.size() && isNameChar(s[pos]))
            ++pos;
        return s.mid(start, pos - start);
    }

    FieldRef field()
    {
        skipBlanks();
        FieldRef f;
        // Recorded after skipping blanks, so the position points at the "{" or at whatever stands
        // there instead.
        f.position = pos;
        if (atEnd() || s[pos] != QLatin1Char('{'))
            fail(pos, QStringLiteral("a field such as {Table.Field} was expected, not %1").arg(shown(pos)));
        ++pos;
        f.table = name(QStringLiteral("a table name"));
        expect(QLatin1Char('.'), QStringLiteral("\".\" between table and field"));
        f.field = name(QStringLiteral("a field name"));
        expect(QLatin1Char('}'), QStringLiteral("\"}\""));
        return f;
    }

    Comparison comparison()
    {
        Comparison c;
        c.field = field();
        skipBlanks();
        const int at = pos;
        if (s.mid(pos, 2) == QLatin1String(">=")) {
            pos += 2;
            c.op = Comparison::GreaterOrEqual;
        } else if (s.mid(pos, 2) == QLatin1String("<=")) {
            pos += 2;
            c.op = Comparison::LessOrEqual;
        } else if (!atEnd() && s[pos] == QLatin1Char('=')) {
            ++pos;
            c.op = Comparison::Equal;
        } else if (word(QStringLiteral("in"))) {
            c.op = Comparison::Range;
        } else {
            fail(at, QStringLiteral("\"=\", \">=\", \"<=\" or \"in\" was expected, not %1").arg(shown(at)));
        }
        c.value = constant();
        if (c.op == Comparison::Range) {
            skipBlanks();
            const int toAt = pos;
            if (!word(QStringLiteral("to")))
                fail(toAt, QStringLiteral("\"to\" was expected, not %1").arg(shown(toAt)));
            c.high = constant();
            // A range such as in 1 to "x" fails at the position of its upper end.
            if (c.high.kind != c.value.kind)
                fail(c.high.position, QStringLiteral("both ends of a range must be of one kind"));
        }
        return c;
    }

    int digits(const QString& what)
    {
        skipBlanks();
        const int start = pos;
        while (pos < s.size() && isDigit(s[pos]))
            ++pos;
        // A limit of nine digits keeps toInt within int, since 999999999 is below 2147483647.
        if (pos == start || pos - start > 9)
            fail(start, QStringLiteral("%1 was expected, not %2").arg(what, shown(start)));
        return s.mid(start, pos - start).toInt();
    }

    Constant constant()
    {
        skipBlanks();
        Constant k;
        k.position = pos;
        if (atEnd())
            fail(pos, QStringLiteral("a number, a text in double quotes or a date was expected, not the end of the formula"));
        const QChar c = s[pos];
        if (c == QLatin1Char('"')) {
            k.kind = Constant::Text;
            ++pos;
            // A doubled quote stands for one literal quote, so "say ""hi""" reads as say "hi".
            // Reaching the end first fails at the opening quote.
            for (;;) {
                if (atEnd())
                    fail(k.position, QStringLiteral("the text has no closing double quote"));
                if (s[pos] == QLatin1Char('"')) {
                    if (pos + 1 < s.size() && s[pos + 1] == QLatin1Char('"')) {
                        k.text += QLatin1Char('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                k.text += s[pos++];
            }
            return k;
        }
        // A minus is a sign only when a digit follows it directly, so "-x" falls through to the
        // final failure.
        if (isDigit(c) || (c == QLatin1Char('-') && pos + 1 < s.size() && isDigit(s[pos + 1]))) {
            k.kind = Constant::Number;
            const int start = pos;
            if (c == QLatin1Char('-'))
                ++pos;
            while (pos < s.size() && isDigit(s[pos]))
                ++pos;
            // A fraction needs a digit after the dot. "3." stops at 3, and run then fails on the
            // dot because "and" is expected.
            if (pos + 1 < s.size() && s[pos] == QLatin1Char('.') && isDigit(s[pos + 1])) {
                ++pos;
                while (pos < s.size() && isDigit(s[pos]))
                    ++pos;
            }
            // A number running straight into a name character is rejected, e.g. "12abc" or
            // "1.5e3".
            if (pos < s.size() && isNameChar(s[pos]))
                fail(start, QStringLiteral("%1 is not a number").arg(shown(start)));
            bool ok = false;
            k.number = s.mid(start, pos - start).toDouble(&ok);
            // Rejects text that does not convert, and any result that is not finite.
            if (!ok || !std::isfinite(k.number))
                fail(start, QStringLiteral("%1 is not a number").arg(shown(start)));
            return k;
        }
        if (word(QStringLiteral("Date"))) {
            k.kind = Constant::Date;
            expect(QLatin1Char('('), QStringLiteral("\"(\" after Date"));
            const int yearAt = pos;
            const int y = digits(QStringLiteral("the year"));
            expect(QLatin1Char(','), QStringLiteral("\",\""));
            const int m = digits(QStringLiteral("the month"));
            expect(QLatin1Char(','), QStringLiteral("\",\""));
            const int d = digits(QStringLiteral("the day"));
            expect(QLatin1Char(')'), QStringLiteral("\")\""));
            // The years a stored date can hold: four digits, from 100.
            if (y < 100 || y > 9999)
                fail(yearAt, QStringLiteral("the year %1 is not one from 100 to 9999").arg(y));
            // An impossible day yields an invalid QDate, so Date (2023, 2, 29) fails at the year.
            k.date = QDate(y, m, d);
            if (!k.date.isValid())
                fail(yearAt, QStringLiteral("Date (%1, %2, %3) is no day of the calendar").arg(y).arg(m).arg(d));
            return k;
        }
        fail(pos, QStringLiteral("a number, a text in double quotes or a date was expected, not %1").arg(shown(pos)));
    }
};

// Returns the first declaration whose name matches, ignoring letter case.
const FieldDecl* findField(const std::vector<FieldDecl>& fields, const QString& name)
{
    for (const FieldDecl& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Gives yyyy-MM-dd, e.g. 2024-03-05, whose text order equals date order.
QString isoDay(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The constant as the parameter for a field of `type`; fails when it does not suit.
QVariant parameter(const FieldRef& ref, FieldType type, const Constant& k)
{
    // Every mismatch is reported at the constant's position, naming the field, its type and the
    // constant as written.
    auto mismatch = [&]() {
        fail(k.position, QStringLiteral("{%1} holds %2 and cannot be compared with %3")
                             .arg(ref.name(), fieldTypeName(type), k.describe()));
    };
    switch (type) {
    case FieldType::Integer:
        if (k.kind != Constant::Number)
            mismatch();
        // Accepts only whole values within 9e15, below 2^53, so the qint64 conversion is exact;
        // 2.5 is rejected.
        if (k.number != std::floor(k.number) || std::fabs(k.number) > 9.0e15)
            mismatch();
        return QVariant(qint64(k.number));
    case FieldType::Number:
        if (k.kind != Constant::Number)
            mismatch();
        return QVariant(k.number);
    case FieldType::Text:
        if (k.kind != Constant::Text)
            mismatch();
        return QVariant(k.text);
    case FieldType::Date:
        if (k.kind != Constant::Date)
            mismatch();
        return QVariant(isoDay(k.date));
    }
    // Reached only for a type outside the enum.
    mismatch();
    return QVariant();
}

} // namespace

Formula parseFormula(const QString& text)
{
    return Parser(text).run();
}

// An empty formula gives empty SQL and no parameters. Each term adds its parameters in the order
// of its "?" marks.
WhereClause compileFormula(const Formula& formula, const std::vector<FieldDecl>& fields)
{
    WhereClause out;
    QStringList parts;
    for (const Comparison& c : formula.terms) {
        const FieldDecl* decl = findField(fields, c.field.name());
        if (!decl)
            fail(c.field.position, QStringLiteral("this report has no field {%1}").arg(c.field.name()));
        // A field backed by its own condition takes that condition in parentheses plus one
        // parameter, and only "=" is allowed.
        if (!decl->condition.isEmpty()) {
            if (c.op != Comparison::Equal)
                fail(c.field.position, QStringLiteral("{%1} can only be compared with \"=\"").arg(c.field.name()));
            out.params.append(parameter(c.field, decl->type, c.value));
            parts.append(QLatin1Char('(') + decl->condition + QLatin1Char(')'));
            continue;
        }
        const QString col = QStringLiteral("[report_rows].[%1]").arg(decl->column);
        if (decl->type == FieldType::Date) {
            // A stored date may carry a time of day: the day D is every stored
            // value from D (inclusive) to the day after D (exclusive).
            const QDate low = c.value.date;
            // Called only for its type check, which fails on a non-date constant; the result is
            // dropped.
            parameter(c.field, decl->type, c.value);
            switch (c.op) {
            case Comparison::Equal:
                parts.append(QStringLiteral("(%1 >= ? AND %1 < ?)").arg(col));
                // With low as 2024-03-05, the bounds are "2024-03-05" and isoDayAfterText(low), so
                // times within that day match.
                out.params << isoDay(low) << isoDayAfterText(low);
                break;
            case Comparison::GreaterOrEqual:
                parts.append(QStringLiteral("%1 >= ?").arg(col));
                out.params << isoDay(low);
                break;
            case Comparison::LessOrEqual:
                // "<=" becomes "<" against the following day, so stored values carrying a time on
                // day D still match.
                parts.append(QStringLiteral("%1 < ?").arg(col));
                out.params << isoDayAfterText(low);
                break;
            case Comparison::Range:
                // Checks the upper end as well. The range runs from the low day to before the day
                // after the high one.
                parameter(c.field, decl->type, c.high);
                parts.append(QStringLiteral("(%1 >= ? AND %1 < ?)").arg(col));
                out.params << isoDay(low) << isoDayAfterText(c.high.date);
                break;
            }
            continue;
        }
        switch (c.op) {
        case Comparison::Equal:
            parts.append(QStringLiteral("%1 = ?").arg(col));
            break;
        case Comparison::GreaterOrEqual:
            parts.append(QStringLiteral("%1 >= ?").arg(col));
            break;
        case Comparison::LessOrEqual:
            parts.append(QStringLiteral("%1 <= ?").arg(col));
            break;
        case Comparison::Range:
            // BETWEEN includes both ends; the two parameters appended below fill its two marks,
            // low first.
            parts.append(QStringLiteral("%1 BETWEEN ? AND ?").arg(col));
            break;
        }
        out.params.append(parameter(c.field, decl->type, c.value));
        if (c.op == Comparison::Range)
            out.params.append(parameter(c.field, decl->type, c.high));
    }
    // Joins the terms with AND; one term gives its part unchanged.
    out.sql = parts.join(QStringLiteral(" AND "));
    return out;
}

} // namespace report
