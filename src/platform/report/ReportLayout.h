#pragma once
// Report layout files (.rpt): our own JSON text, read once per run.
//
//   {
//     "format": "quentara-report", "version": 1,
//     "title": "Scout Roster",                 the report's (and the preview's) title
//     "heading": "",                           printed under the title; ReportHeading replaces it
//     "page": { "size": "Letter", "orientation": "portrait", "margins": 36 },
//     "font": { "family": "DejaVu Sans", "size": 9 },
//     "dataSources": [0, 1],                   the data sources the report reads
//     "query": "SELECT ... FROM Scouts ...",   its rows, on data source 0; data source n
//                                              (n > 0) is reached as the schema "source<n>"
//     "fields": { "Scouts.Scout_SID": { "column": "Scout_SID", "type": "integer" } },
//                                              what selection formulas may name (ReportFormula.h);
//                                              "condition" in place of "column" gives the
//                                              field's "=" as SQL with one "?"
//     "sort": [ "Last_Name", "First_Name" ],   the order of the rows within their groups
//     "groups": [ { "by": "Den_SID", "order": "Den_Number", "header": "{Den_Type} Den {Den_Number}",
//                   "empty": "No Den", "footer": "{#} scouts" } ],
//                                              "order" may list columns: [ "Last_Name", "First_Name" ]
//     "columns": [ { "caption": "Name", "text": "{Last_Name}, {First_Name}[ {MI}]",
//                    "width": 150, "align": "left", "wrap": true, "empty": "" } ],
//     "footer": "{#} scouts",                  the report footer
//     "subReports": [ { "name": "LeaderPositions", "band": "detail", "dataSources": [0],
//                       "query": "...", "sort": [...], "link": [ { "main": "Adult_SID", "sub": "Leader_SID" } ],
//                       "title": "", "captions": false, "indent": 24, "columns": [...] } ]
//   }
//
// Widths, margins and indents are in points (1/72 inch). Sizes "Letter" (the
// default), "Legal" and "A4"; orientations "portrait" (the default) and
// "landscape". A sub-report prints in the band it names: "reportHeader"
// (after the title), "detail" (under each main row, with the rows whose link
// fields equal the main row's) or "reportFooter" (after the last row).
//
// Texts ("text", "header", "footer") are templates:
//   {Column}            the row's value of that column of the query
//   {Column:format}     formatted: date (mm/dd/yyyy; the empty-date mark 01/01/1001
//                       shows as nothing), flag (Y, True -> Yes; N, False -> No),
//                       number, text
//   [ ... ]             printed only when every value inside it is not empty
//   {#}                 in footers: the number of rows of the group or report
//   {#Column}           in footers: the sum of that column over those rows
//                       (a Null or a text that is no number adds nothing)
//   \{ \[ \] \\         the character itself
// A Null value prints as nothing; a column whose text is empty prints its
// "empty" text instead.

#include "platform/report/ReportFormula.h"

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace report {

// A failure to read a layout or to run it; `message` says what and where.
struct LayoutError {
    QString message;
};

struct Totals;

// A parsed template.
class Template {
public:
    struct Piece {
        enum Kind { Literal, Field, Count, Optional, Sum };
        Kind kind = Literal;
        QString text;   // Literal: the text; Field, Sum: the column name
        QString format; // Field
        int column = -1; // Field, Sum: the column's index once bound to the rows
        std::vector<Piece> children; // Optional
    };

    Template() = default;
    // Throws LayoutError naming `where`.
    static Template parse(const QString& text, const QString& where);

    bool isEmpty() const { return pieces_.empty(); }
    // Every column named, for the check against the query's columns.
    QStringList fieldNames() const;
    // Binds the column names to indexes of `columns` (matched without regard
    // to letter case). Throws LayoutError naming `where` for a missing one.
    void bind(const QStringList& columns, const QString& where);
    // The text for one row (`count`: the value of {#}).
    QString render(const std::vector<QVariant>& row, int count = 0) const;
    // A footer's text: {#} and {#Column} from the totals of its rows.
    QString render(const std::vector<QVariant>& row, const Totals& totals) const;

private:
    std::vector<Piece> pieces_;
};

// What a footer counts and sums over the rows of its group or report.
struct Totals {
    int count = 0;
    std::vector<double> sums; // by column index

    void add(const std::vector<QVariant>& row);
};

// Formats one value ("date", "flag", "number", "text" or "").
QString formatValue(const QVariant& value, const QString& format);
// A date as every report prints it: mm/dd/yyyy, never with a time of day.
QString reportDateText(const QDate& d);

struct Column {
    QString caption;
    Template text;
    double width = 72;
    int alignment = 0x0001; // Qt::AlignLeft
    bool wrap = false;
    QString empty;
};

struct Group {
    QString by;      // the column whose value starts a new group
    QStringList order; // the columns the groups are sorted by (by when not given)
    bool descending = false;
    Template header;
    QString empty;   // header text of the group whose header comes out empty
    Template footer;
};

struct SortKey {
    QString column;
    bool descending = false;
};

struct Link {
    QString main; // column of the main report's rows
    QString sub;  // column of the sub-report's rows
};

enum class SubBand { ReportHeader, Detail, ReportFooter };

struct SubReportLayout {
    QString name;
    SubBand band = SubBand::Detail;
    std::vector<int> dataSources;
    QString query;
    std::vector<SortKey> sort;
    std::vector<Link> links;
    QString title;
    bool captions = false;
    double indent = 0;
    std::vector<Column> columns;
    Template empty; // printed (detail band: nothing) when no row links
};

struct Layout {
    QString file; // the path it was read from
    int version = 1;
    QString title;
    QString heading;
    QPageLayout pageLayout;
    QString fontFamily;
    double fontSize = 9;
    std::vector<int> dataSources;
    QString query;
    std::vector<FieldDecl> fields;
    std::vector<SortKey> sort;
    std::vector<Group> groups;
    std::vector<Column> columns;
    Template footer;
    std::vector<SubReportLayout> subReports;

    const SubReportLayout* subReport(const QString& name) const; // exact name
};

constexpr int LayoutVersion = 1;

// Reads a layout file. Throws LayoutError: a missing file, a fault of the
// JSON text (with its line and column) or of the layout (with the place in
// the file, such as columns[2].width).
Layout loadLayout(const QString& path);
// The same from text (`file` names it in messages).
Layout parseLayout(const QByteArray& text, const QString& file);

} // namespace report
