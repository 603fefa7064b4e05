// What a report shows: the detail rows that a selection formula lets through,
// the order and groups of the rosters, the rows a sub-report links to its
// main row, and how rows fall on pages.
#include "ReportFixture.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBoundaryFinder>

using report::Band;

// Runs layouts through ReportFixture and checks the pages of the resulting document, and checks
// TextMeasure, formatValue and Template on their own.
class tst_reportEngine : public QObject {
    Q_OBJECT

private:
    // "person:award:date" of each detail row of the last run.
    static QStringList awardRows(const ReportFixture& f, const QString& person)
    {
        // One entry per detail row in document order; left(10) keeps the yyyy-mm-dd date and drops
        // any time of day, and a column a row lacks gives an empty part.
        QStringList out;
        for (const auto& r : f.doc().detailRows())
            out << QStringLiteral("%1:%2:%3")
                       .arg(r.values.value(person).toString(), r.values.value(QStringLiteral("Insignia_SID")).toString(),
                            r.values.value(QStringLiteral("Date_Assigned")).toString().left(10));
        return out;
    }

private slots:
    // Runs before each test function; checking that the layout exists makes a missing file fail
    // here rather than as a report error.
    void init()
    {
        // Rows of scout 1 on 3/5/2024, one of them with a time of day.
        QVERIFY(QFile::exists(reportLayoutFile(QStringLiteral("AssignedAwards.rpt"))));
    }

    void selectionFormulaSelectsTheRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("rows");
        // The filtered rows add the active condition, joined with "and", so only active people
        // take part.
        const QString activeScouts = QStringLiteral(" and {Scouts.Active} = \"Y\"");
        const QString activeAdults = QStringLiteral(" and {Adults.Active} = \"Y\"");
        const QString scoutDate = QStringLiteral("{Assigned_Awards_Scouts.Date_Assigned} ");
        const QString s = QStringLiteral("AssignedAwards.rpt");
        const QString a = QStringLiteral("AssignedAwards1.rpt");
        // Scouts are listed by name (Adams 1, Baker 2, Dunn 4, Young 12), their awards by date.
        QTest::newRow("active scouts only") << s << QStringLiteral("{Scouts.Active} = \"Y\"")
                                            << QStringList{"1:1:2024-03-05", "1:2:2024-03-05", "2:2:2024-03-04",
                                                           "4:1:2024-02-28", "12:3:2024-03-06"};
        // Scout 3 appears only here: it is inactive, so every formula with the active condition
        // leaves it out.
        QTest::newRow("no formula: every row") << s << QString()
                                               << QStringList{"1:1:2024-03-05", "1:2:2024-03-05", "2:2:2024-03-04",
                                                              "3:1:2024-03-05", "4:1:2024-02-28", "12:3:2024-03-06"};
        QTest::newRow("person") << s << QStringLiteral("{Scouts.Scout_SID} = 12") + activeScouts
                                << QStringList{"12:3:2024-03-06"};
        QTest::newRow("scout den") << s << QStringLiteral("{Scouts.Assigned_Den_SID} = 1") + activeScouts
                                   << QStringList{"1:1:2024-03-05", "1:2:2024-03-05"};
        QTest::newRow("person and den that do not meet")
            << s << QStringLiteral("{Scouts.Scout_SID} = 12 and {Scouts.Assigned_Den_SID} = 1") + activeScouts
            << QStringList{};
        // Equality with a date compares the day only, so a stored row with a time of day on that
        // day still matches.
        QTest::newRow("single date, a stored time of day too")
            << s << scoutDate + QStringLiteral("= Date (2024, 03, 05)") + activeScouts
            << QStringList{"1:1:2024-03-05", "1:2:2024-03-05"};
        QTest::newRow("equal or greater") << s << scoutDate + QStringLiteral(">= Date (2024, 03, 05)") + activeScouts
                                          << QStringList{"1:1:2024-03-05", "1:2:2024-03-05", "12:3:2024-03-06"};
        QTest::newRow("equal or less") << s << scoutDate + QStringLiteral("<= Date (2024, 03, 05)") + activeScouts
                                       << QStringList{"1:1:2024-03-05", "1:2:2024-03-05", "2:2:2024-03-04",
                                                      "4:1:2024-02-28"};
        // "in A to B" includes both ends.
        QTest::newRow("between, both ends included")
            << s << scoutDate + QStringLiteral("in Date (2024, 03, 04) to Date (2024, 03, 05)") + activeScouts
            << QStringList{"1:1:2024-03-05", "1:2:2024-03-05", "2:2:2024-03-04"};
        // 31 December 9999 is accepted as a bound, the last day within the year range 100 to 9999.
        QTest::newRow("equal or less than the last day of the calendar")
            << s << scoutDate + QStringLiteral("<= Date (9999, 12, 31)") + activeScouts
            << QStringList{"1:1:2024-03-05", "1:2:2024-03-05", "2:2:2024-03-04", "4:1:2024-02-28",
                           "12:3:2024-03-06"};
        QTest::newRow("between a day and the last day of the calendar")
            << s << scoutDate + QStringLiteral("in Date (2024, 03, 05) to Date (9999, 12, 31)") + activeScouts
            << QStringList{"1:1:2024-03-05", "1:2:2024-03-05", "12:3:2024-03-06"};
        // A range with its ends reversed matches nothing; it is neither swapped nor refused.
        QTest::newRow("between reversed: nothing")
            << s << scoutDate + QStringLiteral("in Date (2024, 03, 06) to Date (2024, 03, 04)") + activeScouts
            << QStringList{};
        QTest::newRow("adult person") << a << QStringLiteral("{Adults.Adult_SID} = 2") + activeAdults
                                      << QStringList{"2:3:2024-03-10"};
        QTest::newRow("active adults only") << a << QStringLiteral("{Adults.Active} = \"Y\"")
                                            << QStringList{"1:3:2024-03-05", "2:3:2024-03-10", "4:2:2024-03-05"};
        // An adult's dens: its den positions and the den its old den field
        // names (adult 4's names den 2).
        QTest::newRow("adults of den 1: their den positions")
            << a << QStringLiteral("{Adults.Assigned_Den_SID} = 1") + activeAdults
            << QStringList{"1:3:2024-03-05", "2:3:2024-03-10"};
        // Adult 2 holds positions in both dens, so it is listed under den 1 and under den 2.
        QTest::newRow("adults of den 2: a den position and the old den field")
            << a << QStringLiteral("{Adults.Assigned_Den_SID} = 2") + activeAdults
            << QStringList{"2:3:2024-03-10", "4:2:2024-03-05"};
        QTest::newRow("adults, den and date")
            << a
            << QStringLiteral("{Adults.Assigned_Den_SID} = 1 and {Assigned_Awards_Adults.Date_Assigned} = Date (2024, 03, 05)")
                   + activeAdults
            << QStringList{"1:3:2024-03-05"};
    }

    void selectionFormulaSelectsTheRows()
    {
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QStringList, rows);
        ReportFixture f;
        QCOMPARE(f.run(file, formula), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        // The person column follows the layout: scouts for AssignedAwards.rpt, adults for the
        // other file.
        const QString person = file == QLatin1String("AssignedAwards.rpt") ? QStringLiteral("Scout_SID")
                                                                           : QStringLiteral("Adult_SID");
        QCOMPARE(awardRows(f, person), rows);
    }

    // Group footers and the report footer count differently here: the last person has one row of
    // quantity 2 and its group shows 2, the first person's two rows of quantity 1 also give 2,
    // while the report footer counts the 5 rows.
    void assignedAwardsAreGroupedByPersonUnderTheHeading()
    {
        ReportFixture f;
        // The heading is given with a leading blank, and the report header shows it trimmed.
        f.control->SetReportHeading(QStringLiteral(" for Date: 3/5/2024"));
        QCOMPARE(f.run(QStringLiteral("AssignedAwards.rpt"), QStringLiteral("{Scouts.Active} = \"Y\"")), qint16(0));
        QCOMPARE(f.pageHead(0), QStringList{"Awards Given to Scouts"});
        QCOMPARE(f.doc().texts(Band::ReportHeader), QStringList{"for Date: 3/5/2024"});
        // The part in parentheses is left out for the scout who has no den.
        QCOMPARE(f.doc().texts(Band::GroupHeader),
                 (QStringList{"Adams, Ann B  (Wolf Den 3)", "Baker, Carl  (Bear Den 5)", "Dunn, Eli",
                              "Young, Zed  (Bear Den 5)"}));
        QCOMPARE(f.doc().texts(Band::GroupFooter),
                 (QStringList{"Awards given: 2", "Awards given: 1", "Awards given: 1", "Awards given: 2"}));
        QCOMPARE(f.doc().texts(Band::ReportFooter), QStringList{"Awards listed: 5"});
        // A quantity left empty counts one.
        QCOMPARE(f.rowValues(QStringLiteral("Qty")), (QStringList{"1", "1", "1", "1", "2"}));
    }

    // sources is how many data sources run sets; ScoutPhoneList1.rpt reads two.
    void rostersListActivePeopleInOrder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sources");
        QTest::addColumn<QString>("subReport");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("scouts alphabetical") << QStringLiteral("ScoutPhoneList.rpt") << 1 << QString()
                                             << QStringList{"Adams", "Baker", "Dunn", "Young"} << QStringList{};
        // Groups follow the den order, not the alphabet, with the scouts without a den last.
        QTest::newRow("scouts by den") << QStringLiteral("ScoutPhoneList1.rpt") << 2 << QString()
                                       << QStringList{"Adams", "Baker", "Young", "Dunn"}
                                       << QStringList{"Wolf Den 3 - Howlers", "Bear Den 5 - Grizzlies", "No Den"};
        QTest::newRow("adults alphabetical") << QStringLiteral("AdultPhoneList.rpt") << 1
                                             << QStringLiteral("LeaderPositions")
                                             << QStringList{"Doe", "Evans", "Green"} << QStringList{};
        // Positions within a den in their sort rank.
        QTest::newRow("adults by den") << QStringLiteral("AdultPhoneList1.rpt") << 1 << QStringLiteral("Pack Positions")
                                       << QStringList{"Doe", "Evans", "Evans", "Green"}
                                       << QStringList{"Wolf Den 3 - Howlers", "Bear Den 5 - Grizzlies",
                                                      "Without a Den Position"};
        // The pack positions first; in a den its leaders, then its scouts; an
        // adult without any position with the people without a den.
        QTest::newRow("combined") << QStringLiteral("CombinedRoster.rpt") << 1 << QString()
                                  << QStringList{"Evans", "Doe", "Doe", "Evans", "Adams", "Evans", "Baker", "Young",
                                                 "Green", "Dunn"}
                                  << QStringList{"Pack", "Wolf Den 3 - Howlers", "Bear Den 5 - Grizzlies", "No Den"};
    }

    // For a layout with a sub-report, the sub-report's database is set before run, since only
    // after SetSubReport does SetDataSourcePath reach the sub-report.
    void rostersListActivePeopleInOrder()
    {
        QFETCH(QString, file);
        QFETCH(int, sources);
        QFETCH(QString, subReport);
        QFETCH(QStringList, names);
        QFETCH(QStringList, groups);
        ReportFixture f;
        if (!subReport.isEmpty()) {
            f.control->SetReportFile(f.layout(file));
            f.control->SetSubReport(subReport);
            f.control->SetDataSourcePath(0, f.db());
        }
        QCOMPARE(f.run(file, QString(), sources), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        // rowValues lists the column in detail-row order, so this checks the sort order, including
        // a person listed once per position.
        QCOMPARE(f.rowValues(QStringLiteral("Last_Name")), names);
        QCOMPARE(f.doc().texts(Band::GroupHeader), groups);
    }

    // Items of one row share it.row; the walk skips repeats of the row just seen so each row is
    // listed once, and tells sub-report rows from main rows by a non-empty subReport.
    void subReportShowsItsLinkedRowsUnderEachMainRow()
    {
        ReportFixture f;
        f.control->SetReportFile(f.layout(QStringLiteral("AdultPhoneList.rpt")));
        f.control->SetSubReport(QStringLiteral("LeaderPositions"));
        f.control->SetDataSourcePath(0, f.db());
        QCOMPARE(f.run(QStringLiteral("AdultPhoneList.rpt")), qint16(0));
        // In page order: each adult, then that adult's positions (pack first, then dens by rank).
        QStringList seen;
        int lastRow = -1;
        for (const auto& page : f.doc().pages)
            for (const auto& it : page.items) {
                if (it.band != Band::Detail || it.row == lastRow)
                    continue;
                lastRow = it.row;
                if (it.subReport.isEmpty())
                    seen << it.values.value(QStringLiteral("Last_Name")).toString();
                else
                    seen << QStringLiteral("  %1 %2 (%3)")
                                .arg(it.values.value(QStringLiteral("Position_Title")).toString(),
                                     it.values.value(QStringLiteral("Place")).toString(),
                                     it.values.value(QStringLiteral("Leader_SID")).toString());
            }
        // Each adult's positions come right after that adult, with the adult's own id in
        // parentheses, and an adult without positions has nothing under it.
        QCOMPARE(seen, (QStringList{"Doe", "  Treasure Pack (1)", "  Den Leader Wolf Den 3 (1)", "Evans",
                                    "  Cub Master Pack (2)", "  Den Leader Bear Den 5 (2)",
                                    "  Asst. Den Leader Wolf Den 3 (2)", "Green"}));
    }

    // The main rows and the sub-report's rows come from two tables; the sub-report's rows and its
    // footer text come after all the main rows.
    void subReportInTheFooterPrintsAfterTheMainRows()
    {
        ReportFixture f;
        // Rows inserted before the run are part of what the run reads.
        f.exec(QStringLiteral("Insert Into Purchase_List (Award_Name, Insignia_Type, Quantity) Values ('Chess', "
                              "'Belt Loop', 3)"));
        f.exec(QStringLiteral("Insert Into Other_Purchase_List (Item_Name, Quantity) Values ('Neckerchief slides', 10)"));
        f.exec(QStringLiteral("Insert Into Other_Purchase_List (Item_Name, Quantity) Values ('Batteries', 4)"));
        f.control->SetReportFile(f.layout(QStringLiteral("PurchaseList.rpt")));
        f.control->SetSubReport(QStringLiteral("OtherPurchaseList"));
        f.control->SetDataSourcePath(0, f.db());
        QCOMPARE(f.run(QStringLiteral("PurchaseList.rpt")), qint16(0));
        QCOMPARE(f.rowValues(QStringLiteral("Award_Name")), QStringList{"Chess"});
        QCOMPARE(f.rowValues(QStringLiteral("Item_Name"), QStringLiteral("OtherPurchaseList")),
                 (QStringList{"Neckerchief slides", "Batteries"}));
        QCOMPARE(f.doc().texts(Band::ReportFooter, QStringLiteral("OtherPurchaseList")),
                 QStringList{"Other Items to Purchase"});
    }

    // Of the 300 added scouts, those with ids divisible by 7 get a Null last argument and the rest
    // 1 for even ids and 2 for odd ones, so each group gets many rows.
    void longRosterBreaksIntoPagesWithCaptionsAndGroupHeadersKeptWithTheirRows()
    {
        ReportFixture f;
        dao::Transaction fill(MainDB);
        for (int i = 100; i < 400; ++i)
            f.addScout(i, QStringLiteral("F%1").arg(i), QString(), QStringLiteral("L%1").arg(i),
                       i % 7 == 0 ? QVariant() : QVariant(i % 2 + 1));
        fill.Commit();
        QCOMPARE(f.run(QStringLiteral("ScoutPhoneList1.rpt"), QString(), 2), qint16(0));
        const auto& doc = f.doc();
        QVERIFY(doc.pageCount() > 3);
        // 304 rows: the 300 added plus the fixture's four active scouts.
        QCOMPARE(doc.detailRows().size(), 304);
        for (int p = 0; p < doc.pageCount(); ++p) {
            const auto& items = doc.pages[p].items;
            // The column captions head every page.
            QStringList captions;
            for (const auto& it : items)
                if (it.band == Band::PageHeader && it.kind == report::PageItem::Text
                    && it.font == report::FontRole::Caption)
                    captions << it.text;
            QCOMPARE(captions, (QStringList{"Name", "Phone", "Address", "Parents", "Birth Date"}));
            // The last item of each page is its "Page p of n" line, numbered from 1.
            QCOMPARE(items.last().text, QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount()));
            // No group header is the last thing on a page: its first row follows it.
            int lastContent = -1;
            for (int i = 0; i < items.size(); ++i)
                if (items[i].band != Band::PageFooter)
                    lastContent = i;
            QVERIFY(items[lastContent].band != Band::GroupHeader);
            // Nothing runs into the page footer.
            const double footerTop = items[items.size() - 3].rect.top();
            for (const auto& it : items)
                if (it.band != Band::PageFooter)
                    QVERIFY2(it.rect.bottom() <= footerTop, qPrintable(it.text));
        }
    }

    void longTextWrapsWithinItsColumn()
    {
        ReportFixture f;
        // AwardListDetail.rpt lists the catalogue's three awards; the third has the long
        // description.
        QCOMPARE(f.run(QStringLiteral("AwardListDetail.rpt")), qint16(0));
        const auto rows = f.doc().detailRows();
        QCOMPARE(rows.size(), 3);
        const report::PageItem* description = nullptr;
        for (const auto& it : f.doc().pages[0].items)
            if (it.band == Band::Detail && it.text.startsWith(QLatin1String("Given to every scout")))
                description = &it;
        QVERIFY(description);
        QVERIFY(description->text.count(QLatin1Char('\n')) >= 1);
        // Wrapping only turns blanks into line breaks, so joining the lines with blanks again
        // gives the stored text.
        QCOMPARE(QString(description->text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 f.doc().detailRows()[2].values.value(QStringLiteral("Description")).toString());
        report::TextMeasure m(QStringLiteral("DejaVu Sans"), 9);
        for (const QString& line : description->text.split(QLatin1Char('\n')))
            QVERIFY(m.width(line, report::FontRole::Body) <= description->rect.width());
        // The row is as tall as its wrapped text.
        QVERIFY(description->rect.height() > m.lineHeight(report::FontRole::Body) * 1.5);
    }

    // The test runs every line count from fewest to most, with a fresh fixture each time.
    void rowTallerThanAPageGoesOnOverPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("fewest"); // lines of the description, from fewest to most
        QTest::addColumn<int>("most");
        // The tall award sorts between Chess and Summer Camp in the first row and last in the
        // second; order is the expected sequence of award names.
        QTest::newRow("between other rows")
            << "Eagle Trail Requirements" << QStringList{"Bobcat", "Chess", "Eagle Trail Requirements", "Summer Camp"}
            << 150 << 150;
        // Over a page's worth of lengths, so that the last line falls on every place of a page.
        QTest::newRow("the last row, the total after it")
            << "Webelos Trail Requirements" << QStringList{"Bobcat", "Chess", "Summer Camp", "Webelos Trail Requirements"}
            << 150 << 215;
    }
    void rowTallerThanAPageGoesOnOverPages()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, order);
        QFETCH(int, fewest);
        QFETCH(int, most);
        // A fresh ReportFixture for each n keeps the rows of one run out of the next.
        for (int n = fewest; n <= most; ++n) {
            // A description of n lines, as a pack pastes a requirements list.
            ReportFixture f;
            QStringList requirements;
            for (int i = 1; i <= n; ++i)
                requirements << QStringLiteral("Requirement %1: tie a square knot.").arg(i);
            // Award 9 gets its n requirement lines, joined by newlines, as its description.
            f.addAward(9, name, QStringLiteral("Rank Advancement"), requirements.join(QLatin1Char('\n')));
            QCOMPARE(f.run(QStringLiteral("AwardListDetail.rpt")), qint16(0));
            const auto& doc = f.doc();
            QCOMPARE(f.rowValues(QStringLiteral("Insignia_Name")), order);
            QStringList printed;
            QList<int> pagesOfRow;
            int pageOfTotal = -1;
            for (int p = 0; p < doc.pageCount(); ++p) {
                const QString where = QStringLiteral("%1 lines, page %2").arg(n).arg(p + 1);
                const auto& items = doc.pages[p].items;
                // As in the long-roster test, the third item from the end marks the top of the
                // page footer.
                const double footerTop = items[items.size() - 3].rect.top();
                QStringList captions;
                QStringList continued;
                bool ofRow = false;
                for (const auto& it : items) {
                    // Nothing runs into the page footer.
                    if (it.band != Band::PageFooter)
                        QVERIFY2(it.rect.bottom() <= footerTop, qPrintable(where + ": " + it.text));
                    if (it.band == Band::PageHeader && it.font == report::FontRole::Caption)
                        captions << it.text;
                    if (it.band == Band::ReportFooter)
                        pageOfTotal = p;
                    // Only the tall row's detail items go on; other bands were handled above.
                    if (it.band != Band::Detail || it.values.value(QStringLiteral("Insignia_Name")) != name)
                        continue;
                    ofRow = true;
                    if (it.text.endsWith(QLatin1String(" (continued)")))
                        continued << it.text;
                    for (const QString& line : it.text.split(QLatin1Char('\n')))
                        if (line.startsWith(QLatin1String("Requirement ")))
                            printed << line;
                }
                // Pages without a piece of the tall row are not checked further.
                if (!ofRow)
                    continue;
                // Every page the row goes on to: the head, the captions, the row named as continued.
                if (!pagesOfRow.isEmpty()) {
                    QCOMPARE(f.pageHead(p), QStringList{"Award List (Detailed)"});
                    QCOMPARE(captions, (QStringList{"Award Name", "Award Type", "Description"}));
                    QCOMPARE(continued, QStringList{name + " (continued)"});
                }
                // The first page of the row is recorded without the checks above, since only later
                // pages are continuations.
                pagesOfRow << p;
            }
            // Every line, once, in order, over consecutive pages.
            QCOMPARE(printed, requirements);
            // At least three pages: a row of 150 lines runs over more than two.
            QVERIFY(pagesOfRow.size() >= 3);
            // The pages are consecutive when the last minus the first plus one equals their
            // number, e.g. pages 2, 3, 4 give 4 - 2 + 1 = 3.
            QCOMPARE(pagesOfRow.last() - pagesOfRow.first() + 1, pagesOfRow.size());
            // The total shares a page with the last row's last line.
            QCOMPARE(doc.texts(Band::ReportFooter), QStringList{"Awards in the catalogue: 4"});
            // The report footer is on the last page.
            QCOMPARE(pageOfTotal, doc.pageCount() - 1);
            // When the tall row is the last one, the total must share the page where its last line
            // falls.
            if (order.last() == name)
                QVERIFY2(pagesOfRow.last() == pageOfTotal, qPrintable(QStringLiteral("%1 lines").arg(n)));
        }
    }

    void textWrapsAtWordBoundaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "Den Leader" << 100.0 << QStringList{"Den Leader"};
        QTest::newRow("at blanks") << "Assistant Den Leader" << 60.0 << QStringList{"Assistant", "Den Leader"};
        QTest::newRow("after a hyphen of a double name")
            << "Vanderberg-Oyelaran, Christopher" << 90.0 << QStringList{"Vanderberg-", "Oyelaran,", "Christopher"};
        QTest::newRow("e-mail after @ and .")
            << "chrisv.vanderberg-oyelaran@sbcglobal.net" << 140.0
            << QStringList{"chrisv.vanderberg-oyelaran@", "sbcglobal.net"};
        QTest::newRow("e-mail after a dot") << "chrisv.vanderberg@example.org" << 80.0
                                            << QStringList{"chrisv.", "vanderberg@", "example.org"};
        // A dot outside an e-mail address is no break point, so the word is cut by width instead.
        QTest::newRow("a dot outside an e-mail address stays") << "St.Mark's" << 30.0 << QStringList{"St.Mar", "k's"};
        QTest::newRow("a number keeps its hyphen") << "North Ridgeville, OH 44039-1234" << 110.0
                                                   << QStringList{"North Ridgeville, OH", "44039-1234"};
        // A word wider than the line is cut where the width runs out, and what is left shares the
        // next line with the following word.
        QTest::newRow("inside a word only when it alone is too wide")
            << "Schwarzenberger Lee" << 40.0 << QStringList{"Schwarz", "enberge", "r Lee"};
        QTest::newRow("line breaks stay") << "12 Oak Street\nSpringfield" << 200.0
                                          << QStringList{"12 Oak Street", "Springfield"};
        const QChar nb(0x00A0);
        // When words joined by no-break spaces are together wider than the line, the no-break
        // spaces become break points rather than a word being cut, and the lines keep the no-break
        // characters.
        QTest::newRow("no-break spaces give way rather than a word be cut")
            << QStringList{"Tie", "a", "square", "knot", "and", "a", "bowline"}.join(nb) << 60.0
            << QStringList{QStringList{"Tie", "a", "square"}.join(nb), QStringList{"knot", "and", "a"}.join(nb),
                           "bowline"};
        QTest::newRow("a no-break space holds where its words fit a line")
            << QStringLiteral("Pack meeting at 7") + nb + "pm" << 75.0
            << QStringList{"Pack meeting at", QStringLiteral("7") + nb + "pm"};
        QTest::newRow("a link after a slash") << "www.example.org/awards/wolf" << 90.0
                                              << QStringList{"www.example.org/", "awards/wolf"};
        // A hyphen after a digit is no break point, so the line breaks at the blank.
        QTest::newRow("a hyphen after a digit holds") << "Room 12-A" << 30.0 << QStringList{"Room", "12-A"};
    }

    void textWrapsAtWordBoundaries()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        report::TextMeasure m(QStringLiteral("DejaVu Sans"), 9);
        QCOMPARE(m.wrap(text, width, report::FontRole::Body), lines);
    }

    // Words in a joined script and emoji written with several code points:
    // every line as long as it can be (the next line's first word would not
    // fit on it) and none wider than the line.
    void textFillsEveryLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        const QStringList arabic{"\u0645\u062D\u0645\u062F",
                                 "\u0627\u0644\u0643\u0634\u0627\u0641\u0629",
                                 "\u0639\u0628\u062F\u0627\u0644\u0644\u0647",
                                 "\u0627\u0644\u0645\u062E\u064A\u0645",
                                 "\u0648",
                                 "\u0627\u0644\u062A\u0639\u0644\u064A\u0645\u0627\u062A"};
        const QStringList emoji{"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466",
                                "\u2764\uFE0F",
                                "\U0001F600",
                                "\U0001F469\u200D\U0001F692",
                                "camp",
                                "\U0001F44D\U0001F3FD"};
        // Builds a text of count words by index (i*7 + i/size) % size: with six words, i = 0 to 5
        // give 0,1,2,3,4,5 and i = 6 to 11 give 1,2,3,4,5,0, so each run of six uses every word
        // once, shifted by one from run to run.
        auto words = [](const QStringList& from, int count) {
            QStringList out;
            for (int i = 0; i < count; ++i)
                out << from[(i * 7 + i / from.size()) % from.size()];
            return out.join(QLatin1Char(' '));
        };
        // The same text at two widths: the award column and a narrow 100.
        QTest::newRow("Arabic words, award column") << words(arabic, 200) << 291.0;
        QTest::newRow("Arabic words, narrow column") << words(arabic, 200) << 100.0;
        QTest::newRow("emoji sequences, award column") << words(emoji, 200) << 291.0;
        QTest::newRow("emoji sequences, narrow column") << words(emoji, 200) << 100.0;
    }

    void textFillsEveryLine()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        report::TextMeasure m(QStringLiteral("DejaVu Sans"), 9);
        const QStringList lines = m.wrap(text, width, report::FontRole::Body);
        // Joining with single blanks gives the text back only if every break falls on one blank,
        // which is dropped, and nothing else changes.
        QCOMPARE(lines.join(QLatin1Char(' ')), text);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString where = QStringLiteral("line %1: %2").arg(i + 1).arg(lines[i]);
            QVERIFY2(m.width(lines[i], report::FontRole::Body) <= width, qPrintable(where));
            if (i + 1 < lines.size()) {
                // Greedy filling: the line plus a blank and the next line's first word must be too
                // wide, or the wrap broke too early.
                const QString longer = lines[i] + QLatin1Char(' ') + lines[i + 1].section(QLatin1Char(' '), 0, 0);
                QVERIFY2(m.width(longer, report::FontRole::Body) > width, qPrintable(where));
            }
        }
    }

    // A text cut short keeps whole characters (a letter with its accents,
    // both halves of a pair, an emoji sequence) and as many as leave room.
    void elideKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("emoji of two units") << "Ann \U0001F600\U0001F600\U0001F600\U0001F600 Lee";
        QTest::newRow("emoji sequences")
            << "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466\u2764\uFE0F\U0001F44D\U0001F3FD"
               "\U0001F469\u200D\U0001F692\U0001F468\u200D\U0001F469\u200D\U0001F467 Family Camp";
        QTest::newRow("Arabic name") << "\u0645\u062D\u0645\u062F \u0639\u0628\u062F\u0627\u0644\u0644\u0647 "
                                        "\u0627\u0644\u0643\u0634\u0627\u0641\u0629";
        QTest::newRow("decomposed accents") << "Rene\u0301e Zo\u0308e\u0308 Ba\u0302\u0323ng Nguye\u0302\u0303n";
    }

    void elideKeepsWholeCharacters()
    {
        QFETCH(QString, text);
        report::TextMeasure m(QStringLiteral("DejaVu Sans"), 9);
        const QString dots = QStringLiteral("...");
        // ends holds every grapheme boundary of the text, starting with 0; toNextBoundary returns
        // -1 once past the end, which stops the loop.
        QList<qsizetype> ends{0};
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
            ends << p;
        // Every whole width from 10 to 120 is tried, so the cut point moves through the whole
        // text.
        for (int width = 10; width <= 120; ++width) {
            const QString elided = m.elide(text, width, report::FontRole::Body);
            const QString where = QStringLiteral("%1 pt: %2").arg(width).arg(elided);
            if (elided == text) {
                QVERIFY2(m.width(text, report::FontRole::Body) <= width, qPrintable(where));
                continue;
            }
            QVERIFY2(elided.endsWith(dots), qPrintable(where));
            const QString kept = elided.chopped(dots.size());
            QVERIFY2(text.startsWith(kept), qPrintable(where));
            // kept must end on a grapheme boundary; a cut inside a character gives -1.
            const qsizetype k = ends.indexOf(kept.size());
            QVERIFY2(k >= 0, qPrintable(where));
            // An empty kept part leaves only the dots, which may be wider than the width.
            if (!kept.isEmpty())
                QVERIFY2(m.width(elided, report::FontRole::Body) <= width, qPrintable(where));
            // One more character plus the dots must be too wide, so the elision keeps as much as
            // fits.
            QVERIFY2(m.width(text.left(ends[k + 1]) + dots, report::FontRole::Body) > width, qPrintable(where));
        }
    }

    void noPageHoldsOnlyTheTotal()
    {
        // However many adults fill the roster, its count line shares a page
        // with the last of them.
        for (int n = 24; n <= 44; ++n) {
            ReportFixture f(false);
            dao::Transaction fill(MainDB);
            for (int i = 1; i <= n; ++i)
                f.addAdult(i, QStringLiteral("F%1").arg(i), QString(), QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
            fill.Commit();
            f.control->SetReportFile(f.layout(QStringLiteral("AdultPhoneList.rpt")));
            f.control->SetSubReport(QStringLiteral("LeaderPositions"));
            f.control->SetDataSourcePath(0, f.db());
            QCOMPARE(f.run(QStringLiteral("AdultPhoneList.rpt")), qint16(0));
            const QString total = QStringLiteral("Active adults: %1").arg(n);
            const auto rows = f.doc().detailRows();
            QCOMPARE(rows.size(), n);
            // Any item whose text is the total must be on the page of the last detail row.
            for (int p = 0; p < f.doc().pageCount(); ++p)
                for (const auto& it : f.doc().pages[p].items)
                    if (it.text == total)
                        QVERIFY2(rows.last().page == p, qPrintable(QStringLiteral("%1 adults").arg(n)));
        }
    }

    void everyPageHeadNamesTheReportAndThePack()
    {
        ReportFixture f;
        // The pack name is bound as a parameter, not written into the statement.
        f.exec(QStringLiteral("Insert Into PackInfo ([Pack Number], Name) Values (123, ?)"), {QStringLiteral("St. Mark's")});
        dao::Transaction fill(MainDB);
        for (int i = 100; i < 200; ++i)
            f.addScout(i, QStringLiteral("F%1").arg(i), QString(), QStringLiteral("L%1").arg(i), 1);
        fill.Commit();
        QCOMPARE(f.run(QStringLiteral("ScoutPhoneList1.rpt"), QString(), 2), qint16(0));
        QVERIFY(f.doc().pageCount() > 1);
        // On every page the head holds the report's title and, on a second line, the pack number
        // and name joined by an en dash.
        for (int p = 0; p < f.doc().pageCount(); ++p)
            QCOMPARE(f.pageHead(p), (QStringList{"Scout Roster by Den", "Pack 123 \u2013 St. Mark's"}));
        // The den that runs over a page is named again on the next.
        QCOMPARE(f.doc().texts(Band::GroupHeader).mid(0, 2),
                 (QStringList{"Wolf Den 3 - Howlers", "Wolf Den 3 - Howlers (continued)"}));
    }

    // A zero number counts as no number and an empty name as no name; with neither, the head holds
    // only the report's title.
    void packOfTheHead_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QStringList>("head");
        QTest::newRow("number and name") << QVariant(123) << QVariant("St. Mark's")
                                         << QStringList{"Scout Roster", "Pack 123 \u2013 St. Mark's"};
        QTest::newRow("number only") << QVariant(7) << QVariant() << QStringList{"Scout Roster", "Pack 7"};
        QTest::newRow("name only") << QVariant(0) << QVariant("St. Mark's") << QStringList{"Scout Roster", "St. Mark's"};
        QTest::newRow("empty") << QVariant() << QVariant("") << QStringList{"Scout Roster"};
    }

    void packOfTheHead()
    {
        QFETCH(QVariant, number);
        QFETCH(QVariant, name);
        QFETCH(QStringList, head);
        ReportFixture f;
        f.exec(QStringLiteral("Insert Into PackInfo ([Pack Number], Name) Values (?, ?)"), {number, name});
        QCOMPARE(f.run(QStringLiteral("ScoutPhoneList.rpt")), qint16(0));
        QCOMPARE(f.pageHead(0), head);
    }

    void formatsOfValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // Dates show as month/day/year with two-digit month and day, from text, from text with a
        // time, or from a QDate.
        QTest::newRow("date text") << QVariant(QStringLiteral("2024-03-05")) << "date" << "03/05/2024";
        QTest::newRow("date with time") << QVariant(QStringLiteral("2024-12-01 10:30:00")) << "date" << "12/01/2024";
        QTest::newRow("date value") << QVariant(QDate(2024, 3, 5)) << "date" << "03/05/2024";
        // 1001-01-01 and Null both give an empty text.
        QTest::newRow("empty-date mark") << QVariant(QStringLiteral("1001-01-01")) << "date" << "";
        QTest::newRow("null date") << QVariant() << "date" << "";
        // Flags accept "Y"/"N", bools and numbers, and Null gives an empty text.
        QTest::newRow("flag Y") << QVariant(QStringLiteral("Y")) << "flag" << "Yes";
        QTest::newRow("flag N") << QVariant(QStringLiteral("N")) << "flag" << "No";
        QTest::newRow("flag true") << QVariant(true) << "flag" << "Yes";
        QTest::newRow("flag 0") << QVariant(0) << "flag" << "No";
        QTest::newRow("null flag") << QVariant() << "flag" << "";
        // A whole number shows without decimals.
        QTest::newRow("whole number") << QVariant(3.0) << "number" << "3";
        QTest::newRow("fraction") << QVariant(2.5) << "number" << "2.5";
        QTest::newRow("null text") << QVariant() << "" << "";
        // Plain text loses its trailing blanks but keeps markup characters as written.
        QTest::newRow("text keeps markup as text") << QVariant(QStringLiteral("<b>Pat</b>  ")) << "" << "<b>Pat</b>";
    }

    void formatsOfValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(report::formatValue(value, format), text);
    }

    void templateOptionalPartsAndCount()
    {
        // {Name} inserts a field, [...] is an optional part, "\\[" and "\\]" are literal brackets,
        // and {#} is the row count passed to render.
        auto t = report::Template::parse(QStringLiteral("{Last}, {First}[ {MI}.][ ({Den})] \\[{#}\\]"), "test");
        // bind names the columns in the order that render's values come in.
        t.bind({"Last", "First", "MI", "Den"}, "test");
        // An optional part is dropped when a field in it is Null or empty: the Null den drops "
        // ({Den})" here, and the empty middle initial drops " {MI}." on the next line.
        QCOMPARE(t.render({"Doe", "Pat", "J", QVariant()}, 4), QStringLiteral("Doe, Pat J. [4]"));
        QCOMPARE(t.render({"Doe", "Pat", "", "Wolf"}, 0), QStringLiteral("Doe, Pat (Wolf) [0]"));
    }

    // {#Column} sums the column over the rows of the totals; a Null or a text
    // that is no number adds nothing, and no rows sum to 0.
    void templateSumsAColumn()
    {
        auto t = report::Template::parse(QStringLiteral("{#Qty} in {#} lines[ of {Name}]"), "test");
        t.bind({"Name", "Qty"}, "test");
        // fieldNames follows the template's order, Qty before Name, not the order given to bind.
        QCOMPARE(t.fieldNames(), (QStringList{"Qty", "Name"}));
        report::Totals totals;
        QCOMPARE(t.render({QVariant(), QVariant()}, totals), QStringLiteral("0 in 0 lines"));
        totals.add({QStringLiteral("Bobcat"), 3});
        totals.add({QStringLiteral("Bobcat"), QVariant()});
        totals.add({QStringLiteral("Bobcat"), QStringLiteral("2")});
        totals.add({QStringLiteral("Bobcat"), QStringLiteral("many")});
        // The sum is 3 + 2 = 5, the Null and "many" adding nothing, while {#} counts all four
        // rows.
        QCOMPARE(t.render({QStringLiteral("Bobcat"), 1}, totals), QStringLiteral("5 in 4 lines of Bobcat"));
        // The row count alone, as before.
        QCOMPARE(t.render({QStringLiteral("Bobcat"), 1}, 2), QStringLiteral("0 in 2 lines of Bobcat"));
        // A sum names a column the query gives, like a field.
        auto missing = report::Template::parse(QStringLiteral("{#Quantity}"), "footer");
        // bind must throw a LayoutError that names the missing column in quotes.
        try {
            missing.bind({"Name", "Qty"}, "footer");
            QFAIL("bound a column the rows do not have");
        } catch (const report::LayoutError& e) {
            QVERIFY2(e.message.contains(QLatin1String("\"Quantity\"")), qPrintable(e.message));
        }
        // A sum must name a column; "1x" is refused while parsing, before any bind.
        QVERIFY_THROWS_EXCEPTION(report::LayoutError, report::Template::parse(QStringLiteral("{#1x}"), "footer"));
    }

    void everyConnectionIsClosedBeforeThePreviewShows()
    {
        // Open files of this process that are the database file.
        auto handles = [](const QString& path) {
            int n = 0;
            // The descriptors in /proc/self/fd are links to the files this process has open, so a
            // canonical path is what matches; this works only on Linux.
            const QString target = QFileInfo(path).canonicalFilePath();
            const QDir fds(QStringLiteral("/proc/self/fd"));
            for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
                if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
                    ++n;
            return n;
        };
        ReportFixture f;
        const int before = handles(f.db());
        QVERIFY(before >= 1); // the program's own connection
        f.control->SetReportFile(f.layout(QStringLiteral("ScoutPhoneList1.rpt")));
        f.control->SetDataSourcePath(0, f.db());
        f.control->SetDataSourcePath(1, f.db());
        f.control->SetOutputTarget(crptToWindow);
        QCOMPARE(f.control->StartReport(), qint16(0));
        QVERIFY(f.control->Preview());
        // With the preview open the count must be back where it was, so every connection the
        // report opened has been closed.
        QCOMPARE(handles(f.db()), before);
    }
};

QTEST_MAIN(tst_reportEngine)
#include "tst_reportEngine.moc"
