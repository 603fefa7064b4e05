#pragma once
// What the adult window's tests share: the record-window fixture
// (RecordWindowFixture.h) on the adult window, and rows put in by SQL.

#include "RecordWindowFixture.h"

#include "leaders/frmAdults.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

struct AdultDb : RecordWindowFixture<frmAdults> {
    AdultDb()
        : RecordWindowFixture(QStringLiteral("frmAdults"))
    {
    }

    void addDen(int sid, const QString& type, int number, const QString& active = QStringLiteral("Y"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, "
                                      "Active) Values (?, ?, ?, ?, ?, ?)"),
                       {sid, number, type, type + QStringLiteral(" den"), 2000, active});
    }

    // An adult with its names and Active; `more` sets further fields.
    void addAdult(int sid, const QString& first, const QString& last, const QVariant& mi = QString(),
                  const QVariant& active = QStringLiteral("Y"), const QVariantMap& more = {})
    {
        QStringList cols{QStringLiteral("Adult_SID"), QStringLiteral("First_Name"), QStringLiteral("Last_Name"),
                         QStringLiteral("MI"), QStringLiteral("Active")};
        QVariantList values{sid, first, last, mi, active};
        for (auto it = more.begin(); it != more.end(); ++it) {
            cols << it.key();
            values << it.value();
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        MainDB.Execute(QStringLiteral("Insert Into Adults (%1) Values (%2)")
                           .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
    }

    // A den position (title and rank as given).
    void addDenPosition(int adult, int den, const QVariant& title = QStringLiteral("Den Leader"),
                        const QVariant& rank = 1)
    {
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, "
                                      "Sort_Order) Values (?, ?, ?, ?)"),
                       {adult, den, title, rank});
    }

    void addPackPosition(int adult, const QVariant& title = QStringLiteral("Cub Master"), const QVariant& rank = 1)
    {
        MainDB.Execute(
            QStringLiteral("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) Values (?, ?, ?)"),
            {title, adult, rank});
    }

    void addInsignia(int sid, const QString& name, const QString& type = QStringLiteral("Pin"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type) "
                                      "Values (?, ?, ?)"),
                       {sid, name, type});
    }

    void giveAward(int adult, int insignia, const QVariant& date)
    {
        MainDB.Execute(QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned) "
                                      "Values (?, ?, ?)"),
                       {adult, insignia, date});
    }

    QVariant field(int sid, const QString& name)
    {
        return scalar(MainDB, QStringLiteral("Select %1 From Adults Where Adult_SID = ?").arg(name), {sid});
    }

    int adults() { return rowCount(MainDB, QStringLiteral("Select * From Adults")); }

    QStringList listTexts() const { return texts(window->lbAdults); }

    // The enabled state of the buttons, as a string of 1 and 0 in the order
    // First, Prev, Next, Last, New, Save, Delete, Find.
    QString buttons() const
    {
        return nav() + bits({window->cmdNew, window->cmdSave, window->cmdDelete, window->cmdFind});
    }

    // New, Delete, Find and the two award buttons that New turns off.
    QString newStateButtons() const
    {
        return bits({window->cmdNew, window->cmdDelete, window->cmdFind, window->cmdAddAward, window->cmdDeleteAward});
    }

    // The award grid's data rows, column 1 and 2 joined by "|".
    QStringList awardRows() const
    {
        QStringList rows;
        FlexGrid* g = window->fgAdultsAwards;
        for (int r = 1; r < g->Rows(); ++r)
            rows << g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2);
        return rows;
    }

    // The names of the adult list's entries under the filters: sets the view
    // and the den filter as a user does.
    void setView(const QString& view)
    {
        QRadioButton* o = view == QLatin1String("Active")     ? window->optActive
                          : view == QLatin1String("Inactive") ? window->optInactive
                                                               : window->optActive_Inactive;
        o->click();
    }
};

// Three active adults Adams, Baker and Clark (ids 1, 2, 3), one inactive
// adult, Dunn (id 4), and one den, Lion Den 1 (id 50), so that the den
// filter's list has a den.
inline void addThree(AdultDb& db)
{
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    db.addAdult(3, QStringLiteral("Cal"), QStringLiteral("Clark"));
    db.addAdult(4, QStringLiteral("Dan"), QStringLiteral("Dunn"), QString(), QStringLiteral("N"));
}
