#pragma once
// The record selection formula that a window gives a report (RecordFilter),
// and how it becomes an SQL condition.
//
// Grammar (blanks may stand between any two tokens; words are read without
// regard to letter case):
//
//   formula    := [ comparison { "and" comparison } ]
//   comparison := field ( "=" | ">=" | "<=" ) constant
//               | field "in" constant "to" constant
//   field      := "{" name "." name "}"          e.g. {Scouts.Scout_SID}
//   constant   := number | text | date
//   number     := [ "-" ] digit { digit } [ "." digit { digit } ]
//   text       := '"' { any character but '"' | '""' } '"'    ("" stands for one ")
//   date       := "Date" "(" digits "," digits "," digits ")"  year, month, day;
//                 leading zeros allowed, e.g. Date (2024, 03, 05)
//   name       := letter or "_", then letters, digits or "_"
//
// An empty formula selects every row. "in a to b" includes both ends; a range
// whose first end lies after its second selects nothing. Anything else (another
// operator, "or", parentheses, a stray word) is an error with its position.
//
// The formula is read into a tree (a conjunction of comparisons) and then
// compiled against the fields that the report's layout declares: each
// `{Table.Field}` must be one of them, and each constant must suit the field's
// type (a whole number for an integer field, a number for a number field, a
// text for a text field, a date for a date field). A date field is compared as
// the day it names: a stored time of day on that day still matches. Every
// constant reaches SQL as a bound parameter; the formula's text never does.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace report {

enum class FieldType { Integer, Number, Text, Date };

QString fieldTypeName(FieldType type);

// A field that selection formulas may name.
struct FieldDecl {
    QString name;      // "Table.Field", matched without regard to letter case
    FieldType type = FieldType::Text;
    // The column of the report's rows that holds the field.
    QString column;
    // Or, instead of a column: an SQL condition with one "?" that stands for
    // "field = value" (only "=" can then be used). It is the layout's own text,
    // evaluated over the report's rows under the name `report_rows`.
    QString condition;
};

struct FormulaError {
    int position = 0; // character offset in the formula, from 0
    QString message;
};

// The tree.
struct Constant {
    enum Kind { Number, Text, Date };
    Kind kind = Number;
    double number = 0;
    QString text;
    QDate date;
    int position = 0;
    QString describe() const; // as the formula writes it
};

struct FieldRef {
    QString table;
    QString field;
    int position = 0;
    QString name() const { return table + QLatin1Char('.') + field; }
};

struct Comparison {
    enum Op { Equal, GreaterOrEqual, LessOrEqual, Range };
    FieldRef field;
    Op op = Equal;
    Constant value; // the low end of a Range
    Constant high;  // Range only
};

// All comparisons joined by "and"; empty: every row.
struct Formula {
    std::vector<Comparison> terms;
};

// Throws FormulaError.
Formula parseFormula(const QString& text);

struct WhereClause {
    QString sql; // empty when the formula selects every row
    QVariantList params;
};

// Compiles over the declared fields; column names are written as
// [report_rows].[Column]. Throws FormulaError.
WhereClause compileFormula(const Formula& formula, const std::vector<FieldDecl>& fields);

} // namespace report
