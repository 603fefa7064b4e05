// The report control: its settings and how long they hold, the preview
// window and the printer, and every failure shown as one message with a
// status other than 0.
#include "ReportFixture.h"

#include "platform/report/ReportOutput.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

using report::PreviewWindow;

// Registers QList<ReportSetting> with Qt's meta-type system so the list can be held in a QVariant.
Q_DECLARE_METATYPE(QList<ReportSetting>)

class tst_reportControl : public QObject {
    Q_OBJECT

private:
    // Number of pages in a PDF file.
    static int pdfPages(const QString& path)
    {
        // Returns -1 when the file cannot be opened, so a missing PDF never equals a real page
        // count.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // Latin-1 maps each byte to one character, so the binary streams inside the PDF do not
        // stop the search.
        const QString text = QString::fromLatin1(file.readAll());
        // The lookahead keeps "/Type /Pages", the page-tree nodes, out of the count, so only page
        // objects are counted: a file with three pages gives 3.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
        return int(text.count(page));
    }

    // Only visible top-level preview windows count, so a closed or hidden one leaves previews()
    // empty.
    static QList<PreviewWindow*> previews()
    {
        QList<PreviewWindow*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PreviewWindow*>(w); p && p->isVisible())
                out << p;
        return out;
    }

    // Ids start at 100 to stay clear of the scouts ReportFixture adds; all inserts go in one
    // transaction that is committed once at the end.
    static void addScouts(int count)
    {
        dao::Transaction fill(MainDB);
        for (int i = 100; i < 100 + count; ++i)
            ReportFixture::addScout(i, QStringLiteral("F%1").arg(i), QString(), QStringLiteral("L%1").arg(i), 1);
        fill.Commit();
    }

    static void write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        // Truncate replaces any earlier content; a failed open fails the test and returns from
        // this helper before anything is written.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    // Runs after each test function: previews left open are closed, and events are processed so
    // they are gone before the next test starts.
    void cleanup()
    {
        for (PreviewWindow* p : previews())
            p->close();
        QApplication::processEvents();
    }

    // Each setter appends one ReportSetting in call order, and StartReport appends its own record
    // last; as the expected list shows, a record holds a number, a name (empty for the numbered
    // settings), a data source index or -1, the value, and the sub-report it applies to.
    void settingsAreKeptInTheOrderMade()
    {
        ReportFixture f;
        ReportControl& c = *f.control;
        c.SetOutputTarget(0);
        c.SetReportFile(f.layout(QStringLiteral("AdultPhoneList.rpt")));
        c.SetDataSourcePath(0, f.db());
        c.SetSubReport(QStringLiteral("LeaderPositions"));
        // After SetSubReport the same setter applies to the sub-report, which is why record 4
        // carries "LeaderPositions" as its target.
        c.SetDataSourcePath(0, f.db());
        c.SetSetting34(true);
        c.SetPreviewTitle(QStringLiteral("Adult List Report"));
        c.SetPreviewWindowState(2);
        c.SetSetting50(1);
        c.SetSetting51(0);
        c.SetRecordFilter(QString());
        c.SetReportHeading(QStringLiteral("for Pat"));
        // 0 is the status of a run without failure.
        QCOMPARE(c.StartReport(), qint16(0));

        const QList<ReportSetting> expected{
            {24, "OutputTarget", -1, 0, ""},
            {3, "ReportFile", -1, f.layout(QStringLiteral("AdultPhoneList.rpt")), ""},
            {32, "DataSourcePath", 0, f.db(), ""},
            {108, "SubReport", -1, QStringLiteral("LeaderPositions"), ""},
            {32, "DataSourcePath", 0, f.db(), "LeaderPositions"},
            {34, "", -1, true, ""},
            {8, "PreviewTitle", -1, QStringLiteral("Adult List Report"), ""},
            {67, "PreviewWindowState", -1, 2, ""},
            {50, "", -1, 1, ""},
            {51, "", -1, 0, ""},
            {13, "RecordFilter", -1, QString(), ""},
            {111, "ReportHeading", -1, QStringLiteral("for Pat"), ""},
            {28, "StartReport", -1, QVariant(), ""},
        };
        QCOMPARE(c.Settings(), expected);
        // The second data source setting went to the sub-report.
        QCOMPARE(c.Settings()[4].target, QStringLiteral("LeaderPositions"));
        QCOMPARE(c.DataSourcePath(0, QStringLiteral("LeaderPositions")), f.db());
        // The value keeps the setter's own type: bool for Setting34, short for Setting50, int for
        // PreviewWindowState. QVariant equality compares numbers across types, so the list
        // comparison above would not catch a wrong type.
        QCOMPARE(c.Settings()[5].value.typeId(), int(QMetaType::Bool));
        QCOMPARE(c.Settings()[8].value.typeId(), int(QMetaType::Short));
        QCOMPARE(c.Settings()[7].value.typeId(), int(QMetaType::Int));
    }

    // SetReportFile makes the main report the target of later settings again, but SubReport()
    // still names the last sub-report chosen, and that sub-report keeps its own data source path.
    void reportFileMakesTheMainReportTheTargetAgain()
    {
        ReportFixture f;
        ReportControl& c = *f.control;
        c.SetReportFile(f.layout(QStringLiteral("PurchaseList.rpt")));
        c.SetSubReport(QStringLiteral("OtherPurchaseList"));
        c.SetDataSourcePath(0, QStringLiteral("/sub.mdb"));
        c.SetReportFile(f.layout(QStringLiteral("PurchaseList.rpt")));
        c.SetDataSourcePath(0, QStringLiteral("/main.mdb"));
        QCOMPARE(c.DataSourcePath(0), QStringLiteral("/main.mdb"));
        QCOMPARE(c.DataSourcePath(0, QStringLiteral("OtherPurchaseList")), QStringLiteral("/sub.mdb"));
        QCOMPARE(c.SubReport(), QStringLiteral("OtherPurchaseList"));
    }

    // The data source and Setting34 are set once; each of the three runs changes only the layout
    // and the output target, and every run still finds its database and gives three rows.
    void settingsHoldForEveryLaterRun()
    {
        // As the award list does: the database once when the window loads,
        // then one layout file or the other on each run.
        ReportFixture f;
        ReportControl& c = *f.control;
        // The printer seam is static, so it applies to every ReportControl; PdfFile makes printing
        // write to the given file instead of a printer.
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, f.folder.file(QStringLiteral("o.pdf")));
        c.SetDataSourcePath(0, f.db());
        c.SetSetting34(true);
        for (const char* file : {"AwardListing.rpt", "AwardListDetail.rpt", "AwardListing.rpt"}) {
            c.SetReportFile(f.layout(QString::fromLatin1(file)));
            // Target 1 prints, so no preview window is left open between runs.
            c.SetOutputTarget(1);
            QCOMPARE(c.StartReport(), qint16(0));
            QCOMPARE(f.doc().detailRows().size(), 3);
        }
        // The document is the last run's, from the third file.
        QCOMPARE(f.doc().title, QStringLiteral("Award List"));
        // No message: none of the runs reported a failure.
        QCOMPARE(f.boxes.count(), 0);
    }

    void dataSourceNeededButNotGiven_data()
    {
        QTest::addColumn<bool>("clearSecond");
        QTest::newRow("cleared with an empty text") << true;
        QTest::newRow("never set") << false;
    }

    // ScoutPhoneList1.rpt reads data sources 0 and 1; an empty path for source 1 counts the same
    // as none given.
    void dataSourceNeededButNotGiven()
    {
        QFETCH(bool, clearSecond);
        ReportFixture f;
        ReportControl& c = *f.control;
        c.SetDataSourcePath(0, f.db());
        if (clearSecond)
            c.SetDataSourcePath(1, QString());
        c.SetReportFile(f.layout(QStringLiteral("ScoutPhoneList1.rpt")));
        c.SetOutputTarget(0);
        // The run stops with SettingsError, one message and no preview.
        QCOMPARE(c.StartReport(), qint16(ReportControl::SettingsError));
        QCOMPARE(f.boxes.prompts(),
                 QStringList{QStringLiteral("The report layout \"%1\" reads data source 1, and no database was given "
                                            "for it.")
                                 .arg(f.layout(QStringLiteral("ScoutPhoneList1.rpt")))});
        QVERIFY(previews().isEmpty());
        // The alphabetical roster reads data source 0 alone.
        c.SetReportFile(f.layout(QStringLiteral("ScoutPhoneList.rpt")));
        // The failed run leaves the settings usable: with a layout that needs only source 0, the
        // same control succeeds at once.
        QCOMPARE(c.StartReport(), qint16(0));
        QCOMPARE(previews().size(), 1);
    }

    // The main report's data source path does not cover its sub-report; LeaderPositions needs its
    // own path for source 0, set after SetSubReport.
    void subReportWithoutItsDatabase()
    {
        ReportFixture f;
        ReportControl& c = *f.control;
        c.SetReportFile(f.layout(QStringLiteral("AdultPhoneList.rpt")));
        c.SetDataSourcePath(0, f.db());
        QCOMPARE(c.StartReport(), qint16(ReportControl::SettingsError));
        QCOMPARE(f.boxes.prompts(),
                 QStringList{QStringLiteral("The sub-report \"LeaderPositions\" of the report layout \"%1\" reads data "
                                            "source 0, and no database was given for it.")
                                 .arg(f.layout(QStringLiteral("AdultPhoneList.rpt")))});
    }

    // Each row sets up one way a run can fail, the status it must return and the single message it
    // must show.
    void failuresAreOneMessageAndRunNothing_data()
    {
        QTest::addColumn<QString>("file");       // layout file in the program folder
        QTest::addColumn<QByteArray>("content"); // written first when not empty
        QTest::addColumn<QString>("subReport");
        QTest::addColumn<QString>("database");   // "" the test database
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // %1 the layout file's path, %2 the database's
        // A valid layout up to its columns; rows append a "columns" entry and the closing brace.
        const QByteArray head = "{\n  \"format\": \"quentara-report\", \"version\": 1, \"title\": \"T\",\n"
                                "  \"dataSources\": [0], \"query\": \"SELECT Scout_SID FROM Scouts\",\n";
        QTest::newRow("missing layout file")
            << "Nowhere.rpt" << QByteArray() << "" << "" << "" << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" was not found.";
        QTest::newRow("JSON fault with its line and column")
            << "Broken.rpt"
            << QByteArray("{\n  \"format\": \"quentara-report\",\n  \"version\": 1\n  \"title\": \"T\"\n}\n") << "" << ""
            << "" << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" could not be read: line 4, column 4: unterminated object.";
        QTest::newRow("layout fault with its place")
            << "Wide.rpt" << head + "  \"columns\": [ { \"text\": \"{Scout_SID}\", \"width\": \"wide\" } ]\n}\n" << ""
            << "" << "" << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" could not be read: columns[0].width: a number is expected.";
        // The format key is checked first, so a JSON file that is not a layout fails there.
        QTest::newRow("no report layout")
            << "Other.rpt" << QByteArray("{ \"name\": \"x\" }") << "" << "" << "" << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" could not be read: format: \"quentara-report\" is expected; this is no "
               "report layout.";
        QTest::newRow("newer version")
            << "Newer.rpt" << QByteArray("{ \"format\": \"quentara-report\", \"version\": 7 }") << "" << "" << ""
            << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" could not be read: version: version 7 is not one this program reads "
               "(it reads 1).";
        // Character 1 is the 1-based place of the "{" left open in the column text.
        QTest::newRow("template fault with its place")
            << "Brace.rpt" << head + "  \"columns\": [ { \"text\": \"{Scout_SID\" } ]\n}\n" << "" << "" << ""
            << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" could not be read: columns[0].text: character 1: \"{\" without \"}\".";
        // Every column a template names must be a column of the query's result, and this query
        // gives Scout_SID only.
        QTest::newRow("column the query does not give")
            << "Column.rpt" << head + "  \"columns\": [ { \"text\": \"{Nickname}\" } ]\n}\n" << "" << "" << ""
            << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" could not be read: columns[0].text names the column \"Nickname\", which "
               "the report's query does not give.";
        // Sub-report names must match exactly, so "Leader Positions" with a blank is not
        // LeaderPositions; this fails as a setting, not as a layout.
        QTest::newRow("unknown sub-report")
            << "AdultPhoneList.rpt" << QByteArray() << "Leader Positions" << "" << "" << int(ReportControl::SettingsError)
            << "The report layout \"%1\" has no sub-report named \"Leader Positions\".";
        // A path starting with '/' is used as given, and %2 in the message becomes that path.
        QTest::newRow("database not found")
            << "ScoutPhoneList.rpt" << QByteArray() << "" << "/no/such/folder/Dravenly11.mdb" << ""
            << int(ReportControl::DatabaseError)
            << "The report could not open the database \"%2\": Could not find file '%2'.";
        // Any other database entry names a file in the program folder, here a layout file, which
        // is no database.
        QTest::newRow("not a database")
            << "ScoutPhoneList.rpt" << QByteArray() << "" << "ScoutPhoneList1.rpt" << ""
            << int(ReportControl::DatabaseError)
            << "The report could not open the database \"%2\": Unrecognized database format '%2'.";
        // The message is the fault, two CR LF pairs, then the formula as given.
        QTest::newRow("undeclared field")
            << "AssignedAwards.rpt" << QByteArray() << "" << "" << "{Scouts.Note} = \"x\""
            << int(ReportControl::FormulaError)
            << "The selection formula could not be read at character 1: this report has no field "
               "{Scouts.Note}.\r\n\r\n{Scouts.Note} = \"x\"";
        // Conditions may only be joined with "and"; character 24 is where "or" starts: the field
        // takes 18 characters, " = 1 " takes 5 more, and the "o" is the 24th.
        QTest::newRow("formula with text of its own")
            << "AssignedAwards.rpt" << QByteArray() << "" << "" << "{Scouts.Scout_SID} = 1 or 1 = 1"
            << int(ReportControl::FormulaError)
            << "The selection formula could not be read at character 24: \"and\" or the end of the formula was "
               "expected, not \"or\".\r\n\r\n{Scouts.Scout_SID} = 1 or 1 = 1";
        // A million "[" against a limit of 32 levels; the fault names character 33, the first
        // bracket past the limit.
        QTest::newRow("optional parts nested without end")
            << "Nested.rpt" << head + "  \"columns\": [ { \"text\": \"" + QByteArray(1000000, '[') + "\" } ]\n}\n" << ""
            << "" << "" << int(ReportControl::LayoutError)
            << "The report layout file \"%1\" could not be read: columns[0].text: character 33: \"[\" nested more "
               "than 32 deep.";
        // Character 49 is the first digit of 10000: the field takes 38 characters, " <= " ends at
        // 42, "Date" at 46, then a blank and "(" at 48.
        QTest::newRow("year past 9999")
            << "AssignedAwards.rpt" << QByteArray() << "" << ""
            << "{Assigned_Awards_Scouts.Date_Assigned} <= Date (10000, 1, 1)"
            << int(ReportControl::FormulaError)
            << "The selection formula could not be read at character 49: the year 10000 is not one from 100 to "
               "9999.\r\n\r\n{Assigned_Awards_Scouts.Date_Assigned} <= Date (10000, 1, 1)";
    }

    void failuresAreOneMessageAndRunNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, subReport);
        QFETCH(QString, database);
        QFETCH(QString, formula);
        QFETCH(int, status);
        QFETCH(QString, message);
        ReportFixture f;
        if (!content.isEmpty())
            write(f.layout(file), content);
        // An empty entry means the test database, a path starting with '/' is taken as given, and
        // anything else is a file in the program folder.
        const QString db = database.isEmpty() ? f.db() : database.startsWith('/') ? database : f.layout(database);
        ReportControl& c = *f.control;
        c.SetReportFile(f.layout(file));
        c.SetDataSourcePath(0, db);
        // The data source is set again after SetSubReport so the sub-report has a database too,
        // leaving its name as the only fault.
        if (!subReport.isEmpty()) {
            c.SetSubReport(subReport);
            c.SetDataSourcePath(0, db);
        }
        c.SetRecordFilter(formula);
        c.SetOutputTarget(0);
        QCOMPARE(c.StartReport(), qint16(status));
        // The copy is needed because QString::replace changes the string it is called on; %1
        // becomes the layout's path and %2 the database's.
        QCOMPARE(f.boxes.prompts(), QStringList{QString(message).replace("%1", f.layout(file)).replace("%2", db)});
        // The stored style is the exclamation icon with no button flags.
        QCOMPARE(f.boxes.last().buttons, int(vbExclamation));
        // A failed run leaves no document and shows no preview.
        QVERIFY(!c.LastDocument());
        QVERIFY(previews().isEmpty());
    }

    // State 2 shows the preview maximized, and prepare with 0 sends the report to a window.
    void viewShowsThePreviewWindow()
    {
        ReportFixture f;
        ReportControl& c = *f.control;
        c.SetPreviewTitle(QStringLiteral("Combined Roster"));
        c.SetPreviewWindowState(2);
        f.prepare(QStringLiteral("CombinedRoster.rpt"), 0);
        QCOMPARE(c.StartReport(), qint16(0));
        QCOMPARE(previews().size(), 1);
        PreviewWindow* p = c.Preview();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Combined Roster"));
        QVERIFY(p->windowState() & Qt::WindowMaximized);
        // The preview is a top-level window whose parent is the report's window, and it shows the
        // very document LastDocument returns.
        QCOMPARE(p->parentWidget(), f.window.get());
        QVERIFY(p->isWindow());
        QCOMPARE(&p->document(), c.LastDocument());
        QCOMPARE(p->previewWidget()->pageCount(), c.LastDocument()->pageCount());
        // The actions are looked up by object name, so renaming one breaks this check.
        for (const char* name : {"actFirstPage", "actPreviousPage", "actNextPage", "actLastPage", "actZoomIn",
                                 "actZoomOut", "actFitWidth", "actFitPage", "actPrint", "actSavePdf"})
            QVERIFY2(p->findChild<QAction*>(QString::fromLatin1(name)), name);
        // Closing the report's window closes its preview.
        f.window.reset();
        QVERIFY(previews().isEmpty());
    }

    // With no preview title the layout's title is used, and with no window state the preview is
    // neither maximized nor minimized.
    void withoutPreviewTitleTheLayoutsTitleInANormalWindow()
    {
        ReportFixture f;
        ReportControl& c = *f.control;
        f.prepare(QStringLiteral("AwardListing.rpt"), 0);
        QCOMPARE(c.StartReport(), qint16(0));
        QCOMPARE(c.Preview()->windowTitle(), QStringLiteral("Award List"));
        QVERIFY(!(c.Preview()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
    }

    // The 120 extra scouts make the roster run over more than one page, so Next has a page to go
    // to.
    void previewStaysUsableWhileTheDialogIsModal()
    {
        ReportFixture f;
        addScouts(120);
        // Shown before the report's window becomes application modal, so the modality blocks it.
        QWidget other; // a window of the program outside the dialog
        auto* otherButton = new QPushButton(QStringLiteral("x"), &other);
        int otherClicks = 0;
        connect(otherButton, &QPushButton::clicked, [&] { ++otherClicks; });
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        f.window->setWindowModality(Qt::ApplicationModal);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        ReportControl& c = *f.control;
        f.prepare(QStringLiteral("ScoutPhoneList.rpt"), 0);
        QCOMPARE(c.StartReport(), qint16(0));
        PreviewWindow* p = c.Preview();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QVERIFY(p->previewWidget()->pageCount() > 1);
        QCOMPARE(p->currentPage(), 1);

        // A click on the preview's Next reaches it; one on the other window does not.
        auto* bar = p->findChild<QToolBar*>(QStringLiteral("previewToolBar"));
        QWidget* next = bar->widgetForAction(p->findChild<QAction*>(QStringLiteral("actNextPage")));
        // The click goes through the preview's QWindow at the centre of the Next button, mapped
        // into preview coordinates, so Qt's modality applies to it as to a real click.
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, next->mapTo(p, next->rect().center()));
        // QTRY_COMPARE waits until the page change has been processed.
        QTRY_COMPARE(p->currentPage(), 2);
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, otherButton->geometry().center());
        // Events are processed so a click that got through to the other window would already have
        // been counted.
        QApplication::processEvents();
        QCOMPARE(otherClicks, 0);
    }

    // The 150 extra scouts give at least three pages; the PDF the seam writes must have as many
    // pages as the document, and the preview title and state set here show nothing when the target
    // is the printer.
    void printSendsEveryPageWithoutPreview()
    {
        ReportFixture f;
        addScouts(150);
        const QString pdf = f.folder.file(QStringLiteral("printed.pdf"));
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, pdf);
        ReportControl& c = *f.control;
        c.SetPreviewTitle(QStringLiteral("Scout List Report"));
        c.SetPreviewWindowState(2);
        f.prepare(QStringLiteral("ScoutPhoneList.rpt"), 1);
        QCOMPARE(c.StartReport(), qint16(0));
        QVERIFY(c.LastDocument()->pageCount() >= 3);
        QCOMPARE(pdfPages(pdf), c.LastDocument()->pageCount());
        QVERIFY(previews().isEmpty());
        QVERIFY(!c.Preview());
        QCOMPARE(f.boxes.count(), 0);
    }

    void printWithNoPrinterSaysSo()
    {
        ReportFixture f;
        // With the None seam there is no printer, so the run fails with PrinterError and the
        // no-printer message.
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::None);
        ReportControl& c = *f.control;
        f.prepare(QStringLiteral("ScoutPhoneList.rpt"), 1);
        QCOMPARE(c.StartReport(), qint16(ReportControl::PrinterError));
        QCOMPARE(f.boxes.prompts(), QStringList{report::noPrinterMessage()});
        QVERIFY(previews().isEmpty());
    }

    // The seam is read when the preview prints, not when it opens, so changing it while the
    // preview is open changes the outcome.
    void previewPrintsAndSavesAsPdf()
    {
        ReportFixture f;
        addScouts(150);
        ReportControl& c = *f.control;
        f.prepare(QStringLiteral("ScoutPhoneList.rpt"), 0);
        QCOMPARE(c.StartReport(), qint16(0));
        PreviewWindow* p = c.Preview();
        const int pages = c.LastDocument()->pageCount();

        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::None);
        QVERIFY(!p->print());
        QCOMPARE(f.boxes.prompts(), QStringList{report::noPrinterMessage()});

        const QString printed = f.folder.file(QStringLiteral("printed.pdf"));
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, printed);
        QVERIFY(p->print());
        QCOMPARE(pdfPages(printed), pages);

        const QString saved = f.folder.file(QStringLiteral("saved.pdf"));
        QVERIFY(p->savePdf(saved));
        QCOMPARE(pdfPages(saved), pages);
        // A folder that does not exist makes saving fail; with the earlier no-printer message that
        // makes two messages in all.
        QVERIFY(!p->savePdf(f.folder.file(QStringLiteral("no/such/folder/x.pdf"))));
        QCOMPARE(f.boxes.count(), 2);
        QVERIFY(f.boxes.last().prompt.startsWith(QLatin1String("The report could not be saved as")));
    }
};

QTEST_MAIN(tst_reportControl)
#include "tst_reportControl.moc"
