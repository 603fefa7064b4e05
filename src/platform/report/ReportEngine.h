#pragma once
// One report run: the rows a layout asks for, read on read-only connections
// of the run's own and closed again, laid out into the page model.

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPages.h"

#include <map>
#include <memory>
#include <optional>

namespace report {

struct RunRequest {
    // Data source paths by index: of the main report, and of each sub-report
    // by its name.
    std::map<int, QString> sources;
    std::map<QString, std::map<int, QString>> subSources;
    QString formula;                // the selection formula; "" selects every row
    std::optional<QString> heading; // replaces the layout's heading when given
};

struct RunError {
    enum Kind { Layout, Settings, Database, Formula };
    Kind kind;
    QString message;
};

// Throws RunError.
std::unique_ptr<Document> runReport(const Layout& layout, const RunRequest& request);

// Measures text as every output will show it: against one reference
// resolution, in points.
class TextMeasure {
public:
    TextMeasure(const QString& family, double size);
    ~TextMeasure();
    double width(const QString& text, FontRole role) const;
    double lineHeight(FontRole role) const;
    // Breaks `text` into lines no wider than `width`: where the Unicode
    // line-breaking rules allow (at blanks, after a hyphen between letters,
    // after "/" in a link ...), in an e-mail address also after "@" and
    // "."; a hyphen between digits holds. A run joined by no-break spaces
    // breaks at them only when it is wider than the line; inside a word
    // only when that word alone is wider than the line, and then between
    // whole characters. Each line is as long as it can be, measured as it
    // is printed (joined scripts, emoji sequences). Existing line breaks
    // stay. The time grows with the length of the text.
    QStringList wrap(const QString& text, double width, FontRole role) const;
    // One line no wider than `width`, ending in "..." when cut; it is cut
    // between whole characters only.
    QString elide(const QString& text, double width, FontRole role) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    void wrapParagraph(const QString& para, double width, FontRole role, QStringList& out) const;
};

} // namespace report
