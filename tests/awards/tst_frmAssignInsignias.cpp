// The award assignment window: its lists (the pack list, the den lists and
// the award list), the assignment to scouts and adults, adults found by their
// dens, the selections and their marks, the window's layout, and its place in
// the Forms menu. Assign Now's date and its checks, the calendar and a
// refused write: tst_assignNow.cpp.

#include "AssignFixture.h"

#include "core/mdiPellmark.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportPages.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

// Exercises the award assignment window through Qt Test: each test function opens the window,
// drives its lists, tabs, buttons and keys as a user would, then checks grid cells, row marks,
// button states and the rows written to the database. The helpers used throughout come from the
// AssignWindowTest base, whose per-case and per-test hooks run first and reset the data and the
// window between tests. Data-driven tests pair an _data function that declares columns and rows
// with a body that fetches them. Selection state flows one way: a double-click or a select-all on
// a pack or den list adds rows to the selected list and marks the source rows. Removing a selected
// row clears that source mark, and the award and date fields then drive the database writes.
class tst_frmAssignInsignias : public AssignWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { initCase(); }
    void cleanupTestCase() { cleanupCase(); }
    // Qt Test runs init and cleanup around every test function and around each data row of a
    // data-driven test, so no test sees another's selections or writes.
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    // Long names show whole in every list; the lists grow with the window.
    void namesShowWholeAndListsGrow()
    {
        const QString name = QStringLiteral("Maximilian Vanderhoeven-Kowalczyk");
        // Adds a sixth active scout to den 1 so that the long name appears both in the pack list
        // and in Wolf Den 3's scout list.
        MainDB.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, Last_Name, Active, Assigned_Den_SID)"
                                      " Values (20, 'Maximilian', 'Vanderhoeven-Kowalczyk', 'Y', 1)"));
        openWindow();
        // Returns false when no data row holds the name. Row 0 is the header, so the search starts
        // at row 1. A matching row passes only if the column is at least as wide as the rendered
        // name and ends inside the viewport.
        const auto showsWhole = [&name](FlexGrid* g) {
            for (int row = 1; row < g->Rows(); ++row)
                if (g->TextMatrix(row, 1) == name)
                    return g->columnWidth(0) >= g->fontMetrics().horizontalAdvance(name)
                           && g->columnViewportPosition(0) + g->columnWidth(0) <= g->viewport()->width();
            return false;
        };
        QVERIFY(showsWhole(w->fgSelectFrom));
        // Select-all copies every pack row, so the selected list now holds the long name too.
        QTest::mouseClick(w->cmdSelectAllSel, Qt::LeftButton);
        QVERIFY(showsWhole(w->fgSelected));
        w->SSTabAssignInsignias->setCurrentIndex(1);
        // The popup is opened and closed around the index change so the den box behaves as it does
        // when a user picks from its list.
        w->comDen->showPopup();
        w->comDen->setCurrentIndex(1); // "Wolf Den 3"
        w->comDen->hidePopup();
        QVERIFY(showsWhole(w->fgSelScoutsFromByDen));
        w->SSTabAssignInsignias->setCurrentIndex(0);

        // The widths are taken before the resize and compared after it. processEvents lets the
        // layout apply the new size before the second reading.
        const int pack = w->fgSelectFrom->width();
        const int selected = w->fgSelected->width();
        w->resize(w->width() + 300, w->height());
        QCoreApplication::processEvents();
        QVERIFY(w->fgSelectFrom->width() > pack);
        QVERIFY(w->fgSelected->width() > selected);
        // The award list drops down as a list of at most 20 rows.
        QCOMPARE(w->cboAward->maxVisibleItems(), 20);
    }

    void opensOnActiveScouts()
    {
        openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Assign Awards"));
        QCOMPARE(w->SSTabAssignInsignias->currentIndex(), 0);
        QVERIFY(w->optListOfScouts->isChecked());
        QVERIFY(!w->cmdAssignAward->isEnabled());
        QCOMPARE(w->cboAward->count(), 0);

        FlexGrid* sel = w->fgSelected;
        // With nothing selected, the selected list holds only its header row, so its data column
        // is empty.
        QCOMPARE(sel->Rows(), 1);
        QCOMPARE(sel->Cols(), 5);
        QCOMPARE(column(sel, 0), QStringList());
        QCOMPARE((QStringList{sel->TextMatrix(0, 1), sel->TextMatrix(0, 2), sel->TextMatrix(0, 3)}),
                 (QStringList{"Scout's Name", "Den", "Scout or Adult"}));
        // Widths are in twips. They add up to 3800, which fits within the 4095-twip minimum
        // checked below. The pack list's 200 + 2200 + 450 = 2850 likewise fits within 3195.
        QCOMPARE((QList<int>{sel->ColWidth(0), sel->ColWidth(1), sel->ColWidth(2), sel->ColWidth(3)}),
                 (QList<int>{200, 2300, 500, 800}));
        QCOMPARE(sel->ColAlignment(2), int(flexAlignCenterCenter));
        QCOMPARE(sel->ColAlignment(3), int(flexAlignCenterCenter));
        QCOMPARE(sel->RowHeight(0), 500);

        FlexGrid* pack = w->fgSelectFrom;
        QCOMPARE(pack->Cols(), 4);
        QCOMPARE((QList<int>{pack->ColWidth(0), pack->ColWidth(1), pack->ColWidth(2)}), (QList<int>{200, 2200, 450}));
        QCOMPARE(pack->ColAlignment(2), int(flexAlignCenterCenter));
        QCOMPARE(pack->RowHeight(0), 300);
        QCOMPARE(pack->TextMatrix(0, 1), QStringLiteral("Scout Name"));
        QCOMPARE(pack->TextMatrix(0, 2), QStringLiteral("Den"));
        // There is one mark character per data row, and '-' means unmarked: six active scouts,
        // none selected yet.
        QCOMPARE(marks(pack), QStringLiteral("------"));
        QVERIFY(pack->isVisible());
        QVERIFY(pack->width() >= pack->twipsToPixelsX(3195));
        QVERIFY(sel->width() >= sel->twipsToPixelsX(4095));

        // Before a den is chosen, both den lists hold only a header row.
        for (FlexGrid* den : {w->fgSelScoutsFromByDen, w->fgSelAdultsFromByDen}) {
            QCOMPARE(den->Rows(), 1);
            QCOMPARE(den->Cols(), 3);
            QCOMPARE(den->ColWidth(0), 200);
            QCOMPARE(den->ColWidth(1), 2750);
        }
        QCOMPARE(w->fgSelScoutsFromByDen->TextMatrix(0, 1), QStringLiteral("Scout's Name"));
        QCOMPARE(w->fgSelAdultsFromByDen->TextMatrix(0, 1), QStringLiteral("Alults's Name"));
    }

    void packListContents_data()
    {
        QTest::addColumn<bool>("adults");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("dens");
        QTest::addColumn<QStringList>("ids");
        // Active only; by last name, first name, middle initial; "NA" for no
        // den and for a den that no longer exists; an inactive den still shows.
        QTest::newRow("scouts") << false << "Scout Name"
                                << QStringList{"Dan Adams", "Fay Clark", "Cal Jones", "Ann Smith", "Gus Smith", "Gus Smith"}
                                << QStringList{"NA", "NA", "3", "3", "1", "2"}
                                << QStringList{"3", "5", "2", "1", "7", "6"};
        // Jon Reed has no den, so he shows "NA". The ids column holds each adult's key, which is
        // compared against the selected list and the database elsewhere.
        QTest::newRow("adults") << true << "Adult Name"
                                << QStringList{"Kim Hart", "Ida Moss", "Jon Reed"}
                                << QStringList{"3", "3", "NA"}
                                << QStringList{"5", "1", "2"};
    }
    void packListContents()
    {
        QFETCH(bool, adults);
        QFETCH(QString, header);
        QFETCH(QStringList, names);
        QFETCH(QStringList, dens);
        QFETCH(QStringList, ids);
        openWindow();
        if (adults)
            QTest::mouseClick(w->optListOfAdults, Qt::LeftButton);
        FlexGrid* pack = w->fgSelectFrom;
        QCOMPARE(pack->TextMatrix(0, 1), header);
        QCOMPARE(column(pack, 1), names);
        QCOMPARE(column(pack, 2), dens);
        QCOMPARE(column(pack, 3), ids);
        // A freshly filled pack list has no marks, whatever its length.
        QCOMPARE(marks(pack), QString(names.size(), QLatin1Char('-')));
    }

    void denListContents_data()
    {
        QTest::addColumn<QString>("den");
        QTest::addColumn<QStringList>("scouts");
        QTest::addColumn<QStringList>("scoutIds");
        QTest::addColumn<QStringList>("leaders");
        QTest::addColumn<QStringList>("leaderIds");
        QTest::addColumn<QString>("denNumber");
        // Wolf Den 3 has two scouts and two leaders, all carrying den number "3" in column 2.
        QTest::newRow("Wolf Den 3") << "Wolf Den 3" << QStringList{"Cal Jones", "Ann Smith"} << QStringList{"2", "1"}
                                    << QStringList{"Kim Hart", "Ida Moss"} << QStringList{"5", "1"} << "3";
        QTest::newRow("Tiger Den 1") << "Tiger Den 1" << QStringList{"Gus Smith"} << QStringList{"7"}
                                     << QStringList{} << QStringList{} << "1";
        // A den with no active scouts or leaders leaves both lists header-only, so the den-number
        // loop has nothing to check.
        QTest::newRow("den without active members") << "Webelos Den 4" << QStringList{} << QStringList{}
                                                    << QStringList{} << QStringList{} << "";
    }
    void denListContents()
    {
        QFETCH(QString, den);
        QFETCH(QStringList, scouts);
        QFETCH(QStringList, scoutIds);
        QFETCH(QStringList, leaders);
        QFETCH(QStringList, leaderIds);
        QFETCH(QString, denNumber);
        openWindow();
        w->SSTabAssignInsignias->setCurrentIndex(1);
        // The den box lists "Wolf Den 3" twice because two active dens share a type and number.
        // They are listed by number, not by key.
        choose(w->comDen, den);
        // Active dens by number, shown as type, " Den ", number.
        QCOMPARE(entries(w->comDen),
                 (QStringList{"Tiger Den 1", "Wolf Den 3", "Wolf Den 3", "Webelos Den 4"}));
        FlexGrid* s = w->fgSelScoutsFromByDen;
        FlexGrid* a = w->fgSelAdultsFromByDen;
        QCOMPARE(column(s, 1), scouts);
        QCOMPARE(column(s, 3), scoutIds);
        QCOMPARE(column(a, 1), leaders);
        QCOMPARE(column(a, 3), leaderIds);
        for (const QString& n : column(s, 2) + column(a, 2))
            QCOMPARE(n, denNumber);
        // Once filled, the den lists grow from three to four columns; the fourth holds the
        // person's key.
        QCOMPARE(s->Cols(), 4);
        QCOMPARE(a->Cols(), 4);
        QCOMPARE(s->TextMatrix(0, 1), QStringLiteral("Scout's Name"));
        QCOMPARE(a->TextMatrix(0, 1), QStringLiteral("Alults's Name"));
        QVERIFY(s->isVisible() && a->isVisible());
    }

    void twoDensOfOneNameTakeTheFirst()
    {
        openWindow();
        w->SSTabAssignInsignias->setCurrentIndex(1);
        w->comDen->showPopup();
        // Index 2 is the second of the two same-named entries. The lists still fill from the first
        // match, so den 1's scouts (2 and 1) appear.
        w->comDen->setCurrentIndex(2); // the second "Wolf Den 3", den 4
        w->comDen->hidePopup();
        // The lookup by text returns the first den whose text matches, here key 1, even though the
        // pick was the other den.
        QCOMPARE(w->GetDenSID(QStringLiteral("Wolf Den 3")), short(1));
        QCOMPARE(column(w->fgSelScoutsFromByDen, 3), (QStringList{"2", "1"}));
        // The match is case-sensitive. A text that matches no den yields 0.
        QCOMPARE(w->GetDenSID(QStringLiteral("wolf den 3")), short(0));
    }

    void typedDenTextChoosesNoDen()
    {
        openWindow();
        w->SSTabAssignInsignias->setCurrentIndex(1);
        // Opening and closing the popup fills the box first, so the typed text matches an existing
        // entry.
        w->comDen->showPopup();
        w->comDen->hidePopup();
        w->comDen->setFocus();
        QTest::keyClicks(w->comDen, QStringLiteral("Wolf Den 3"));
        // Typing and Enter set the box's text but not a chosen entry, so neither den list is
        // filled: each keeps only its header row.
        QTest::keyClick(w->comDen, Qt::Key_Return);
        QCOMPARE(w->comDen->currentText(), QStringLiteral("Wolf Den 3"));
        QCOMPARE(w->fgSelScoutsFromByDen->Rows(), 1);
        QCOMPARE(w->fgSelAdultsFromByDen->Rows(), 1);
    }

    void awardListFromTheCatalogue()
    {
        openWindow();
        // The award box is filled when its list drops down, not when the window opens.
        w->cboAward->showPopup();
        w->cboAward->hidePopup();
        // Each entry is the insignia name, a space, then its type, sorted as those texts.
        QCOMPARE(entries(w->cboAward), (QStringList{"Archery Activity Badge Pin", "Archery Belt Loop",
                                                    "Arrow of Light Rank Advancement", "Bobcat Rank Advancement"}));
        QCOMPARE(w->cboAward->currentText(), QString()); // filling it chooses nothing
        // A second drop-down fills it afresh from the catalogue.
        MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type) Values (?, ?, ?)"),
                       {20, QStringLiteral("Aquanaut"), QStringLiteral("Activity Badge Pin")});
        w->cboAward->showPopup();
        w->cboAward->hidePopup();
        // Four earlier entries plus Aquanaut, which sorts first as "Aquanaut Activity Badge Pin".
        QCOMPARE(w->cboAward->count(), 5);
        QCOMPARE(w->cboAward->itemText(0), QStringLiteral("Aquanaut Activity Badge Pin"));
    }

    void assignsToScoutsAndAdults()
    {
        openWindow();
        // The selected list keeps the order of the double-clicks' kind and key: scouts 1, 3, 5
        // here, then adults 1 and 5.
        for (const char* name : {"Ann Smith", "Dan Adams", "Fay Clark"})
            doubleClickRow(w->fgSelectFrom, packRow(QString::fromLatin1(name)));
        QTest::mouseClick(w->optListOfAdults, Qt::LeftButton);
        for (const char* name : {"Ida Moss", "Kim Hart"})
            doubleClickRow(w->fgSelectFrom, packRow(QString::fromLatin1(name)));
        QCOMPARE(selected(w->fgSelected),
                 (QStringList{"Scout:1", "Scout:3", "Scout:5", "Adult:1", "Adult:5"}));

        choose(w->cboAward, QStringLiteral("Bobcat Rank Advancement"));
        // The date is read month first: 3/5/2004 is stored as 5 March 2004, with Year 2004 and
        // Month 3 below.
        QTest::keyClicks(w->txtAssignDate, QStringLiteral("3/5/2004"));
        // ScriptedMsgBox records message boxes shown while it is alive, so the count and prompts
        // below refer only to boxes raised from here on.
        ScriptedMsgBox boxes;
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0); // no message confirms the writing

        dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral(
            "Select * From Assigned_Awards_Scouts Order By Scout_SID"));
        QList<int> scoutIds;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            scoutIds << rs.Value("Scout_SID").toInt();
            // 12 is the key of "Bobcat Rank Advancement" in the catalogue. Every written row
            // carries it, and Quantity is left null while each row gets its own Assigned_SID.
            QCOMPARE(rs.Value("Insignia_SID").toInt(), 12);
            QCOMPARE(rs.Value("Date_Assigned").toDate(), QDate(2004, 3, 5));
            QCOMPARE(rs.Value("Year").toInt(), 2004);
            QCOMPARE(rs.Value("Month").toInt(), 3);
            QVERIFY(rs.Value("Quantity").isNull());
            QVERIFY(!rs.Value("Assigned_SID").isNull());
        }
        QCOMPARE(scoutIds, (QList<int>{1, 3, 5}));
        rs = MainDB.OpenRecordset(QStringLiteral("Select * From Assigned_Awards_Adults Order By Adult_SID"));
        QList<int> adultIds;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            adultIds << rs.Value("Adult_SID").toInt();
            QCOMPARE(rs.Value("Insignia_SID").toInt(), 12);
            QCOMPARE(rs.Value("Date_Assigned").toDate(), QDate(2004, 3, 5));
            QCOMPARE(rs.Value("Year").toInt(), 2004);
            QCOMPARE(rs.Value("Month").toInt(), 3);
        }
        QCOMPARE(adultIds, (QList<int>{1, 5}));

        // Award and date emptied; the same people stay selected and marked.
        QCOMPARE(w->cboAward->count(), 0);
        QCOMPARE(w->cboAward->currentText(), QString());
        QCOMPARE(w->txtAssignDate->text(), QString());
        QCOMPARE(selected(w->fgSelected),
                 (QStringList{"Scout:1", "Scout:3", "Scout:5", "Adult:1", "Adult:5"}));
        // The pack list is still showing adults (Kim Hart, Ida Moss, Jon Reed). The first two were
        // selected, so the marks are "XX-".
        QCOMPARE(marks(w->fgSelectFrom), QStringLiteral("XX-"));
        QVERIFY(w->cmdAssignAward->isEnabled());

        // The scout's award history: the scout's rows with their award, by date.
        rs = MainDB.OpenRecordset(
            QStringLiteral("Select a.Scout_SID, a.Assigned_SID, b.Insignia_Name, b.Insignia_Type, a.Date_Assigned,"
                           " a.Quantity, a.Insignia_SID From Assigned_Awards_Scouts a, Insignias b"
                           " Where b.Insignia_SID = a.Insignia_Sid and a.Scout_SID = ? Order by Date_Assigned"),
            dao::dbOpenSnapshot, {5});
        QVERIFY(!rs.IsEOF());
        QCOMPARE(rs.Value("Insignia_Name").toString() + " " + rs.Value("Insignia_Type").toString(),
                 QStringLiteral("Bobcat Rank Advancement"));
        QCOMPARE(FormatShortDate(rs.Value("Date_Assigned").toDate()), QStringLiteral("3/5/2004"));
        // The view is queried by the insignia name alone, "Bobcat", without its type.
        QCOMPARE(scalar(MainDB, QStringLiteral("Select Qty From Join_AssignedScoutsWInsignias Where Award_Name = ?"),
                        {QStringLiteral("Bobcat")}).toInt(),
                 1);

        // At once again: the award is no longer chosen.
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        QCOMPARE(boxes.prompts(), QStringList{"An Award needs to be selected!"});
        QCOMPARE(count("Assigned_Awards_Scouts"), 3);

        // Chosen again: the same people get the award a second time.
        choose(w->cboAward, QStringLiteral("Bobcat Rank Advancement"));
        // The date box was cleared too, so both fields are set again before the second assignment.
        w->txtAssignDate->setText(QStringLiteral("3/5/2004"));
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        // Assigning to the same people again adds a second row for each: 3 + 3 scouts and 2 + 2
        // adults.
        QCOMPARE(count("Assigned_Awards_Scouts"), 6);
        QCOMPARE(count("Assigned_Awards_Adults"), 4);
    }

    // Adults are found by their dens as the assigned-awards report finds
    // them: the den their Assigned_Den_SID names and every den in which they
    // hold a den position. The pack list shows the first den position's den
    // in den-number order, else the Assigned_Den_SID den, else "NA".
    void adultsFoundByTheirDens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");  // the pack list's Den column
        QTest::addColumn<QList<int>>("dens"); // the dens whose adult list has the adult
        // Ida Moss has only Assigned_Den_SID 1 (Wolf Den 3), so she shows "3" and appears only in
        // den 1's adult list.
        QTest::newRow("den field only") << "Ida Moss" << "3" << QList<int>{1};
        QTest::newRow("no den") << "Jon Reed" << "NA" << QList<int>{};
        // Den key 5 is Webelos Den 4, so a den position there alone shows "4".
        QTest::newRow("a den position only") << "Ann Post" << "4" << QList<int>{5};
        // Ben Two holds positions in den 1 (Wolf Den 3) and den 2 (Tiger Den 1). Den number 1 is
        // lower than 3, so the pack list shows "1".
        QTest::newRow("two den positions: the lower den number") << "Ben Two" << "1" << QList<int>{1, 2};
        // Cy Both has Assigned_Den_SID 2 and a position in den 5. The position wins in the pack
        // list ("4"), and both dens list him.
        QTest::newRow("den field and a den position: the position") << "Cy Both" << "4" << QList<int>{2, 5};
        // Den key 99 matches no den, so the position adds nothing and, with no den field, the pack
        // list shows "NA".
        QTest::newRow("a den position in a den that is gone") << "Di Gone" << "NA" << QList<int>{};
        // Den key 3 still yields its number "2" in the pack list, but it is not among the dens the
        // den box offers, so no den list here contains Ed Past.
        QTest::newRow("a den position in an inactive den") << "Ed Past" << "2" << QList<int>{};
    }
    void adultsFoundByTheirDens()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, dens);
        dao::Database& db = MainDB;
        // Inserts an active adult with the given den field, which may be null, and one Den Leader
        // position row per den key in the list.
        const auto adult = [&](int id, const char* first, const char* last, QVariant den, QList<int> positions) {
            db.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, Last_Name, Active, Assigned_Den_SID)"
                                      " Values (?, ?, ?, 'Y', ?)"),
                       {id, QString::fromLatin1(first), QString::fromLatin1(last), den});
            for (int p : positions)
                db.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order)"
                                          " Values (?, ?, 'Den Leader', 1)"),
                           {id, p});
        };
        adult(20, "Ann", "Post", QVariant(), {5});
        adult(21, "Ben", "Two", QVariant(), {1, 2});
        adult(22, "Cy", "Both", 2, {5});
        adult(23, "Di", "Gone", QVariant(), {99});
        adult(24, "Ed", "Past", QVariant(), {3});
        // Every adult holds an award, so the report lists each adult of a den.
        db.Execute(QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned)"
                                  " Select Adult_SID, 12, '2004-03-05' From Adults"));

        openWindow();
        // The step switches the pack list to adults so that packRow can find the adult by name.
        step(QStringLiteral("adults"));
        const int row = packRow(name);
        QVERIFY(row > 0);
        // QTEST compares the cell against the current row's "shown" column without fetching it
        // into a variable.
        QTEST(w->fgSelectFrom->TextMatrix(row, 2), "shown");

        // The window's den lists and the report, den by den.
        folder->copyReportLayouts();
        QDialog reportParent;
        // The dialog owns the report control, so both are destroyed when the test function's scope
        // ends.
        auto* report = new ReportControl(&reportParent);
        // Printing is sent to a PDF file in the test folder, so StartReport produces a document
        // that can be inspected without a printer.
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, folder->file(QStringLiteral("out.pdf")));
        // packRow counts the header as row 0, while column returns only data rows. Data row r is
        // therefore entry r - 1.
        const int id = column(w->fgSelectFrom, 3).at(row - 1).toInt();
        w->SSTabAssignInsignias->setCurrentIndex(1);
        // Each pair is a den key and the text the den box shows for it. The step below picks that
        // den on the den tab.
        for (const auto& [den, text] : {std::pair{1, "Wolf Den 3"}, std::pair{2, "Tiger Den 1"},
                                        std::pair{5, "Webelos Den 4"}}) {
            step(QStringLiteral("den ") + QLatin1String(text));
            QCOMPARE(column(w->fgSelAdultsFromByDen, 1).contains(name), dens.contains(den));

            report->SetReportFile(folder->file(QStringLiteral("AssignedAwards1.rpt")));
            report->SetDataSourcePath(0, AppFolder + DbFileName);
            report->SetOutputTarget(crptToPrinter);
            // The filter selects adults by Assigned_Den_SID and active flag. The expectations
            // assume the report's layout also reaches adults through their den positions, as the
            // window's list does.
            report->SetRecordFilter(QStringLiteral("{Adults.Assigned_Den_SID} = %1 and {Adults.Active} = \"Y\"").arg(den));
            // 0 is the success result. Any other value means the report did not run and the rows
            // below would be meaningless.
            QCOMPARE(report->StartReport(), qint16(0));
            QStringList reported;
            for (const auto& r : report->LastDocument()->detailRows())
                reported << r.values.value(QStringLiteral("Adult_SID")).toString();
            QCOMPARE(reported.contains(QString::number(id)), dens.contains(den));
            // Each adult of the window's den list is in the report, and each
            // adult of the report in the window's den list.
            QStringList listed = column(w->fgSelAdultsFromByDen, 3);
            listed.sort();
            // The report is compared to the window's list as a set of adult keys. Duplicates are
            // dropped and both sides are sorted, so row order and repeated detail rows do not
            // matter.
            reported.removeDuplicates();
            reported.sort();
            QCOMPARE(listed, reported);
        }
        // The printer is restored so later tests print through the system path again.
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::System);
    }

    // Enter presses a focused button; the window has no default button.
    void enterOnAFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("selected"); // rows of the selected list afterwards
        QTest::addColumn<int>("given");    // given-award rows written
        // Only row 1 (Dan Adams) is selected before Enter. Clear All and >> leave none, and <<
        // adds the other five pack rows for six in all.
        QTest::newRow("Clear All") << "cmdClearAll" << 0 << 0;
        QTest::newRow(">>") << "cmdUnSelAll" << 0 << 0;
        QTest::newRow("<<") << "cmdSelectAllSel" << 6 << 0;
        // Enter on Assign Now writes the single selected scout's award and keeps the selection,
        // which gives 1 and 1.
        QTest::newRow("Assign Now") << "cmdAssignAward" << 1 << 1;
        // Enter in the date box presses no button because the window has no default button, so
        // nothing is written.
        QTest::newRow("the date box") << "txtAssignDate" << 1 << 0;
    }
    void enterOnAFocusedButton()
    {
        QFETCH(QString, focus);
        openWindow();
        doubleClickRow(w->fgSelectFrom, 1);
        choose(w->cboAward, QStringLiteral("Archery Belt Loop"));
        w->txtAssignDate->setText(QStringLiteral("3/5/2004"));
        // The widget is found by its object name, so each row's focus string must match a child's
        // objectName exactly.
        auto* target = w->findChild<QWidget*>(focus);
        target->setFocus();
        // The focus is confirmed first so that a failure points at focus, not at the key handling.
        QCOMPARE(QApplication::focusWidget(), target);
        ScriptedMsgBox boxes;
        QTest::keyClick(target, Qt::Key_Return);
        QTEST(int(selected(w->fgSelected).size()), "selected");
        QTEST(count("Assigned_Awards_Scouts"), "given");
        QCOMPARE(boxes.count(), 0);
    }

    // A heading wider than its column takes a second line in the header row,
    // and the den box is wide enough for the longest den texts.
    void nothingCut()
    {
        openWindow();
        const QString heading = w->fgSelected->TextMatrix(0, 3);
        QCOMPARE(heading, QStringLiteral("Scout or Adult"));
        // Header items are indexed from the first non-fixed column, so FlexGrid column 3 is header
        // section 3 - FixedCols.
        QVERIFY(w->fgSelected->horizontalHeaderItem(3 - FlexGrid::FixedCols)->textAlignment() & Qt::TextWordWrap);
        const QFontMetrics fm(w->fgSelected->horizontalHeader()->font());
        const int width = w->fgSelected->horizontalHeader()->sectionSize(3 - FlexGrid::FixedCols);
        // 4 pixels are taken off the section width to leave room for the cell's padding. The
        // wrapped text's height must then fit the header's height.
        const QRect wrapped = fm.boundingRect(QRect(0, 0, width - 4, 1000), Qt::AlignCenter | Qt::TextWordWrap, heading);
        QVERIFY2(wrapped.height() <= w->fgSelected->horizontalHeader()->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(wrapped.height()).arg(w->fgSelected->horizontalHeader()->height())));
        w->SSTabAssignInsignias->setCurrentIndex(1);
        QLineEdit* den = w->comDen->lineEdit();
        den->setText(QStringLiteral("Webelos (2nd Yr) Den 12"));
        // Grabbing renders the line edit, which is when it scrolls. If the text were wider than
        // the box, the cursor left at the end would push the start out of view, and position 0
        // would no longer be under x = 0.
        den->grab(); // painted: the box scrolls its text to keep the cursor in view
        QCOMPARE(den->cursorPositionAt(QPoint(0, den->height() / 2)), 0);
    }

    void selectionAndMarks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("listMarks");
        QTest::addColumn<bool>("canAssign");
        // Pack list of scouts: Dan Adams 3, Fay Clark 5, Cal Jones 2, Ann Smith 1,
        // Gus Smith 7, Gus A Smith 6. Adults: Kim Hart 5, Ida Moss 1, Jon Reed 2.
        // Wolf Den 3: scouts Cal Jones 2, Ann Smith 1; leaders Kim Hart 5, Ida Moss 1.
        QTest::newRow("select a row") << QStringList{"pack Fay Clark"} << QStringList{"Scout:5"} << "pack"
                                      << "-X----" << true;
        QTest::newRow("select it again") << QStringList{"pack Fay Clark", "pack Fay Clark"}
                                         << QStringList{"Scout:5"} << "pack" << "-X----" << true;
        // Ann Smith (key 1) is selected first. << then adds the other five in pack order (3, 5, 2,
        // 7, 6) and skips her marked row.
        QTest::newRow("<< skips marked rows")
            << QStringList{"pack Ann Smith", "<<"}
            << QStringList{"Scout:1", "Scout:3", "Scout:5", "Scout:2", "Scout:7", "Scout:6"} << "pack" << "XXXXXX"
            << true;
        // The second << finds every row marked and adds nothing, so each key appears once.
        QTest::newRow("<< twice") << QStringList{"<<", "<<"}
                                  << QStringList{"Scout:3", "Scout:5", "Scout:2", "Scout:1", "Scout:7", "Scout:6"}
                                  << "pack" << "XXXXXX" << true;
        // Switching to adults rebuilds the pack list. Adult 5 (Kim Hart) stays unmarked because
        // marks follow both kind and key, not key alone.
        QTest::newRow("adult 5 is not scout 5") << QStringList{"pack Fay Clark", "adults"} << QStringList{"Scout:5"}
                                                << "pack" << "---" << true;
        QTest::newRow("scout 5 and adult 5 kept apart")
            << QStringList{"pack Fay Clark", "adults", "pack Kim Hart"} << QStringList{"Scout:5", "Adult:5"} << "pack"
            << "X--" << true;
        // After switching back to scouts, selected row 2 is Adult:5. Removing it leaves Fay
        // Clark's scout mark on pack row 2.
        QTest::newRow("removing adult 5 keeps scout 5's mark")
            << QStringList{"pack Fay Clark", "adults", "pack Kim Hart", "scouts", "remove 2"}
            << QStringList{"Scout:5"} << "pack" << "-X----" << true;
        // Dan 3, Fay 5 and Cal 2 are selected. Removing selected row 2 (Fay) clears pack row 2's
        // mark and leaves "X-X---".
        QTest::newRow("removing a row clears its mark")
            << QStringList{"pack Dan Adams", "pack Fay Clark", "pack Cal Jones", "remove 2"}
            << QStringList{"Scout:3", "Scout:2"} << "pack" << "X-X---" << true;
        // Once the selected list is empty, Assign Now is disabled again.
        QTest::newRow("removing the last row") << QStringList{"pack Cal Jones", "remove 1"} << QStringList{} << "pack"
                                               << "------" << false;
        QTest::newRow(">> empties the list") << QStringList{"pack Cal Jones", "pack Dan Adams", ">>"}
                                             << QStringList{} << "pack" << "------" << false;
        // Choosing a den fills its lists with marks for people already selected on the pack tab:
        // Ann Smith is row 2 of Wolf Den 3's scouts.
        QTest::newRow("den lists mark the selected")
            << QStringList{"pack Ann Smith", "adults", "pack Ida Moss", "tab 1", "den Wolf Den 3"}
            << QStringList{"Scout:1", "Adult:1"} << "scouts" << "-X" << true;
        QTest::newRow("den lists mark the selected leaders")
            << QStringList{"pack Ann Smith", "adults", "pack Ida Moss", "tab 1", "den Wolf Den 3"}
            << QStringList{"Scout:1", "Adult:1"} << "leaders" << "-X" << true;
        // Ann is picked by double-click. <<scouts adds only Cal (2), and <<leaders adds Kim (5)
        // and Ida (1), which leaves both leader rows marked.
        QTest::newRow("den << of scouts, then of leaders")
            << QStringList{"tab 1", "den Wolf Den 3", "scout Ann Smith", "<<scouts", "<<leaders"}
            << QStringList{"Scout:1", "Scout:2", "Adult:5", "Adult:1"} << "leaders" << "XX" << true;
        QTest::newRow("removing on the den tab clears the leader's mark")
            << QStringList{"tab 1", "den Wolf Den 3", "scout Cal Jones", "leader Ida Moss", "remove 2"}
            << QStringList{"Scout:2"} << "leaders" << "--" << true;
        QTest::newRow("removing on the den tab clears the scout's mark")
            << QStringList{"tab 1", "den Wolf Den 3", "scout Cal Jones", "leader Ida Moss", "remove 1"}
            << QStringList{"Adult:1"} << "scouts" << "--" << true;
        // With no den chosen, both den lists are header-only, so select-all adds nothing and there
        // are no marks to show.
        QTest::newRow("leaders << before any den") << QStringList{"tab 1", "<<leaders", "<<scouts"} << QStringList{}
                                                   << "leaders" << "" << false;
        QTest::newRow("den without scouts") << QStringList{"tab 1", "den Webelos Den 4", "<<scouts"} << QStringList{}
                                            << "scouts" << "" << false;
        // Returning to tab 0 marks the pack rows picked on the den tab: Cal Jones and Ann Smith
        // are pack rows 3 and 4.
        QTest::newRow("tab 0 again shows the den's picks")
            << QStringList{"tab 1", "den Wolf Den 3", "<<scouts", "tab 0"} << QStringList{"Scout:2", "Scout:1"}
            << "pack" << "--XX--" << true;
        QTest::newRow("tab 1 again shows the pack's picks")
            << QStringList{"tab 1", "den Wolf Den 3", "tab 0", "pack Cal Jones", "tab 1"} << QStringList{"Scout:2"}
            << "scouts" << "X-" << true;
        // The den box emptied by a drop-down without a pick: tab 1 keeps the
        // den lists as they were, blind to the pack tab's picks.
        QTest::newRow("stale den list: double-click")
            << QStringList{"tab 1", "den Wolf Den 3", "dropden", "tab 0", "pack Ann Smith", "tab 1", "scout Ann Smith"}
            << QStringList{"Scout:1"} << "scouts" << "-X" << true;
        // The stale list still holds Cal and Ann but does not show Ann's pick from the pack tab.
        // << therefore selects her again by kind and key check, giving only Scout:1 and Scout:2.
        QTest::newRow("stale den list: <<")
            << QStringList{"tab 1", "den Wolf Den 3", "dropden", "tab 0", "pack Ann Smith", "tab 1", "<<scouts"}
            << QStringList{"Scout:1", "Scout:2"} << "scouts" << "XX" << true;
        // With nothing selected, Assign Now is disabled, yet the stale den list still shows Ann's
        // mark.
        QTest::newRow("stale den list: a removed pick stays marked")
            << QStringList{"tab 1", "den Wolf Den 3", "scout Ann Smith", "dropden", "tab 0", "remove 1", "tab 1"}
            << QStringList{} << "scouts" << "-X" << false;
    }
    void selectionAndMarks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, chosen);
        QFETCH(QString, list);
        QFETCH(QString, listMarks);
        QFETCH(bool, canAssign);
        openWindow();
        for (const QString& s : steps) {
            step(s);
            // Later steps would act on a state the failed step never reached, so the loop stops at
            // the first failure.
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(selected(w->fgSelected), chosen);
        // The list string picks which grid's marks to compare. Any value other than "pack" or
        // "scouts" selects the adult den list.
        FlexGrid* g = list == QLatin1String("pack")     ? w->fgSelectFrom
                      : list == QLatin1String("scouts") ? w->fgSelScoutsFromByDen
                                                        : w->fgSelAdultsFromByDen;
        QCOMPARE(marks(g), listMarks);
        QCOMPARE(w->cmdAssignAward->isEnabled(), canAssign);
        // The selected list's rows copy the source rows.
        for (int r = 1; r < w->fgSelected->Rows(); ++r)
            QCOMPARE(w->fgSelected->TextMatrix(r, 0), QStringLiteral(" "));
    }

    void selectedRowsCopyTheSource()
    {
        openWindow();
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Fay Clark")));
        QTest::mouseClick(w->optListOfAdults, Qt::LeftButton);
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Ida Moss")));
        FlexGrid* sel = w->fgSelected;
        QCOMPARE(column(sel, 1), (QStringList{"Fay Clark", "Ida Moss"}));
        // Column 2 carries the den shown in the source row, so Fay Clark, who has no den, shows
        // "NA".
        QCOMPARE(column(sel, 2), (QStringList{"NA", "3"}));
        QCOMPARE(column(sel, 3), (QStringList{"Scout", "Adult"}));
        QCOMPARE(column(sel, 4), (QStringList{"5", "1"}));
        // Removing row 1 of 2 moves row 2 up.
        doubleClickRow(sel, 1);
        QCOMPARE(column(sel, 1), QStringList{"Ida Moss"});
    }

    void doubleClickOnNoRowDoesNothing()
    {
        openWindow();
        w->SSTabAssignInsignias->setCurrentIndex(1);
        // The signal is emitted on header-only grids, where no data row is current, and none of
        // them adds anything.
        for (FlexGrid* g : {w->fgSelected, w->fgSelScoutsFromByDen, w->fgSelAdultsFromByDen})
            emit g->DblClick();
        QCOMPARE(w->fgSelected->Rows(), 1);
        w->SSTabAssignInsignias->setCurrentIndex(0);
        // With the current row on the header, a double-click on the pack list selects nothing even
        // though the list has data rows.
        w->fgSelectFrom->SetRow(0);
        emit w->fgSelectFrom->DblClick();
        QCOMPARE(w->fgSelected->Rows(), 1);
        QVERIFY(!w->cmdAssignAward->isEnabled());
    }

    void clearAllEmptiesEverything()
    {
        openWindow();
        doubleClickRow(w->fgSelectFrom, 1);
        doubleClickRow(w->fgSelectFrom, 2);
        choose(w->cboAward, QStringLiteral("Archery Belt Loop"));
        w->txtAssignDate->setText(QStringLiteral("3/5/2004"));
        // Clear All empties the award box, the date and the selected list, clears every pack mark
        // and disables Assign Now.
        QTest::mouseClick(w->cmdClearAll, Qt::LeftButton);
        QCOMPARE(w->cboAward->count(), 0);
        QCOMPARE(w->cboAward->currentText(), QString());
        QCOMPARE(w->txtAssignDate->text(), QString());
        QCOMPARE(w->fgSelected->Rows(), 1);
        QCOMPARE(marks(w->fgSelectFrom), QStringLiteral("------"));
        QVERIFY(!w->cmdAssignAward->isEnabled());
    }

    void openedFromTheFormsMenu()
    {
        // Windows::Show creates or raises the main window by name. The cast fails, and QVERIFY
        // stops the test, if it is not the expected main window type.
        auto* main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
        QVERIFY(main);
        main->mnuAssignInsignias->trigger();
        auto* first = Windows::Find<frmAssignInsignias>(QStringLiteral("frmAssignInsignias"));
        QVERIFY(first);
        // The form lives inside an MDI subwindow of the main window's area.
        QVERIFY(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
        QCOMPARE(main->mdiArea->subWindowList().size(), 1);
        QCOMPARE(main->mnuAssignInsignias->text(), QStringLiteral("&Assign Awards ..."));

        // A zero wait lets queued events from opening the window run before the double-click.
        QTest::qWait(0);
        doubleClickRow(first->fgSelectFrom, 1);
        QCOMPARE(first->fgSelected->Rows(), 2);
        // Triggering the menu again reuses the open window. The subwindow count stays at 1 and the
        // selection made above is kept.
        main->mnuAssignInsignias->trigger(); // the same window again
        QCOMPARE(Windows::Find<frmAssignInsignias>(QStringLiteral("frmAssignInsignias")), first);
        QCOMPARE(main->mdiArea->subWindowList().size(), 1);

        // QPointer becomes null once the window object is deleted. QTRY_VERIFY polls because the
        // deletion comes after the click returns.
        QPointer<frmAssignInsignias> closed(first);
        QTest::mouseClick(first->cmdExit, Qt::LeftButton);
        QTRY_VERIFY(closed.isNull());
        QVERIFY(!Windows::Find(QStringLiteral("frmAssignInsignias")));
        QTRY_COMPARE(main->mdiArea->subWindowList().size(), 0);

        // Reopened: a fresh window with nothing selected.
        main->mnuAssignInsignias->trigger();
        auto* second = Windows::Find<frmAssignInsignias>(QStringLiteral("frmAssignInsignias"));
        QVERIFY(second);
        QCOMPARE(second->fgSelected->Rows(), 1);
        QVERIFY(!second->cmdAssignAward->isEnabled());
        // Closing the main window also closes the form inside it, which the polling check below
        // waits for.
        Windows::Close(QStringLiteral("mdiPellmark"));
        QTRY_VERIFY(!Windows::Find(QStringLiteral("frmAssignInsignias")));
    }
};

QTEST_MAIN(tst_frmAssignInsignias)
#include "tst_frmAssignInsignias.moc"
