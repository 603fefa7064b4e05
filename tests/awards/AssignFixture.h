#pragma once
// What the tests of the award assignment window share: a database in a
// temporary program folder seeded with dens, scouts, adults and awards, the
// window shown and active, an event log that records its entries, readings
// of the window's grids and lists, and a script language for its selections
// (step).
//
// A test class derives from AssignWindowTest and runs initCase, cleanupCase,
// initEach and cleanupEach from its slots initTestCase, cleanupTestCase,
// init and cleanup.

#include "TestSupport.h"

#include "awards/frmAssignInsignias.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/EventLog.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {


class RecordingLog : public EventLog {
public:
    void Write(EntryType, const QString& text) noexcept override { entries << text; }
    QStringList entries;
};

// Data rows of one grid column.
QStringList column(const FlexGrid* g, int col)
{
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

// The marks of a source list as one text: "X" for a marked row, "-" for
// an unmarked one.
QString marks(const FlexGrid* g)
{
    QString out;
    for (int r = 1; r < g->Rows(); ++r)
        out += g->TextMatrix(r, 0) == QLatin1String("X") ? QLatin1Char('X') : QLatin1Char('-');
    return out;
}

// The selected list as "Kind:id" entries.
QStringList selected(const FlexGrid* g)
{
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, 3) + QLatin1Char(':') + g->TextMatrix(r, 4);
    return out;
}

// A double-click with the mouse on a data row, as a user gives it: press and
// release, then the double-click.
void doubleClickRow(FlexGrid* g, int row)
{
    QVERIFY2(g->isVisible(), qPrintable(g->objectName() + " is not shown"));
    const QModelIndex index = g->model()->index(row - 1, 0);
    g->scrollTo(index);
    const QPoint p = g->visualRect(index).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

// Drops a list down (which refills it) and picks the entry with `text`.
void choose(QComboBox* box, const QString& text)
{
    box->showPopup();
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text + " is not in " + box->objectName()));
    box->setCurrentIndex(index);
    box->hidePopup();
}

QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class AssignWindowTest : public QObject {
protected:
    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<frmAssignInsignias> w;
    RecordingLog log;

    void seed()
    {
        dao::Database& db = MainDB;
        const auto den = [&](int id, int number, const char* type, const char* active) {
            db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active)"
                                      " Values (?, ?, ?, ?, ?, ?)"),
                       {id, number, QString::fromLatin1(type), QStringLiteral("Den"), 2001, QString::fromLatin1(active)});
        };
        den(1, 3, "Wolf", "Y");
        den(2, 1, "Tiger", "Y");
        den(3, 2, "Bear", "N");    // no longer active
        den(4, 3, "Wolf", "Y");    // same type and number as den 1
        den(5, 4, "Webelos", "Y"); // no active scouts, no adults

        const auto person = [&](const char* table, int id, const char* first, const char* mi, const char* last,
                                const char* active, QVariant denId) {
            const QString idField = QString::fromLatin1(table) == QLatin1String("Scouts") ? QStringLiteral("Scout_SID")
                                                                                           : QStringLiteral("Adult_SID");
            db.Execute(QStringLiteral("Insert Into %1 (%2, First_Name, MI, Last_Name, Active, Assigned_Den_SID)"
                                      " Values (?, ?, ?, ?, ?, ?)")
                           .arg(QString::fromLatin1(table), idField),
                       {id, QString::fromLatin1(first), QString::fromLatin1(mi), QString::fromLatin1(last),
                        QString::fromLatin1(active), denId});
        };
        const QVariant noDen;
        person("Scouts", 1, "Ann", "B", "Smith", "Y", 1);
        person("Scouts", 2, "Cal", "", "Jones", "Y", 1);
        person("Scouts", 3, "Dan", "", "Adams", "Y", noDen);
        person("Scouts", 4, "Eve", "", "Brown", "N", 1);
        person("Scouts", 5, "Fay", "", "Clark", "Y", 99); // a den that does not exist
        person("Scouts", 6, "Gus", "A", "Smith", "Y", 3);  // an inactive den
        person("Scouts", 7, "Gus", "", "Smith", "Y", 2);
        person("Scouts", 8, "Hal", "", "Young", "N", 5);
        person("Adults", 1, "Ida", "", "Moss", "Y", 1);
        person("Adults", 2, "Jon", "", "Reed", "Y", noDen);
        person("Adults", 5, "Kim", "", "Hart", "Y", 1);
        person("Adults", 6, "Lou", "", "Ames", "N", 1);

        const auto award = [&](int id, const char* name, const char* type) {
            db.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description)"
                                      " Values (?, ?, ?, ?)"),
                       {id, QString::fromLatin1(name), QString::fromLatin1(type), QStringLiteral(" ")});
        };
        award(12, "Bobcat", "Rank Advancement");
        award(3, "Arrow of Light", "Rank Advancement");
        award(7, "Archery", "Belt Loop");
        award(8, "Archery", "Activity Badge Pin");
    }

    void openWindow()
    {
        w = std::make_unique<frmAssignInsignias>();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // The pack-list row of a scout or adult by name.
    int packRow(const QString& name) const
    {
        return column(w->fgSelectFrom, 1).indexOf(name) + 1;
    }

    int count(const char* table) { return rowCount(MainDB, QStringLiteral("Select * From %1").arg(QLatin1String(table))); }

    // Runs one step of a selection script (see selectionAndMarks_data).
    void step(const QString& s)
    {
        const QString verb = s.section(QLatin1Char(' '), 0, 0);
        const QString arg = s.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("pack"))
            doubleClickRow(w->fgSelectFrom, packRow(arg));
        else if (verb == QLatin1String("scout"))
            doubleClickRow(w->fgSelScoutsFromByDen, column(w->fgSelScoutsFromByDen, 1).indexOf(arg) + 1);
        else if (verb == QLatin1String("leader"))
            doubleClickRow(w->fgSelAdultsFromByDen, column(w->fgSelAdultsFromByDen, 1).indexOf(arg) + 1);
        else if (verb == QLatin1String("remove"))
            doubleClickRow(w->fgSelected, arg.toInt());
        else if (verb == QLatin1String("adults"))
            QTest::mouseClick(w->optListOfAdults, Qt::LeftButton);
        else if (verb == QLatin1String("scouts"))
            QTest::mouseClick(w->optListOfScouts, Qt::LeftButton);
        else if (verb == QLatin1String("tab"))
            w->SSTabAssignInsignias->setCurrentIndex(arg.toInt());
        else if (verb == QLatin1String("den"))
            choose(w->comDen, arg);
        else if (verb == QLatin1String("dropden")) { // drop the den list down, pick nothing
            w->comDen->showPopup();
            w->comDen->hidePopup();
        } else if (verb == QLatin1String("<<"))
            QTest::mouseClick(w->cmdSelectAllSel, Qt::LeftButton);
        else if (verb == QLatin1String(">>"))
            QTest::mouseClick(w->cmdUnSelAll, Qt::LeftButton);
        else if (verb == QLatin1String("<<scouts"))
            QTest::mouseClick(w->cmdSelAllByDenScouts, Qt::LeftButton);
        else if (verb == QLatin1String("<<leaders"))
            QTest::mouseClick(w->cmdSelAllByDenAdults, Qt::LeftButton);
        else
            QFAIL(qPrintable("unknown step " + s));
    }

    void initCase()
    {
        SetEventLog(&log);
    }
    void cleanupCase()
    {
        SetEventLog(nullptr);
    }

    void initEach()
    {
        folder = std::make_unique<TempAppFolder>();
        folder->installCurrentDb();
        seed();
        CalendarDate.clear();
    }

    void cleanupEach()
    {
        Windows::Close(QStringLiteral("mdiPellmark"));
        w.reset();
        folder.reset();
    }
};
