// The program's ten report layouts: each renders without an error on an empty
// database and on one with data, and shows what a pack leader expects.
#include "ReportFixture.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"

#include <QDir>
#include <QPageSize>
#include <QRegularExpression>

class tst_reportLayouts : public QObject {
    Q_OBJECT

private:
    // Each layout with the data sources it reads and the number of its
    // detail rows on the test database.
    static void layouts()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("title");
        QTest::newRow("AwardListing") << "AwardListing.rpt" << 1 << 3 << "Award List";
        QTest::newRow("AwardListDetail") << "AwardListDetail.rpt" << 1 << 3 << "Award List (Detailed)";
        QTest::newRow("ScoutPhoneList") << "ScoutPhoneList.rpt" << 1 << 4 << "Scout Roster";
        QTest::newRow("ScoutPhoneList1") << "ScoutPhoneList1.rpt" << 2 << 4 << "Scout Roster by Den";
        QTest::newRow("AdultPhoneList") << "AdultPhoneList.rpt" << 1 << 3 << "Adult Roster";
        QTest::newRow("AdultPhoneList1") << "AdultPhoneList1.rpt" << 1 << 4 << "Adult Roster by Den";
        QTest::newRow("CombinedRoster") << "CombinedRoster.rpt" << 1 << 10 << "Combined Roster";
        QTest::newRow("AssignedAwards") << "AssignedAwards.rpt" << 1 << 6 << "Awards Given to Scouts";
        QTest::newRow("AssignedAwards1") << "AssignedAwards1.rpt" << 1 << 4 << "Awards Given to Adults";
        QTest::newRow("PurchaseList") << "PurchaseList.rpt" << 1 << 0 << "Purchase List";
    }

    // Gives each sub-report of the layout the database.
    static void subSources(ReportFixture& f, const QString& file)
    {
        if (file.startsWith(QLatin1String("AdultPhoneList1")))
            f.control->SetSubReport(QStringLiteral("Pack Positions"));
        else if (file.startsWith(QLatin1String("AdultPhoneList")))
            f.control->SetSubReport(QStringLiteral("LeaderPositions"));
        else if (file.startsWith(QLatin1String("PurchaseList")))
            f.control->SetSubReport(QStringLiteral("OtherPurchaseList"));
        else
            return;
        f.control->SetDataSourcePath(0, f.db());
    }

    static qint16 runAll(ReportFixture& f, const QString& file, int sources)
    {
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, f.folder.file(QStringLiteral("out.pdf")));
        f.prepare(file, crptToPrinter, sources);
        subSources(f, file);
        return f.control->StartReport();
    }

    // The run of `file` on the database with fillPeopleCases(), its
    // sub-reports given the database too.
    static void runPeopleCases(ReportFixture& f, const QString& file, int sources = 1,
                               const QString& formula = QString())
    {
        f.fillPeopleCases();
        f.control->SetRecordFilter(formula);
        QCOMPARE(runAll(f, file, sources), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
    }

    // What a reader sees, in page order: group headings as "[text]", each
    // detail row once as the non-empty values of `columns` ("> " before a
    // sub-report's row), group and report footers as printed.
    static QStringList outline(const report::Document& doc, const QStringList& columns)
    {
        using report::Band;
        QStringList out;
        int lastRow = -1;
        for (const auto& page : doc.pages)
            for (const auto& it : page.items) {
                if (it.kind != report::PageItem::Text)
                    continue;
                if (it.band == Band::GroupHeader) {
                    out << QLatin1Char('[') + it.text + QLatin1Char(']');
                } else if (it.band == Band::GroupFooter || (it.band == Band::ReportFooter && it.subReport.isEmpty())) {
                    out << it.text;
                } else if (it.band == Band::Detail && it.row >= 0 && it.row != lastRow) {
                    lastRow = it.row;
                    QStringList shown;
                    for (const QString& c : columns)
                        if (const QString v = it.values.value(c).toString(); !v.isEmpty())
                            shown << v;
                    out << (it.subReport.isEmpty() ? QString() : QStringLiteral("> ")) + shown.join(QLatin1Char(' '));
                }
            }
        return out;
    }


    // The texts of a detail row's cells on one page, by row serial.
    static QMap<int, QStringList> cellsByRow(const report::Page& page)
    {
        QMap<int, QStringList> out;
        for (const auto& it : page.items)
            if (it.band == report::Band::Detail && it.row >= 0 && !it.text.isEmpty())
                out[it.row] << it.text;
        return out;
    }

    // A line ends inside a word when the two pieces on either side of the
    // break make a word that the row holds; a line may end after a hyphen and
    // in an e-mail address after "@" and ".".
    static QString midWordBreak(const QString& text, const QVariantMap& values)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QString before = lines[i].section(QLatin1Char(' '), -1);
            const QString after = lines[i + 1].section(QLatin1Char(' '), 0, 0);
            if (before.isEmpty() || after.isEmpty() || before.endsWith(QLatin1Char('-'))
                || (lines[i + 1].contains(QLatin1Char('@')) || lines[i].contains(QLatin1Char('@')))
                       && (before.endsWith(QLatin1Char('@')) || before.endsWith(QLatin1Char('.'))))
                continue;
            for (const QVariant& v : values)
                if (v.toString().contains(before + after))
                    return before + QLatin1Char('|') + after;
        }
        return QString();
    }

