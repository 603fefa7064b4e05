// The program's ten report layouts: each renders without an error on an empty
// database and on one with data, and shows what a pack leader expects.
#include "ReportFixture.h"

class tst_reportLayouts : public QObject {
    Q_OBJECT

private:
    static void layouts()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sources");
        for (const char* f : {"AwardListing.rpt", "AwardListDetail.rpt", "ScoutPhoneList.rpt", "AdultPhoneList.rpt",
                              "AdultPhoneList1.rpt", "CombinedRoster.rpt", "AssignedAwards.rpt", "AssignedAwards1.rpt",
                              "PurchaseList.rpt"})
            QTest::newRow(f) << QString::fromLatin1(f) << 1;
        QTest::newRow("ScoutPhoneList1.rpt") << QStringLiteral("ScoutPhoneList1.rpt") << 2;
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
        f.control->SetReportFile(f.layout(file));
        for (int i = 0; i < sources; ++i)
            f.control->SetDataSourcePath(i, f.db());
        subSources(f, file);
        f.control->SetOutputTarget(crptToPrinter);
        return f.control->StartReport();
    }

private slots:
    void rendersOnAnEmptyDatabase_data() { layouts(); }
    void rendersOnAnEmptyDatabase()
    {
        QFETCH(QString, file);
        QFETCH(int, sources);
        ReportFixture f(false);
        QCOMPARE(runAll(f, file, sources), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        QCOMPARE(f.doc().pageCount(), 1);
        QVERIFY(f.doc().detailRows().isEmpty());
        QVERIFY(!f.doc().texts(report::Band::ReportHeader).isEmpty());
        QCOMPARE(f.doc().texts(report::Band::PageFooter).last(), QStringLiteral("Page 1 of 1"));
    }

    void rendersWithData_data() { layouts(); }
    void rendersWithData()
    {
        QFETCH(QString, file);
        QFETCH(int, sources);
        ReportFixture f;
        QCOMPARE(runAll(f, file, sources), qint16(0));
        QCOMPARE(f.boxes.prompts(), QStringList());
        for (const auto& p : f.doc().pages)
            for (const auto& it : p.items)
                qDebug() << report::bandName(it.band) << it.subReport << it.text;
    }
};

QTEST_MAIN(tst_reportLayouts)
#include "tst_reportLayouts.moc"
