// The program's ten report layouts: each renders without an error on an empty
// database and on one with data, and shows what a pack leader expects.
#include "ReportFixture.h"

#include "platform/report/ReportLayout.h"

#include <QPageSize>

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
        QTest::newRow("CombinedRoster") << "CombinedRoster.rpt" << 1 << 7 << "Combined Roster";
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