private slots:
    void rendersOnAnEmptyDatabase_data() { layouts(); }
    void rendersOnAnEmptyDatabase()
    {
        QFETCH(QString, file);
        QFETCH(int, sources);
        QFETCH(QString, title);
        ReportFixture f(false);
        QCOMPARE(runAll(f, file, sources), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        QCOMPARE(f.doc().title, title);
        QCOMPARE(f.doc().pageLayout.pageSize().id(), QPageSize::Letter);
        QCOMPARE(f.doc().pageCount(), 1);
        QVERIFY(f.doc().detailRows().isEmpty());
        QCOMPARE(f.pageHead(0), QStringList{title});
        QCOMPARE(f.doc().texts(report::Band::PageFooter).last(), QStringLiteral("Page 1 of 1"));
    }

    void rendersWithData_data() { layouts(); }
    void rendersWithData()
    {
        QFETCH(QString, file);
        QFETCH(int, sources);
        QFETCH(int, rows);
        ReportFixture f;
        QCOMPARE(runAll(f, file, sources), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        QCOMPARE(f.doc().detailRows().size(), rows);
        // Every text of a detail row lies within the page's margins.
        const QRectF paper = f.doc().pageLayout.paintRect(QPageLayout::Point);
        for (const auto& p : f.doc().pages)
            for (const auto& it : p.items)
                QVERIFY2(paper.contains(it.rect) || it.kind == report::PageItem::Line, qPrintable(it.text));
    }

    // The same checks of the printed form over every layout, on a pack of 60
    // scouts and 25 adults with the values that are hard to print.
    void printsWholeValuesOnEveryPage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sources");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("continued"); // a heading that repeats on a later page ("" for none)
        const QString wolf = QStringLiteral("Wolf Den 3 - Howlers (continued)");
        QTest::newRow("AwardListing") << "AwardListing.rpt" << 1 << "Award List" << "";
        QTest::newRow("AwardListDetail") << "AwardListDetail.rpt" << 1 << "Award List (Detailed)"
                                         << "Outdoor Adventure Trail Requirements (continued)";
        QTest::newRow("ScoutPhoneList") << "ScoutPhoneList.rpt" << 1 << "Scout Roster" << "";
        QTest::newRow("ScoutPhoneList1") << "ScoutPhoneList1.rpt" << 2 << "Scout Roster by Den" << wolf;
        QTest::newRow("AdultPhoneList") << "AdultPhoneList.rpt" << 1 << "Adult Roster" << "";
        QTest::newRow("AdultPhoneList1") << "AdultPhoneList1.rpt" << 1 << "Adult Roster by Den" << "";
        QTest::newRow("CombinedRoster") << "CombinedRoster.rpt" << 1 << "Combined Roster" << wolf;
        QTest::newRow("AssignedAwards") << "AssignedAwards.rpt" << 1 << "Awards Given to Scouts"
                                        << "Vanderberg-Oyelaran, Christopher J  (Wolf Den 3) (continued)";
        QTest::newRow("AssignedAwards1") << "AssignedAwards1.rpt" << 1 << "Awards Given to Adults"
                                         << "Davis, Liam (continued)";
        QTest::newRow("PurchaseList") << "PurchaseList.rpt" << 1 << "Purchase List"
                                      << "Other Items to Purchase (continued)";
    }
    void printsWholeValuesOnEveryPage()
    {
        QFETCH(QString, file);
        QFETCH(int, sources);
        QFETCH(QString, title);
        QFETCH(QString, continued);
        ReportFixture f(false);
        f.fillPack();
        QCOMPARE(runAll(f, file, sources), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        const report::Document& doc = f.doc();
        const report::Layout layout = report::loadLayout(reportLayoutFile(file));
        const bool grouped = !layout.groups.empty();
        // The columns that the layout prints.
        QStringList shown;
        for (const auto& c : layout.columns)
            shown << c.text.fieldNames();
        for (const auto& sub : layout.subReports)
            for (const auto& c : sub.columns)
                shown << c.text.fieldNames();
        // Values that print on one line, where the row holds them: phones
        // (with their extension), e-mail addresses, dates as mm/dd/yyyy.
        const QStringList oneLine{"Phone", "WorkPhone", "Email"};
        const QStringList dates{"Date_Assigned", "Birth_date"};
        static const QRegularExpression timeOfDay(QStringLiteral("\\d:\\d\\d"));
        QStringList headings;
        QString openHeading;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::Page& page = doc.pages[p];
            const QString where = QStringLiteral("%1, page %2").arg(file).arg(p + 1);
            // Every page's head: the title and the pack.
            QCOMPARE(f.pageHead(p), (QStringList{title, QStringLiteral("Pack 123 \u2013 St. Mark's")}));
            QCOMPARE(page.items.last().text, QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount()));
            bool detail = false;
            bool total = false;
            bool captions = false;
            QString first; // the first heading or row of the page's content
            for (const auto& it : page.items) {
                if (it.kind != report::PageItem::Text)
                    continue;
                QVERIFY2(!timeOfDay.match(it.text).hasMatch(), qPrintable(where + ": " + it.text));
                captions = captions || (it.font == report::FontRole::Caption && it.subReport.isEmpty());
                if (it.band == report::Band::Detail && it.subReport.isEmpty())
                    detail = true;
                if ((it.band == report::Band::GroupFooter || it.band == report::Band::ReportFooter) && it.subReport.isEmpty())
                    total = true;
                if (it.band == report::Band::GroupHeader) {
                    if (first.isEmpty())
                        first = it.text;
                    headings << it.text;
                    if (!it.text.endsWith(QLatin1String(" (continued)")))
                        openHeading = it.text;
                    else
                        QCOMPARE(it.text, openHeading + QStringLiteral(" (continued)"));
                } else {
                    if (it.band == report::Band::Detail && it.subReport.isEmpty() && first.isEmpty())
                        first = QStringLiteral("row");
                    // Table titles and rows that go on from an earlier page.
                    if (it.text.endsWith(QLatin1String(" (continued)")))
                        headings << it.text;
                }
            }
            // A page that goes on with a group starts with its heading; the captions head every page of rows.
            if (p > 0 && grouped && detail)
                QVERIFY2(first != QLatin1String("row"), qPrintable(where));
            if (detail)
                QVERIFY2(captions, qPrintable(where));
            // No page holds only a total.
            if (total)
                QVERIFY2(detail, qPrintable(where));
            const QMap<int, QStringList> cells = cellsByRow(page);
            for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
                QVariantMap values;
                for (const auto& item : page.items)
                    if (item.row == it.key())
                        values = item.values;
                const QString joined = it.value().join(QLatin1Char('\n'));
                for (const QString& column : oneLine) {
                    if (!shown.contains(column))
                        continue;
                    const QString v = values.value(column).toString().trimmed();
                    if (!v.isEmpty())
                        QVERIFY2(joined.contains(v), qPrintable(where + ": " + v + " in " + joined));
                }
                for (const QString& column : dates) {
                    if (!shown.contains(column))
                        continue;
                    const QString v = report::formatValue(values.value(column), QStringLiteral("date"));
                    if (!v.isEmpty())
                        QVERIFY2(joined.contains(v), qPrintable(where + ": " + v + " in " + joined));
                }
                for (const QString& cell : it.value())
                    QVERIFY2(midWordBreak(cell, values).isEmpty(),
                             qPrintable(where + ": " + midWordBreak(cell, values) + " in " + cell));
            }
        }
        if (!continued.isEmpty())
            QVERIFY2(headings.contains(continued), qPrintable(headings.join(QLatin1String(" / "))));
        // The pages as a den leader gets them, for a look (tools/render_reports.sh).
        const QString pdfFolder = qEnvironmentVariable("REPORT_PDF_FOLDER");
        if (!pdfFolder.isEmpty())
            QCOMPARE(report::writePdf(doc, QDir(pdfFolder).filePath(QFileInfo(file).baseName() + ".pdf"), title),
                     QString());
    }

    void layoutsDeclareTheFieldsTheSelectionFormulasName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("scouts") << "AssignedAwards.rpt"
                                << QStringList{"Scouts.Scout_SID", "Scouts.Assigned_Den_SID", "Scouts.Active",
                                               "Assigned_Awards_Scouts.Date_Assigned"};
        QTest::newRow("adults") << "AssignedAwards1.rpt"
                                << QStringList{"Adults.Adult_SID", "Adults.Assigned_Den_SID", "Adults.Active",
                                               "Assigned_Awards_Adults.Date_Assigned"};
    }

    void layoutsDeclareTheFieldsTheSelectionFormulasName()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, fields);
        const report::Layout l = report::loadLayout(reportLayoutFile(file));
        QStringList declared;
        for (const auto& d : l.fields)
            declared << d.name;
        for (const QString& name : fields)
            QVERIFY2(declared.contains(name), qPrintable(name));
    }

    // Names in the order people read them, without regard to letter case:
    // "de la Cruz" between "Davis" and "Doe", in every layout that lists people.
    void namesSortWithoutRegardToLetterCase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sources");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("names");  // Last_Name of the main rows in page order
        QTest::addColumn<QStringList>("groups"); // group headings in page order
        QTest::newRow("scouts") << "ScoutPhoneList.rpt" << 1 << ""
                                << QStringList{"Adams", "Baker", "Davis", "de la Cruz", "Dunn", "Young"}
                                << QStringList{};
        QTest::newRow("scouts by den") << "ScoutPhoneList1.rpt" << 2 << ""
                                       << QStringList{"Adams", "Davis", "de la Cruz", "Baker", "Young", "Dunn"}
                                       << QStringList{"Wolf Den 3 - Howlers", "Bear Den 5 - Grizzlies", "No Den"};
        QTest::newRow("adults") << "AdultPhoneList.rpt" << 1 << ""
                                << QStringList{"Davis", "de la Cruz", "Doe", "Evans", "Green", "Ortiz"}
                                << QStringList{};
        QTest::newRow("adults by den") << "AdultPhoneList1.rpt" << 1 << ""
                                       << QStringList{"Doe", "Evans", "Evans", "de la Cruz", "Davis", "Green"}
                                       << QStringList{"Wolf Den 3 - Howlers", "Bear Den 5 - Grizzlies",
                                                      "Without a Den Position"};
        QTest::newRow("combined") << "CombinedRoster.rpt" << 1 << ""
                                  << QStringList{"Evans", "Ortiz", "Doe", "Doe", "Evans", "Adams", "Davis",
                                                 "de la Cruz", "Evans", "de la Cruz", "Baker", "Young", "Davis",
                                                 "Green", "Dunn"}
                                  << QStringList{"Pack", "Wolf Den 3 - Howlers", "Bear Den 5 - Grizzlies", "No Den"};
        QTest::newRow("awards given to scouts")
            << "AssignedAwards.rpt" << 1 << "{Scouts.Active} = \"Y\""
            << QStringList{"Adams", "Adams", "Baker", "Davis", "de la Cruz", "Dunn", "Young"}
            << QStringList{"Adams, Ann B  (Wolf Den 3)", "Baker, Carl  (Bear Den 5)", "Davis, Noah  (Wolf Den 3)",
                           "de la Cruz, Mateo  (Wolf Den 3)", "Dunn, Eli", "Young, Zed  (Bear Den 5)"};
        QTest::newRow("awards given to adults")
            << "AssignedAwards1.rpt" << 1 << "{Adults.Active} = \"Y\""
            << QStringList{"Davis", "de la Cruz", "Doe", "Evans", "Green"}
            << QStringList{"Davis, Ann", "de la Cruz, Maria", "Doe, Pat J", "Evans, Sam", "Green, Lee"};
    }

    void namesSortWithoutRegardToLetterCase()
    {
        QFETCH(QString, file);
        QFETCH(int, sources);
        QFETCH(QString, formula);
        QFETCH(QStringList, names);
        QFETCH(QStringList, groups);
        ReportFixture f;
        runPeopleCases(f, file, sources, formula);
        QCOMPARE(f.rowValues(QStringLiteral("Last_Name")), names);
        QCOMPARE(f.doc().texts(report::Band::GroupHeader), groups);
    }

    // The rosters and the awards given in the reader's order of names: letter
    // case aside, a letter with an accent beside the same letter without it;
    // names alike but for case in the order of the first name.
    void namesInTheReadersOrder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("grouped"); // a group for each person, headed by the name
        QTest::newRow("scout roster") << "ScoutPhoneList.rpt" << false;
        QTest::newRow("adult roster") << "AdultPhoneList.rpt" << false;
        QTest::newRow("awards given to scouts") << "AssignedAwards.rpt" << true;
        QTest::newRow("awards given to adults") << "AssignedAwards1.rpt" << true;
    }
    void namesInTheReadersOrder()
    {
        QFETCH(QString, file);
        QFETCH(bool, grouped);
        const QStringList ordered{"Álvarez", "Avery", "Ávila", "Brooks", "de la Cruz",
                                  "Échevarría", "Espinoza", "Nash", "Ñúñez", "Zimmerman"};
        ReportFixture f(false);
        {
            dao::Transaction fill(MainDB);
            ReportFixture::addAward(1, QStringLiteral("Bobcat"), QStringLiteral("Rank Advancement"));
            int sid = 0;
            for (qsizetype k = ordered.size() - 1; k >= 0; --k)
                for (const auto& [first, last] : {std::pair{QStringLiteral("Bea"), ordered[k].toUpper()},
                                                  std::pair{QStringLiteral("Ann"), ordered[k]}}) {
                    ++sid;
                    ReportFixture::addScout(sid, first, QString(), last, QVariant());
                    ReportFixture::addAdult(sid, first, QString(), last);
                    ReportFixture::giveScout(sid, 1, QStringLiteral("2024-03-05"));
                    ReportFixture::giveAdult(sid, 1, QStringLiteral("2024-03-05"));
                }
            fill.Commit();
        }
        QStringList names, headings;
        for (const QString& last : ordered) {
            names << last << last.toUpper();
            headings << last + QStringLiteral(", Ann") << last.toUpper() + QStringLiteral(", Bea");
        }
        QCOMPARE(runAll(f, file, 1), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        QCOMPARE(f.rowValues(QStringLiteral("Last_Name")), names);
        QCOMPARE(f.doc().texts(report::Band::GroupHeader), grouped ? headings : QStringList());
    }

    // The pack positions in a group "Pack" before the dens (in their sort
    // rank), the adults without any position with the people without a den.
    void combinedRosterHoldsTheWholePack()
    {
        ReportFixture f;
        runPeopleCases(f, QStringLiteral("CombinedRoster.rpt"));
        QCOMPARE(outline(f.doc(), {"Role", "Last_Name"}),
                 (QStringList{"[Pack]", "Cub Master Evans", "Committee Chair Ortiz", "Treasure Doe", "People listed: 3",
                              "[Wolf Den 3 - Howlers]", "Den Leader Doe", "Asst. Den Leader Evans", "Scout Adams",
                              "Scout Davis", "Scout de la Cruz", "People listed: 5",
                              "[Bear Den 5 - Grizzlies]", "Den Leader Evans", "Asst. Den Leader de la Cruz",
                              "Scout Baker", "Scout Young", "People listed: 4",
                              "[No Den]", "Adult Davis", "Adult Green", "Scout Dunn", "People listed: 3"}));
        // Inactive people stay out, wherever they hold a position.
        QVERIFY(!f.rowValues(QStringLiteral("Last_Name")).contains(QStringLiteral("Fox")));
        QVERIFY(!f.rowValues(QStringLiteral("Last_Name")).contains(QStringLiteral("Clark")));
    }

    // A leader with a pack position and no den position stands under Pack
    // Positions alone; an adult without any position under "Without a Den
    // Position"; an adult with both under Pack Positions and the den.
    void adultRosterByDenListsEachPersonOnce()
    {
        ReportFixture f;
        runPeopleCases(f, QStringLiteral("AdultPhoneList1.rpt"));
        QCOMPARE(outline(f.doc(), {"Position_Title", "Den_Title", "Last_Name"}),
                 (QStringList{"> Cub Master Evans", "> Committee Chair Ortiz", "> Treasure Doe",
                              "[Wolf Den 3 - Howlers]", "Den Leader Doe", "Asst. Den Leader Evans",
                              "[Bear Den 5 - Grizzlies]", "Den Leader Evans", "Asst. Den Leader de la Cruz",
                              "[Without a Den Position]", "Davis", "Green"}));
    }

    // The award type is the heading of its awards, printed once and not in
    // their rows; awards without a type, empty or Null, come last together.
    void awardListIsACatalogueByType()
    {
        ReportFixture f;
        runPeopleCases(f, QStringLiteral("AwardListing.rpt"));
        QCOMPARE(outline(f.doc(), {"Insignia_Name"}),
                 (QStringList{"[Belt Loop]", "archery", "Chess", "Awards of this type: 2",
                              "[Patch]", "Summer Camp", "Awards of this type: 1",
                              "[Rank Advancement]", "Bobcat", "Awards of this type: 1",
                              "[No Award Type]", "Arrow of Light", "Whittling Chip", "Awards of this type: 2",
                              "Awards in the catalogue: 6"}));
        QCOMPARE(f.doc().texts(report::Band::Detail),
                 (QStringList{"archery", "Chess", "Summer Camp", "Bobcat", "Arrow of Light", "Whittling Chip"}));
        // The column captions (the page head also holds the title).
        QStringList captions;
        for (const auto& it : f.doc().pages.front().items)
            if (it.band == report::Band::PageHeader && it.font == report::FontRole::Caption)
                captions << it.text;
        QCOMPARE(captions, QStringList{"Award Name"});
    }

    // "Awards given" adds up the quantities given (3 for one row of
    // quantity 3); the purchase list's total adds up the quantities to buy.
    void totalsCountWhatTheyName()
    {
        {
            ReportFixture f;
            runPeopleCases(f, QStringLiteral("AssignedAwards.rpt"), 1, QStringLiteral("{Scouts.Active} = \"Y\""));
            QCOMPARE(f.doc().texts(report::Band::GroupFooter),
                     (QStringList{"Awards given: 2", "Awards given: 1", "Awards given: 1", "Awards given: 3",
                                  "Awards given: 1", "Awards given: 2"}));
            QCOMPARE(f.doc().texts(report::Band::ReportFooter), QStringList{"Awards listed: 7"});
        }
        {
            ReportFixture f;
            runPeopleCases(f, QStringLiteral("AssignedAwards1.rpt"), 1, QStringLiteral("{Adults.Active} = \"Y\""));
            QCOMPARE(f.doc().texts(report::Band::GroupFooter),
                     (QStringList(5, QStringLiteral("Awards given: 1"))));
        }
        {
            ReportFixture f;
            runPeopleCases(f, QStringLiteral("PurchaseList.rpt"));
            QCOMPARE(f.rowValues(QStringLiteral("Award_Name")), (QStringList{"Bobcat", "Chess"}));
            QCOMPARE(f.doc().texts(report::Band::ReportFooter).first(), QStringLiteral("Awards to buy: 5"));
        }
        {
            ReportFixture f(false);
            QCOMPARE(runAll(f, QStringLiteral("PurchaseList.rpt"), 1), qint16(0));
            QCOMPARE(f.doc().texts(report::Band::ReportFooter).first(), QStringLiteral("Awards to buy: 0"));
        }
    }

    void subReportsByName()
    {
        QCOMPARE(report::loadLayout(reportLayoutFile("AdultPhoneList.rpt")).subReports.front().name,
                 QStringLiteral("LeaderPositions"));
        QCOMPARE(report::loadLayout(reportLayoutFile("AdultPhoneList1.rpt")).subReports.front().name,
                 QStringLiteral("Pack Positions"));
        QCOMPARE(report::loadLayout(reportLayoutFile("PurchaseList.rpt")).subReports.front().name,
                 QStringLiteral("OtherPurchaseList"));
        QCOMPARE(report::loadLayout(reportLayoutFile("ScoutPhoneList1.rpt")).dataSources, (std::vector<int>{0, 1}));
    }
};

QTEST_MAIN(tst_reportLayouts)
#include "tst_reportLayouts.moc"
