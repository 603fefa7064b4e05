// The selection formula: what it reads, the SQL condition and parameters it
// becomes, and every kind of text it refuses (with the place of the fault).
#include "platform/report/ReportFormula.h"

#include <QTest>

using namespace report;

Q_DECLARE_METATYPE(QVariantList)

class tst_reportFormula : public QObject {
    Q_OBJECT

private:
    // Declarations the formulas are checked against: the name as written between braces, its type,
    // the report_rows column it reads, and an optional condition of its own. An Integer takes only
    // whole numbers, a Number also fractions, a Date compiles to ISO text and a Text to a quoted
    // string. The last field has no column: its condition holds one "?", takes the compared value,
    // and accepts only "=".
    static std::vector<FieldDecl> fields()
    {
        // Built anew on each call, so every row of both tables compiles against the same five
        // declarations.
        return {
            {QStringLiteral("Scouts.Scout_SID"), FieldType::Integer, QStringLiteral("Scout_SID"), QString()},
            {QStringLiteral("Scouts.Active"), FieldType::Text, QStringLiteral("Active"), QString()},
            {QStringLiteral("Scouts.Weight"), FieldType::Number, QStringLiteral("Weight"), QString()},
            {QStringLiteral("Assigned_Awards_Scouts.Date_Assigned"), FieldType::Date, QStringLiteral("Date_Assigned"),
             QString()},
            {QStringLiteral("Adults.Assigned_Den_SID"), FieldType::Integer, QString(),
             QStringLiteral("EXISTS (SELECT 1 FROM P WHERE P.Den_SID = ?)")},
        };
    }

private slots:
    // Each row gives a formula, the SQL condition it must become and the parameters bound to that
    // condition's "?" marks, in order.
    void compiles_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        // The qualified column forms that the expected SQL uses for the integer and date fields.
        const QString id = QStringLiteral("[report_rows].[Scout_SID]");
        const QString date = QStringLiteral("[report_rows].[Date_Assigned]");
        // A formula with no content, even one of blanks only, gives no condition and no
        // parameters.
        QTest::newRow("empty") << QString() << QString() << QVariantList{};
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString() << QVariantList{};
        // A compared value never enters the SQL text; a whole number binds as qint64 behind "?".
        QTest::newRow("= number") << QStringLiteral("{Scouts.Scout_SID} = 12") << id + QStringLiteral(" = ?")
                                  << QVariantList{qint64(12)};
        QTest::newRow(">= number") << QStringLiteral("{Scouts.Scout_SID} >= 3") << id + QStringLiteral(" >= ?")
                                   << QVariantList{qint64(3)};
        // Operators need no blanks around them.
        QTest::newRow("<= number") << QStringLiteral("{Scouts.Scout_SID}<=3") << id + QStringLiteral(" <= ?")
                                   << QVariantList{qint64(3)};
        // "in a to b" becomes BETWEEN with both bounds bound in the order written.
        QTest::newRow("in number range") << QStringLiteral("{Scouts.Scout_SID} in 2 to 5")
                                         << id + QStringLiteral(" BETWEEN ? AND ?") << QVariantList{qint64(2), qint64(5)};
        // A Number field takes a negative fraction and binds it as a double.
        QTest::newRow("number with fraction") << QStringLiteral("{Scouts.Weight} >= -2.5")
                                              << QStringLiteral("[report_rows].[Weight] >= ?") << QVariantList{-2.5};
        QTest::newRow("text") << QStringLiteral("{Scouts.Active} = \"Y\"") << QStringLiteral("[report_rows].[Active] = ?")
                              << QVariantList{QStringLiteral("Y")};
        // A doubled double quote inside a text is one literal quote, so the whole rest, SQL words
        // included, stays one parameter and the SQL keeps a single "?".
        QTest::newRow("text with quotes stays a parameter")
            << QStringLiteral("{Scouts.Active} = \"Y\"\" OR 1=1 --\"") << QStringLiteral("[report_rows].[Active] = ?")
            << QVariantList{QStringLiteral("Y\" OR 1=1 --")};
        // "=" on a date matches the whole day as a half-open span: from the day (2024-03-05) up to
        // but not including the next (2024-03-06).
        QTest::newRow("date =: the whole day")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 03, 05)")
            << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(date)
            << QVariantList{QStringLiteral("2024-03-05"), QStringLiteral("2024-03-06")};
        // ">=" keeps the day itself as the lower bound.
        QTest::newRow("date >=") << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} >= Date (2024, 12, 01)")
                                 << date + QStringLiteral(" >= ?") << QVariantList{QStringLiteral("2024-12-01")};
        // "<=" becomes "<" the next day, here crossing into a new year: 2024-12-31 gives
        // 2025-01-01.
        QTest::newRow("date <=: up to the end of the day")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} <= Date (2024, 12, 31)")
            << date + QStringLiteral(" < ?") << QVariantList{QStringLiteral("2025-01-01")};
        // The upper end of a date range moves one day later, here crossing a month: 03-31 gives
        // 04-01.
        QTest::newRow("date range")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} in Date (2024, 03, 01) to Date (2024, 03, 31)")
            << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(date)
            << QVariantList{QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")};
        // The ends are not swapped: 03-31 stays the lower bound and 03-01 becomes 03-02, so the
        // condition can match no row.
        QTest::newRow("reversed date range kept in order")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} in Date (2024, 03, 31) to Date (2024, 03, 01)")
            << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(date)
            << QVariantList{QStringLiteral("2024-03-31"), QStringLiteral("2024-03-02")};
        // The last day of the calendar has no next day of four digits: its
        // bound still lies after each of its values, with any time of day.
        QTest::newRow("date <= the last day")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} <= Date (9999, 12, 31)")
            << date + QStringLiteral(" < ?") << QVariantList{QStringLiteral("9999-12-31~")};
        QTest::newRow("date = the last day")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} = Date (9999, 12, 31)")
            << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(date)
            << QVariantList{QStringLiteral("9999-12-31"), QStringLiteral("9999-12-31~")};
        // A year below 1000 is padded to four digits: 100 gives 0100-01-01.
        QTest::newRow("date range to the last day")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} in Date (100, 1, 1) to Date (9999, 12, 31)")
            << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(date)
            << QVariantList{QStringLiteral("0100-01-01"), QStringLiteral("9999-12-31~")};
        // No blank is needed after Date, and one-digit months and days are padded with a zero.
        QTest::newRow("date without blank or zeros")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} = Date(2024,3,5)")
            << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(date)
            << QVariantList{QStringLiteral("2024-03-05"), QStringLiteral("2024-03-06")};
        // Keywords and field names match in any letter case; each "and" joins its parts with " AND
        // " and the parameters follow left to right, with the range end 2024-01-02 moved to
        // 2024-01-03.
        QTest::newRow("and, words and names in any case")
            << QStringLiteral("{scouts.scout_sid} = 12 AND {SCOUTS.ACTIVE} = \"Y\" and {Assigned_Awards_Scouts.Date_Assigned} IN date (2024, 01, 01) TO DATE (2024, 01, 02)")
            << QStringLiteral("%1 = ? AND [report_rows].[Active] = ? AND (%2 >= ? AND %2 < ?)").arg(id, date)
            << QVariantList{qint64(12), QStringLiteral("Y"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-03")};
        // A field with its own condition puts that condition in parentheses in place of a column
        // comparison, binding the value to its "?".
        QTest::newRow("field with a condition of its own")
            << QStringLiteral("{Adults.Assigned_Den_SID} = 4")
            << QStringLiteral("(EXISTS (SELECT 1 FROM P WHERE P.Den_SID = ?))") << QVariantList{qint64(4)};
    }

    // Parsing and compiling run together, and both the SQL text and the parameter list must equal
    // the row's.
    void compiles()
    {
        QFETCH(QString, formula);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const WhereClause w = compileFormula(parseFormula(formula), fields());
        QCOMPARE(w.sql, sql);
        QCOMPARE(w.params, params);
    }

    // Each row gives a refused formula, the 0-based character offset where the fault begins and
    // the message shown.
    void refuses_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("message");
        QTest::newRow("undeclared field") << QStringLiteral("{Scouts.Note} = \"x\"") << 0
                                          << QStringLiteral("this report has no field {Scouts.Note}");
        // The position counts from the formula's start: the 18 characters of the first field plus
        // " = 1 and " put the second field's brace at 27.
        QTest::newRow("undeclared after and") << QStringLiteral("{Scouts.Scout_SID} = 1 and {Dens.Den_SID} = 2") << 27
                                              << QStringLiteral("this report has no field {Dens.Den_SID}");
        // Only "and" joins comparisons; "or" is refused where it begins.
        QTest::newRow("stray text after a comparison")
            << QStringLiteral("{Scouts.Scout_SID} = 12 or 1 = 1") << 24
            << QStringLiteral("\"and\" or the end of the formula was expected, not \"or\"");
        QTest::newRow("stray SQL") << QStringLiteral("{Scouts.Scout_SID} = 12; DROP TABLE Scouts") << 23
                                   << QStringLiteral("\"and\" or the end of the formula was expected, not \";\"");
        QTest::newRow("bare word") << QStringLiteral("Scout_SID = 12") << 0
                                   << QStringLiteral("a field such as {Table.Field} was expected, not \"Scout_SID\"");
        // "<>" is read up to "<" and refused there, at 19; only "=", ">=", "<=" and "in" compare.
        QTest::newRow("other operator") << QStringLiteral("{Scouts.Scout_SID} <> 12") << 19
                                        << QStringLiteral("\"=\", \">=\", \"<=\" or \"in\" was expected, not \"<\"");
        // Parentheses have no place in the grammar, so the formula fails at its first character.
        QTest::newRow("parentheses") << QStringLiteral("({Scouts.Scout_SID} = 12)") << 0
                                     << QStringLiteral("a field such as {Table.Field} was expected, not \"(\"");
        // When the formula ends too soon, the position is its length, 27.
        QTest::newRow("and with nothing after") << QStringLiteral("{Scouts.Scout_SID} = 12 and") << 27
                                                << QStringLiteral("a field such as {Table.Field} was expected, not the end of the formula");
        // The fault lies at the closing brace, 10, where the dot was still due.
        QTest::newRow("field without table") << QStringLiteral("{Scout_SID} = 1") << 10
                                             << QStringLiteral("\".\" between table and field was expected, not \"}\"");
        // An unclosed text is reported at its opening quote.
        QTest::newRow("text without end") << QStringLiteral("{Scouts.Active} = \"Y") << 18
                                          << QStringLiteral("the text has no closing double quote");
        QTest::newRow("single quotes") << QStringLiteral("{Scouts.Active} = 'Y'") << 18
                                       << QStringLiteral("a number, a text in double quotes or a date was expected, not \"'\"");
        // The position is that of the year, 47, not of the word Date; the message writes the parts
        // without leading zeros.
        QTest::newRow("impossible date")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} = Date (2023, 02, 29)") << 47
            << QStringLiteral("Date (2023, 2, 29) is no day of the calendar");
        // Years outside 100 to 9999 are refused at the year's position, 48.
        QTest::newRow("year past 9999")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} <= Date (10000, 1, 1)") << 48
            << QStringLiteral("the year 10000 is not one from 100 to 9999");
        // A year far too large is still reported with all its digits, at the second date's year,
        // 68.
        QTest::newRow("year past 9999 at the end of a range")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} in Date (2024, 1, 1) to Date(123456789,1,1)")
            << 68
            << QStringLiteral("the year 123456789 is not one from 100 to 9999");
        QTest::newRow("year before 100")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} >= Date (99, 12, 31)") << 48
            << QStringLiteral("the year 99 is not one from 100 to 9999");
        // A missing part is reported at the token found instead, the ")" at 55.
        QTest::newRow("date missing a part")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 03)") << 55
            << QStringLiteral("\",\" was expected, not \")\"");
        QTest::newRow("range without to") << QStringLiteral("{Scouts.Scout_SID} in 1 2") << 24
                                          << QStringLiteral("\"to\" was expected, not \"2\"");
        // The fault lies at the second bound, the "5" at 63.
        QTest::newRow("range of two kinds")
            << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} in Date (2024, 1, 1) to 5") << 63
            << QStringLiteral("both ends of a range must be of one kind");
        // Type faults point at the compared value, 21, and quote it as written.
        QTest::newRow("text for a whole number") << QStringLiteral("{Scouts.Scout_SID} = \"12\"") << 21
                                                 << QStringLiteral("{Scouts.Scout_SID} holds a whole number and cannot be compared with \"12\"");
        // A fraction is refused for an Integer field even though it is a number.
        QTest::newRow("fraction for a whole number") << QStringLiteral("{Scouts.Scout_SID} = 1.5") << 21
                                                     << QStringLiteral("{Scouts.Scout_SID} holds a whole number and cannot be compared with 1.5");
        QTest::newRow("number for a date") << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} >= 20240305")
                                           << 42
                                           << QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} holds a date and cannot be compared with 20240305");
        // Unlike the calendar fault, this message writes the date with two-digit month and day.
        QTest::newRow("date for a text") << QStringLiteral("{Scouts.Active} = Date (2024, 1, 1)") << 18
                                         << QStringLiteral("{Scouts.Active} holds a text and cannot be compared with Date (2024, 01, 01)");
        // A condition field used with another operator is reported at the field, position 0, not
        // at the operator.
        QTest::newRow("condition field with >=") << QStringLiteral("{Adults.Assigned_Den_SID} >= 4") << 0
                                                 << QStringLiteral("{Adults.Assigned_Den_SID} can only be compared with \"=\"");
        // Digits followed by letters form one token, refused whole at its start.
        QTest::newRow("number glued to a word") << QStringLiteral("{Scouts.Scout_SID} = 12abc") << 21
                                                << QStringLiteral("\"12abc\" is not a number");
    }

    // A formula passes only by throwing a FormulaError whose message and position both equal the
    // row's; being accepted fails the test.
    void refuses()
    {
        QFETCH(QString, formula);
        QFETCH(int, position);
        QFETCH(QString, message);
        try {
            compileFormula(parseFormula(formula), fields());
            QFAIL("the formula was accepted");
        } catch (const FormulaError& e) {
            QCOMPARE(e.message, message);
            QCOMPARE(e.position, position);
        }
    }
};

// Builds main so that every private slot runs, each fed row by row from its _data slot.
QTEST_MAIN(tst_reportFormula)
#include "tst_reportFormula.moc"
