#pragma once
// What the report dialogs' tests share: a program folder with a database and
// the program's layout files, scripted message boxes, printing into a PDF
// file instead of a printer, a small pack put in by SQL, the dialogs in their
// window slots, and the report control's settings written as short lines.

#include "TestSupport.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/report/PreviewWindow.h" // the control's Preview() needs the full class
#include "platform/report/ReportControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// The dialogs' window slots.
inline const QStringList& reportDialogs()
{
    static const QStringList names{"dlgReportSelect1", "dlgAwardsList", "dlgScoutList", "dlgAdultList",
                                   "dlgCombinedRoster"};
    return names;
}

struct ReportDb {
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    ErrorReportCatcher errors;

    ReportDb()
    {
        folder.installCurrentDb();
        // The layout files lie beside the program; the tests' program folder
        // gets copies of them.
        const QDir shipped = QFileInfo(QStringLiteral(SHIPPED_DATABASE)).absoluteDir();
        for (const QString& name : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files))
            QFile::copy(shipped.filePath(name), folder.file(name));
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, printed());
    }
    ~ReportDb()
    {
        for (const QString& name : reportDialogs())
            Windows::Close(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::System);
    }
    ReportDb(const ReportDb&) = delete;
    ReportDb& operator=(const ReportDb&) = delete;

    // The PDF file that stands for the printer.
    QString printed() const { return folder.file(QStringLiteral("printed.pdf")); }

    // The dialog in its slot, as the Reports menu loads it, shown without
    // blocking.
    template <class Dialog>
    Dialog* open(const QString& slot)
    {
        auto* dialog = Windows::Load<Dialog>(slot);
        dialog->show();
        return dialog;
    }

    // --- The pack ---------------------------------------------------------------
    void addDen(int sid, const QString& type, int number, const QString& active = QStringLiteral("Y"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, "
                                      "Active) Values (?, ?, ?, ?, 2020, ?)"),
                       {sid, number, type, type + QStringLiteral("s"), active});
    }
    void addScout(int sid, const QString& first, const QVariant& mi, const QString& last, const QVariant& den,
                  const QString& active = QStringLiteral("Y"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Assigned_Den_SID, "
                                      "Phone, Address, City, State, Zip_Code, Active) "
                                      "Values (?, ?, ?, ?, ?, '555-0100', '1 Elm St', 'Norvel', 'ST', '12345', ?)"),
                       {sid, first, mi, last, den, active});
    }
    void addAdult(int sid, const QString& first, const QVariant& mi, const QString& last,
                  const QString& active = QStringLiteral("Y"), const QVariant& oldDen = QVariant())
    {
        MainDB.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, MI, Last_Name, Assigned_Den_SID, "
                                      "Phone, Address, City, State, Zip_Code, Active) "
                                      "Values (?, ?, ?, ?, ?, '555-0200', '2 Oak St', 'Norvel', 'ST', '12345', ?)"),
                       {sid, first, mi, last, oldDen, active});
    }
    void leadDen(int adult, int den, const QString& title, int sortOrder)
    {
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) "
                                      "Values (?, ?, ?, ?)"),
                       {adult, den, title, sortOrder});
    }
    void leadPack(int adult, const QString& title, int sortOrder)
    {
        MainDB.Execute(QStringLiteral("Insert Into Leader_Pack_Assn (Leader_SID, Position_Title, Sort_Order) "
                                      "Values (?, ?, ?)"),
                       {adult, title, sortOrder});
    }
    void addAward(int sid, const QString& name, const QString& type, const QString& description)
    {
        MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, "
                                      "Description) Values (?, ?, ?, ?)"),
                       {sid, name, type, description});
    }
    // A given award; `date` in the storage form ("2024-03-05", or with a
    // time of day "2024-03-05 10:30:00").
    void giveScout(int scout, int award, const QString& date)
    {
        give(QStringLiteral("Assigned_Awards_Scouts"), QStringLiteral("Scout_SID"), scout, award, date);
    }
    void giveAdult(int adult, int award, const QString& date)
    {
        give(QStringLiteral("Assigned_Awards_Adults"), QStringLiteral("Adult_SID"), adult, award, date);
    }

    // --- The settings of a report control, one line each -------------------------
    // "ReportFile=@/ScoutPhoneList.rpt", "DataSourcePath(1)=", "34=true",
    // "StartReport": the name (the dispatch id for the unnamed settings), the
    // index in parentheses, "=" and the value, with the program folder as "@".
    static QStringList settings(const ReportControl* control)
    {
        QStringList lines;
        for (const ReportSetting& s : control->Settings()) {
            if (s.dispatchId == crDispatch::StartReport) {
                lines << QStringLiteral("StartReport");
                continue;
            }
            QString line = s.name.isEmpty() ? QString::number(s.dispatchId) : s.name;
            if (s.index >= 0)
                line += QStringLiteral("(%1)").arg(s.index);
            QString value = s.value.toString();
            if (value.startsWith(AppFolder))
                value = QLatin1Char('@') + value.mid(AppFolder.size());
            lines << line + QLatin1Char('=') + value;
        }
        return lines;
    }

    // A small pack:
    //   dens 1 Tiger 1, 2 Wolf 2, 3 Bear 3 (inactive), 4 Webelos 4;
    //   scouts 12 Pat J Doe (Wolf 2), 5 Ann Baker without initial (Tiger 1),
    //     7 Zed Q Young (Wolf 2, inactive), 3 Carl M Adams (no den), stored
    //     with blanks around the names;
    //   adults 1 Lee R Hart (den leader of Wolf 2, Cub Master), 2 Kim Stone
    //     without initial (coach of Tiger 1; the old den link names Wolf 2),
    //     4 Old T Timer (Wolf 2, inactive);
    //   awards 1 Bobcat, 2 Chess, 3 Arrow of Light;
    //   given to scouts: Pat 1 on 3/5/2024, 2 on 3/5/2024 at 10:30, 3 on
    //     12/1/2024; Ann 2 on 3/4/2024, 1 on 3/6/2024; Zed 1 on 3/5/2024;
    //     Carl 2 on 12/31/2023;
    //   given to adults: Lee 1 on 3/5/2024; Kim 2 on 4/1/2024; Old 2 on 3/5/2024.
    void addSmallPack()
    {
        addDen(1, QStringLiteral("Tiger"), 1);
        addDen(2, QStringLiteral("Wolf"), 2);
        addDen(3, QStringLiteral("Bear"), 3, QStringLiteral("N"));
        addDen(4, QStringLiteral("Webelos"), 4);

        addScout(12, QStringLiteral("Pat"), QStringLiteral("J"), QStringLiteral("Doe"), 2);
        addScout(5, QStringLiteral("Ann"), QVariant(), QStringLiteral("Baker"), 1);
        addScout(7, QStringLiteral("Zed"), QStringLiteral("Q"), QStringLiteral("Young"), 2, QStringLiteral("N"));
        addScout(3, QStringLiteral(" Carl "), QStringLiteral("M "), QStringLiteral("Adams "), QVariant());

        addAdult(1, QStringLiteral("Lee"), QStringLiteral("R"), QStringLiteral("Hart"));
        addAdult(2, QStringLiteral("Kim"), QVariant(), QStringLiteral("Stone"), QStringLiteral("Y"), 2);
        addAdult(4, QStringLiteral("Old"), QStringLiteral("T"), QStringLiteral("Timer"), QStringLiteral("N"));
        leadDen(1, 2, QStringLiteral("Den Leader"), 1);
        leadDen(2, 1, QStringLiteral("Tiger Cub Coach"), 1);
        leadDen(4, 2, QStringLiteral("Asst. Den Leader"), 2);
        leadPack(1, QStringLiteral("Cub Master"), 1);

        addAward(1, QStringLiteral("Bobcat"), QStringLiteral("Rank Advancement"),
                 QStringLiteral("The first rank of every new scout: the promise, the law, the handshake, the "
                                "salute and the sign, learned with a parent and shown to the den leader."));
        addAward(2, QStringLiteral("Chess"), QStringLiteral("Belt Loop"), QStringLiteral("Learn the game."));
        addAward(3, QStringLiteral("Arrow of Light"), QStringLiteral("Rank Advancement"), QStringLiteral(" "));

        giveScout(12, 1, QStringLiteral("2024-03-05"));
        giveScout(12, 2, QStringLiteral("2024-03-05 10:30:00"));
        giveScout(12, 3, QStringLiteral("2024-12-01"));
        giveScout(5, 2, QStringLiteral("2024-03-04"));
        giveScout(5, 1, QStringLiteral("2024-03-06"));
        giveScout(7, 1, QStringLiteral("2024-03-05"));
        giveScout(3, 2, QStringLiteral("2023-12-31"));
        giveAdult(1, 1, QStringLiteral("2024-03-05"));
        giveAdult(2, 2, QStringLiteral("2024-04-01"));
        giveAdult(4, 2, QStringLiteral("2024-03-05"));
    }

private:
    void give(const QString& table, const QString& idField, int person, int award, const QString& date)
    {
        const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
        MainDB.Execute(QStringLiteral("Insert Into %1 (%2, Insignia_SID, Date_Assigned, Year, Month) "
                                      "Values (?, ?, ?, ?, ?)")
                           .arg(table, idField),
                       {person, award, date, day.year(), day.month()});
    }
};
