// Renders the scout roster of 5,000 scouts to a PDF file through the report
// engine (layout file read, database opened read-only, rows read, pages laid
// out, pages painted), and in the same run does the least that gives the same
// file: the raw SQLite query, the same texts made from its rows, drawn with
// QPdfWriter/QPainter at the positions of the engine's pages. Prints both
// times and their ratio.
#include "platform/report/ReportControl.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/dao/TextOrder.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

QString column(sqlite3_stmt* st, int c)
{
    const void* p = sqlite3_column_text16(st, c);
    QString s = p ? QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st, c) / 2) : QString();
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The roster's five cells of one row, as its layout writes them.
QStringList cellsOf(sqlite3_stmt* st)
{
    const QString first = column(st, 0), mi = column(st, 1), last = column(st, 2), phone = column(st, 3),
                  address = column(st, 4), city = column(st, 5), state = column(st, 6), zip = column(st, 7),
                  parent1 = column(st, 8), parent2 = column(st, 9), denType = column(st, 10),
                  denNumber = column(st, 11);
    QString name = last + QStringLiteral(", ") + first;
    if (!mi.isEmpty())
        name += QLatin1Char(' ') + mi;
    QString where;
    if (!address.isEmpty())
        where += address + QLatin1Char('\n');
    if (!city.isEmpty())
        where += city + QStringLiteral(", ");
    if (!state.isEmpty())
        where += state + QLatin1Char(' ');
    where += zip;
    QString parents = parent1;
    if (!parent2.isEmpty())
        parents += QLatin1Char('\n') + parent2;
    const QString den = denType.isEmpty() || denNumber.isEmpty() ? QString() : denType + QLatin1Char(' ') + denNumber;
    QStringList out;
    for (const QString& s : {name, phone, where.trimmed(), parents, den})
        if (!s.isEmpty())
            out << s;
    return out;
}

// The raw query, its texts, and the pages drawn with them; returns the texts
// drawn in place of the engine's detail texts.
QStringList drawDirectly(const QString& dbPath, const report::Document& doc, const QString& pdf)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(dbPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    dao::addTextOrder(h); // the program's order of names, as the report has it
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT s.First_Name, s.MI, s.Last_Name, s.Phone, s.Address, s.City, s.State, s.Zip_Code, "
                       "s.Parent_Name1, s.Parent_Name2, d.Den_Type, d.Den_Number FROM Scouts AS s LEFT JOIN Dens AS d "
                       "ON d.Den_SID = s.Assigned_Den_SID WHERE s.Active = 'Y' ORDER BY s.Last_Name COLLATE TEXT_ORDER, "
                       "s.First_Name COLLATE TEXT_ORDER, s.MI COLLATE TEXT_ORDER",
                       -1, &st, nullptr);
    QStringList texts;
    while (sqlite3_step(st) == SQLITE_ROW)
        texts += cellsOf(st);
    sqlite3_finalize(st);
    sqlite3_close(h);

    QFile file(pdf);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    QPageLayout layout = doc.pageLayout;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    const double k = writer.logicalDpiX() / 72.0;
    QFont fonts[6];
    for (int role = 0; role < 6; ++role)
        fonts[role] = QFont(report::fontFor(doc.fontFamily, doc.fontSize, report::FontRole(role)), &writer);
    QPen pen(Qt::black);
    pen.setWidthF(0.5 * k);
    painter.setPen(pen);
    int next = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const report::PageItem& item : doc.pages[p].items) {
            const QRectF r(item.rect.x() * k, item.rect.y() * k, item.rect.width() * k, item.rect.height() * k);
            if (item.kind == report::PageItem::Line) {
                painter.drawLine(r.topLeft(), r.bottomRight());
                continue;
            }
            const QString text =
                item.band == report::Band::Detail && next < texts.size() ? texts[next++] : item.text;
            painter.setFont(fonts[int(item.font)]);
            painter.drawText(r, int(item.alignment) | Qt::AlignTop | Qt::TextDontClip, text);
        }
    }
    painter.end();
    return texts;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    bench::reportMessages();

    QTemporaryDir dir;
    const QString path = bench::openMainDatabase(dir.path());
    dao::Transaction fill(MainDB);
    bench::addDens(8);
    for (int i = 1; i <= 5000; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Address, City, State, "
                                      "Zip_Code, Phone, Parent_Name1, Parent_Name2, Active, Assigned_Den_SID) "
                                      "Values (?, ?, ?, ?, ?, 'Springfield', 'IL', '62701', '555-0100', ?, ?, 'Y', ?)"),
                       {i, QStringLiteral("First%1").arg(i), i % 3 ? QStringLiteral("Q") : QString(),
                        QStringLiteral("Last%1").arg(i % 1700), QStringLiteral("%1 Main Street").arg(i),
                        QStringLiteral("Parent%1").arg(i), i % 2 ? QStringLiteral("Other%1").arg(i) : QString(),
                        1 + i % 8});
    fill.Commit();
    MainDB.Close();

    const QString layouts = QStringLiteral(REPORT_LAYOUT_DIR);
    QFile::copy(layouts + QStringLiteral("/ScoutPhoneList.rpt"), AppFolder + QStringLiteral("/ScoutPhoneList.rpt"));

    const int rounds = 5; // the best run of each counts
    QDialog window;
    auto* control = new ReportControl(&window);
    const QString enginePdf = dir.filePath(QStringLiteral("engine.pdf"));
    const QString directPdf = dir.filePath(QStringLiteral("direct.pdf"));
    ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, enginePdf);

    qint64 engineNs = LLONG_MAX;
    qint64 directNs = LLONG_MAX;
    QStringList engineTexts;
    QStringList directTexts;
    int pages = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        control->SetDataSourcePath(0, path);
        control->SetReportFile(AppFolder + QStringLiteral("/ScoutPhoneList.rpt"));
        control->SetOutputTarget(crptToPrinter);
        if (control->StartReport() != 0)
            return 2;
        engineNs = std::min(engineNs, t.nsecsElapsed());

        const report::Document& doc = *control->LastDocument();
        pages = doc.pageCount();
        t.restart();
        directTexts = drawDirectly(path, doc, directPdf);
        directNs = std::min(directNs, t.nsecsElapsed());

        engineTexts.clear();
        for (const auto& page : doc.pages)
            for (const auto& item : page.items)
                if (item.band == report::Band::Detail)
                    engineTexts << item.text;
    }

    const double engineMs = engineNs / 1e6;
    const double directMs = directNs / 1e6;
    std::printf("scout roster of 5000 scouts, %d pages, to PDF; best of %d runs\n", pages, rounds);
    std::printf("report engine (layout, read-only connection, rows, pages, PDF): %.1f ms\n", engineMs);
    std::printf("raw SQLite + QPdfWriter/QPainter with the same texts at the same places: %.1f ms\n", directMs);
    std::printf("ratio: %.2fx (goal: within 1.5x)\n", engineMs / directMs);
    std::printf("same texts: %s (%lld pieces)\n", engineTexts == directTexts ? "yes" : "NO",
                static_cast<long long>(engineTexts.size()));
    return engineTexts == directTexts ? 0 : 1;
}
