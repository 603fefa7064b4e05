#pragma once
// What the report dialogs' tests share: a program folder with a database and
// the program's layout files, scripted message boxes, printing into a PDF
// file instead of a printer, a small pack put in by SQL, the dialogs in their
// window slots, and the report control's settings written as short lines.

#include "../platform/ReportFixture.h" // the rows of a pack, as the engine's tests put them in

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/DateText.h"

#include <QApplication>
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
        folder.copyReportLayouts();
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

    // The detail rows of the last run of `control` (main report, or the
    // sub-report named), each as its values of `columns` joined by "/", in
    // the order printed. Dates are written in the storage form
    // ("2024-03-05", "2024-03-05 10:30:00").
    static QStringList printedRows(const ReportControl* control, const QStringList& columns,
                                   const QString& subReport = QString())
    {
        QStringList rows;
        if (!control->LastDocument())
            return rows;
        for (const report::PrintedRow& row : control->LastDocument()->detailRows(subReport)) {
            QStringList values;
            for (const QString& column : columns) {
                const QVariant v = row.values.value(column);
                if (v.typeId() == QMetaType::QDateTime)
                    values << isoDateText(v.toDateTime());
                else if (v.typeId() == QMetaType::QDate)
                    values << v.toDate().toString(Qt::ISODate);
                else
                    values << v.toString();
            }
            rows << values.join(QLatin1Char('/'));
        }
        return rows;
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
    static void addSmallPack()
    {
        using R = ReportFixture;
        R::addDen(1, 1, QStringLiteral("Tiger"), QStringLiteral("Stripes"));
        R::addDen(2, 2, QStringLiteral("Wolf"), QStringLiteral("Howlers"));
        R::addDen(3, 3, QStringLiteral("Bear"), QStringLiteral("Grizzlies"), QStringLiteral("N"));
        R::addDen(4, 4, QStringLiteral("Webelos"), QStringLiteral("Arrows"));

        R::addScout(12, QStringLiteral("Pat"), QStringLiteral("J"), QStringLiteral("Doe"), 2);
        R::addScout(5, QStringLiteral("Ann"), QString(), QStringLiteral("Baker"), 1);
        R::addScout(7, QStringLiteral("Zed"), QStringLiteral("Q"), QStringLiteral("Young"), 2, QStringLiteral("N"));
        R::addScout(3, QStringLiteral(" Carl "), QStringLiteral("M "), QStringLiteral("Adams "), QVariant());

        R::addAdult(1, QStringLiteral("Lee"), QStringLiteral("R"), QStringLiteral("Hart"));
        R::addAdult(2, QStringLiteral("Kim"), QString(), QStringLiteral("Stone"), QStringLiteral("Y"), 2);
        R::addAdult(4, QStringLiteral("Old"), QStringLiteral("T"), QStringLiteral("Timer"), QStringLiteral("N"));
        R::addDenPosition(1, 2, QStringLiteral("Den Leader"), 1);
        R::addDenPosition(2, 1, QStringLiteral("Tiger Cub Coach"), 1);
        R::addDenPosition(4, 2, QStringLiteral("Asst. Den Leader"), 2);
        R::addPackPosition(1, QStringLiteral("Cub Master"), 1);

        R::addAward(1, QStringLiteral("Bobcat"), QStringLiteral("Rank Advancement"),
                    QStringLiteral("The first rank of every new scout: the promise, the law, the handshake, the "
                                   "salute and the sign, learned with a parent and shown to the den leader."));
        R::addAward(2, QStringLiteral("Chess"), QStringLiteral("Belt Loop"), QStringLiteral("Learn the game."));
        R::addAward(3, QStringLiteral("Arrow of Light"), QStringLiteral("Rank Advancement"));

        R::giveScout(12, 1, QStringLiteral("2024-03-05"));
        R::giveScout(12, 2, QStringLiteral("2024-03-05 10:30:00"));
        R::giveScout(12, 3, QStringLiteral("2024-12-01"));
        R::giveScout(5, 2, QStringLiteral("2024-03-04"));
        R::giveScout(5, 1, QStringLiteral("2024-03-06"));
        R::giveScout(7, 1, QStringLiteral("2024-03-05"));
        R::giveScout(3, 2, QStringLiteral("2023-12-31"));
        R::giveAdult(1, 1, QStringLiteral("2024-03-05"));
        R::giveAdult(2, 2, QStringLiteral("2024-04-01"));
        R::giveAdult(4, 2, QStringLiteral("2024-03-05"));
    }
};
