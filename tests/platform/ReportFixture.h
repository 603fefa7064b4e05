#pragma once
// What the report engine's tests share: a program folder with the report
// layout files and a database holding a few dens, scouts, adults with their
// positions, awards and given awards; a window that holds a report control;
// the scripted message boxes.

#include "TestSupport.h"

#include "core/Module1.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportControl.h"

#include <QDialog>
#include <QFile>
#include <QTest>

#include <memory>

struct ReportFixture {
    TempAppFolder folder;
    ScriptedMsgBox boxes;
    std::unique_ptr<QDialog> window;
    ReportControl* control = nullptr;

    explicit ReportFixture(bool withData = true)
    {
        // One empty database made per test run, copied for each test.
        static TempAppFolder made;
        static const QString empty = made.makeCurrentDb();
        QFile::copy(empty, folder.file(QStringLiteral("Dravenly11.mdb")));
        AppFolder = folder.path();
        DbFileName = QStringLiteral("/Dravenly11.mdb");
        MainDB = dao::OpenDatabase(AppFolder + DbFileName);
        folder.copyReportLayouts();
        if (withData)
            fill();
        window = std::make_unique<QDialog>();
        control = new ReportControl(window.get());
        control->setObjectName(QStringLiteral("crTest"));
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::None);
    }

    ~ReportFixture()
    {
        window.reset();
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::System);
    }

    QString db() const { return AppFolder + DbFileName; }
    QString layout(const QString& name) const { return AppFolder + QLatin1Char('/') + name; }

    // Runs `file` on the program's database with the formula (and heading),
    // printed to a PDF file in the folder so no window opens.
    qint16 run(const QString& file, const QString& formula = QString(), int sources = 1)
    {
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, folder.file(QStringLiteral("out.pdf")));
        prepare(file, crptToPrinter, sources);
        control->SetRecordFilter(formula);
        return control->StartReport();
    }

    // The layout file, then the program's database as data sources 0 to
    // sources - 1 of the main report, and the output target.
    void prepare(const QString& file, int target, int sources = 1)
    {
        control->SetReportFile(layout(file));
        for (int i = 0; i < sources; ++i)
            control->SetDataSourcePath(i, db());
        control->SetOutputTarget(target);
    }

    const report::Document& doc() const { return *control->LastDocument(); }

    // The head of one page: its title and pack lines (the page header's
    // texts but the column captions).
    QStringList pageHead(int page) const
    {
        QStringList out;
        for (const auto& it : doc().pages[page].items)
            if (it.band == report::Band::PageHeader && it.kind == report::PageItem::Text
                && it.font != report::FontRole::Caption)
                out << it.text;
        return out;
    }

    // One column of the detail rows of the last run (main report or a sub-report).
    QStringList rowValues(const QString& column, const QString& subReport = QString()) const
    {
        QStringList out;
        for (const auto& r : doc().detailRows(subReport))
            out << r.values.value(column).toString();
        return out;
    }

    static void exec(const QString& sql, const QVariantList& params = {}) { MainDB.Execute(sql, params); }

    static void addDen(int sid, int number, const QString& type, const QString& name, const QString& active = "Y")
    {
        exec(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) "
                            "Values (?, ?, ?, ?, 2020, ?)"),
             {sid, number, type, name, active});
    }

    static void addScout(int sid, const QString& first, const QString& mi, const QString& last, const QVariant& den,
                         const QString& active = "Y")
    {
        exec(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Phone, Address, City, State, "
                            "Zip_Code, Parent_Name1, Active, Assigned_Den_SID) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?)"),
             {sid, first, mi, last, QStringLiteral("555-01%1").arg(sid, 2, 10, QLatin1Char('0')),
              QStringLiteral("%1 Oak Street").arg(sid), QStringLiteral("Springfield"), QStringLiteral("IL"),
              QStringLiteral("62701"), QStringLiteral("Parent of ") + first, active, den});
    }

    static void addAdult(int sid, const QString& first, const QString& mi, const QString& last,
                         const QString& active = "Y", const QVariant& oldDen = QVariant())
    {
        exec(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, MI, Last_Name, Phone, Email, Active, "
                            "Assigned_Den_SID) Values (?, ?, ?, ?, ?, ?, ?, ?)"),
             {sid, first, mi, last, QStringLiteral("555-02%1").arg(sid, 2, 10, QLatin1Char('0')),
              first.toLower() + QStringLiteral("@example.org"), active, oldDen});
    }

    static void addDenPosition(int adult, int den, const QVariant& title, const QVariant& rank)
    {
        exec(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) Values "
                            "(?, ?, ?, ?)"),
             {adult, den, title, rank});
    }

    static void addPackPosition(int adult, const QString& title, int rank)
    {
        exec(QStringLiteral("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) Values (?, ?, ?)"),
             {title, adult, rank});
    }

    static void addAward(int sid, const QString& name, const QString& type, const QString& description = " ")
    {
        exec(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description) Values "
                            "(?, ?, ?, ?)"),
             {sid, name, type, description});
    }

    static void giveScout(int scout, int award, const QString& date, const QVariant& quantity = QVariant())
    {
        const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
        exec(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, Year, Month, "
                            "Quantity) Values (?, ?, ?, ?, ?, ?)"),
             {scout, award, date, d.year(), d.month(), quantity});
    }

    static void giveAdult(int adult, int award, const QString& date)
    {
        const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
        exec(QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned, Year, Month) "
                            "Values (?, ?, ?, ?, ?)"),
             {adult, award, date, d.year(), d.month()});
    }

    // Dens 1 (Wolf 3), 2 (Bear 5) and the inactive 3 (Tiger 1); scouts 1, 2, 4
    // and 12 active (4 without a den), 3 inactive; adults 1, 2, 4 active, 3
    // inactive, with den and pack positions (adult 4 holds none, though the
    // old den field names den 2); three awards given on and around 3/5/2024.
    static void fill()
    {
        dao::Transaction fill(MainDB);
        addDen(1, 3, QStringLiteral("Wolf"), QStringLiteral("Howlers"));
        addDen(2, 5, QStringLiteral("Bear"), QStringLiteral("Grizzlies"));
        addDen(3, 1, QStringLiteral("Tiger"), QStringLiteral("Stripes"), QStringLiteral("N"));

        addScout(1, QStringLiteral("Ann"), QStringLiteral("B"), QStringLiteral("Adams"), 1);
        addScout(2, QStringLiteral("Carl"), QString(), QStringLiteral("Baker"), 2);
        addScout(3, QStringLiteral("Dora"), QString(), QStringLiteral("Clark"), 1, QStringLiteral("N"));
        addScout(4, QStringLiteral("Eli"), QString(), QStringLiteral("Dunn"), QVariant());
        addScout(12, QStringLiteral("Zed"), QString(), QStringLiteral("Young"), 2);

        addAdult(1, QStringLiteral("Pat"), QStringLiteral("J"), QStringLiteral("Doe"));
        addAdult(2, QStringLiteral("Sam"), QString(), QStringLiteral("Evans"));
        addAdult(3, QStringLiteral("Kim"), QString(), QStringLiteral("Fox"), QStringLiteral("N"));
        addAdult(4, QStringLiteral("Lee"), QString(), QStringLiteral("Green"), QStringLiteral("Y"), 2);
        addDenPosition(1, 1, QStringLiteral("Den Leader"), 1);
        addDenPosition(2, 1, QStringLiteral("Asst. Den Leader"), 2);
        addDenPosition(2, 2, QStringLiteral("Den Leader"), 1);
        addDenPosition(3, 2, QStringLiteral("Den Leader"), 1);
        addPackPosition(1, QStringLiteral("Treasure"), 4);
        addPackPosition(2, QStringLiteral("Cub Master"), 1);

        addAward(1, QStringLiteral("Bobcat"), QStringLiteral("Rank Advancement"));
        addAward(2, QStringLiteral("Chess"), QStringLiteral("Belt Loop"));
        addAward(3, QStringLiteral("Summer Camp"), QStringLiteral("Patch"),
                 QStringLiteral("Given to every scout who spends at least three nights at the council's summer camp "
                                "and takes part in the program of the camp's own staff."));

        giveScout(1, 1, QStringLiteral("2024-03-05"));
        giveScout(1, 2, QStringLiteral("2024-03-05 10:30:00"));
        giveScout(2, 2, QStringLiteral("2024-03-04"));
        giveScout(12, 3, QStringLiteral("2024-03-06"), 2);
        giveScout(3, 1, QStringLiteral("2024-03-05"));
        giveScout(4, 1, QStringLiteral("2024-02-28"));

        giveAdult(1, 3, QStringLiteral("2024-03-05"));
        giveAdult(2, 3, QStringLiteral("2024-03-10"));
        giveAdult(3, 3, QStringLiteral("2024-03-05"));
        giveAdult(4, 2, QStringLiteral("2024-03-05"));
        fill.Commit();
    }

    // Added to fill(): names that differ in letter case (scouts and adults
    // "Davis" and "de la Cruz" beside "Doe", "Dunn" and "Evans"), adult 5 in
    // a den, adult 6 without any position (as adult 4), adult 7 with a pack
    // position only; awards without a type (empty and Null) and one whose
    // name is in lower case; an award given with quantity 3; two awards to buy.
    static void fillPeopleCases()
    {
        dao::Transaction fill(MainDB);
        addScout(5, QStringLiteral("Mateo"), QString(), QStringLiteral("de la Cruz"), 1);
        addScout(6, QStringLiteral("Noah"), QString(), QStringLiteral("Davis"), 1);
        addAdult(5, QStringLiteral("Maria"), QString(), QStringLiteral("de la Cruz"));
        addAdult(6, QStringLiteral("Ann"), QString(), QStringLiteral("Davis"));
        addAdult(7, QStringLiteral("Rosa"), QString(), QStringLiteral("Ortiz"));
        addDenPosition(5, 2, QStringLiteral("Asst. Den Leader"), 2);
        addPackPosition(7, QStringLiteral("Committee Chair"), 2);

        addAward(4, QStringLiteral("Whittling Chip"), QStringLiteral(""));
        exec(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type) Values (5, "
                            "'Arrow of Light', Null)"));
        addAward(6, QStringLiteral("archery"), QStringLiteral("Belt Loop"));

        giveScout(5, 1, QStringLiteral("2024-03-05"), 3);
        giveScout(6, 2, QStringLiteral("2024-03-05"));
        giveAdult(5, 2, QStringLiteral("2024-03-05"));
        giveAdult(6, 1, QStringLiteral("2024-03-05"));

        exec(QStringLiteral("Insert Into Purchase_List (Award_Name, Insignia_Type, Quantity) Values ('Chess', "
                            "'Belt Loop', 3)"));
        exec(QStringLiteral("Insert Into Purchase_List (Award_Name, Insignia_Type, Quantity) Values ('Bobcat', "
                            "'Rank Advancement', 2)"));
        fill.Commit();
    }
    // A pack as a den leader's reports meet it: pack information "Pack 123 –
    // St. Mark's"; 60 active scouts, 35 of them in Wolf Den 3 (so that den
    // runs over a page) and 4 without a den; 25 active adults, among them a
    // pack-only leader (adult 1, Cubmaster), an adult without any position
    // (adult 25) and adults holding positions in two dens; phones with an
    // extension, 40-character e-mail addresses, hyphenated double family
    // names, mixed-case names ("de la Cruz", "McAllister"), long addresses
    // and award names; a scout named in Arabic script (scout 2) and an award
    // described with emoji (award 2); an award whose description runs over
    // more than a page; scout 1 and adult 2 with enough awards to run over a page, one
    // award given with quantity 3; a purchase list whose awards and other
    // items each run over a page.
    static void fillPack()
    {
        dao::Transaction fill(MainDB);
        exec(QStringLiteral("Insert Into PackInfo ([Pack Number], Name) Values (123, ?)"),
             {QStringLiteral("St. Mark's")});
        addDen(1, 1, QStringLiteral("Tiger"), QStringLiteral("Stripes"));
        addDen(2, 3, QStringLiteral("Wolf"), QStringLiteral("Howlers"));
        addDen(3, 5, QStringLiteral("Bear"), QStringLiteral("Grizzlies"));
        addDen(4, 7, QStringLiteral("Webelos"), QStringLiteral("Arrow of Light Trailblazers"));
        const QStringList last{QStringLiteral("Vanderberg-Oyelaran"), QStringLiteral("de la Cruz"),
                               QStringLiteral("McAllister"), QStringLiteral("Martinez-Whitfield"),
                               QStringLiteral("O'Brien"), QStringLiteral("Davis"), QStringLiteral("Evans"),
                               QStringLiteral("van Dyke"), QStringLiteral("Nguyen"), QStringLiteral("Abernathy-Kowalczyk"),
                               QStringLiteral("Schwarzenberger"), QStringLiteral("Lee")};
        const QStringList first{QStringLiteral("Christopher"), QStringLiteral("Mateo"), QStringLiteral("Liam"),
                                QStringLiteral("Alexander"), QStringLiteral("Jo"), QStringLiteral("Maximilian"),
                                QStringLiteral("Noah"), QStringLiteral("Sebastian")};
        auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        auto address = [](int i) {
            return QStringLiteral("%1 North Ridgeville Boulevard Apt. 2%2").arg(12300 + i).arg(i % 10);
        };
        auto awardName = [](int i) {
            return i == 7 ? QStringLiteral("Arrow of Light Rank Advancement Award")
                          : QStringLiteral("Award Number %1 - Outdoor Ethics").arg(i);
        };
        const QString longEmail = QStringLiteral("chrisv.vanderberg-oyelaran@sbcglobal.net"); // 40 characters
        for (int i = 1; i <= 60; ++i) {
            // Wolf Den 3 (den 2) holds scouts 1 to 35; scouts 57 to 60 have no den.
            const int otherDen = i % 3 == 0 ? 1 : i % 3 == 1 ? 3 : 4;
            const QVariant den = i <= 35 ? QVariant(2) : i <= 56 ? QVariant(otherDen) : QVariant();
            const QString l = last[(i - 1) % last.size()];
            const QString f = first[(i - 1) % first.size()];
            exec(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Phone, Address, City, State, "
                                "Zip_Code, Parent_Name1, Parent_Name2, Parent1_Email, Birth_date, Active, "
                                "Assigned_Den_SID) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', ?)"),
                 {i, f, i % 2 ? QStringLiteral("J") : QString(), l,
                  QStringLiteral("(440) 925-%1").arg(9100 + i), address(i),
                  QStringLiteral("North Ridgeville"), QStringLiteral("OH"), QStringLiteral("44039-1234"),
                  QStringLiteral("Maria-Elena ") + l, i % 3 ? QVariant(QStringLiteral("Jonathan ") + l) : QVariant(),
                  longEmail, QStringLiteral("2016-%1-%2").arg(twoDigits(i % 12 + 1), twoDigits(i % 28 + 1)), den});
        }
        for (int i = 1; i <= 25; ++i) {
            const QString l = last[(i + 3) % last.size()];
            exec(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, MI, Last_Name, Phone, WorkPhone, Email, "
                                "Address, City, State, Zip_Code, Active) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"),
                 {i, first[i % first.size()], i % 2 ? QStringLiteral("K") : QString(), l,
                  QStringLiteral("(440) 925-%1 x1234").arg(9200 + i),
                  QStringLiteral("(216) 555-%1 x22105").arg(1000 + i),
                  i % 4 ? longEmail : QStringLiteral("%1@example.org").arg(first[i % first.size()].toLower()), address(i),
                  QStringLiteral("North Ridgeville"), QStringLiteral("OH"), QStringLiteral("44039-1234")});
        }
        // Adult 1 holds a pack position only; adult 25 holds none.
        addPackPosition(1, QStringLiteral("Cubmaster"), 1);
        addPackPosition(2, QStringLiteral("Committee Chair"), 2);
        addPackPosition(3, QStringLiteral("Assistant Cubmaster and Advancement Coordinator"), 3);
        for (int i = 2; i <= 24; ++i)
            addDenPosition(i, 1 + i % 4, i % 3 ? QStringLiteral("Assistant Den Leader") : QStringLiteral("Den Leader"),
                           i % 3 ? 2 : 1);
        addDenPosition(5, 3, QStringLiteral("Den Chief"), 3);

        const QStringList types{QStringLiteral("Rank Advancement"), QStringLiteral("Belt Loop"), QStringLiteral("Pin"),
                                QStringLiteral("Recognition and Special Awards"), QString()};
        for (int i = 1; i <= 24; ++i)
            addAward(i, awardName(i), types[i % types.size()],
                     QStringLiteral("Earned by completing the requirements of award %1, signed off by a den leader.")
                         .arg(i));
        // Scout 2 named in Arabic script; award 2 described with emoji as
        // packs paste them (a family joined by zero-width joiners, a heart
        // with its presentation selector, a skin tone).
        exec(QStringLiteral("Update Scouts Set First_Name = ?, MI = Null, Last_Name = ?, Parent_Name1 = ? "
                            "Where Scout_SID = 2"),
             {QStringLiteral("\u064A\u0648\u0633\u0641"),
              QStringLiteral("\u0639\u0628\u062F \u0627\u0644\u0631\u062D\u0645\u0646 \u0627\u0644\u0643\u0628\u064A\u0631"),
              QStringLiteral("\u0641\u0627\u0637\u0645\u0629 \u0639\u0628\u062F \u0627\u0644\u0631\u062D\u0645\u0646")});
        exec(QStringLiteral("Update Insignias Set Description = ? Where Insignia_SID = 2"),
             {QStringLiteral("Earned by the whole family \U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 "
                             "together \u2764\uFE0F on a campout \U0001F600\U0001F600, thumbs up "
                             "\U0001F44D\U0001F3FD from the den leader \U0001F469\u200D\U0001F692 and the pack "
                             "\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F600 \u2764\uFE0F \U0001F600.")});
        // An award whose description runs over more than a page: a
        // requirements list pasted in, its introduction from a web page
        // with its words joined by no-break spaces.
        QStringList requirements{QStringLiteral(
            "Complete\u00a0each\u00a0of\u00a0the\u00a0requirements\u00a0below\u00a0with\u00a0your\u00a0den\u00a0"
            "or\u00a0family,\u00a0and\u00a0have\u00a0a\u00a0den\u00a0leader\u00a0sign\u00a0off\u00a0each\u00a0one\u00a0"
            "in\u00a0the\u00a0handbook\u00a0before\u00a0the\u00a0award\u00a0is\u00a0presented\u00a0at\u00a0a\u00a0pack\u00a0"
            "meeting.")};
        for (int i = 1; i <= 110; ++i)
            requirements << QStringLiteral("%1. Plan and carry out outdoor activity %1 with your den.").arg(i);
        addAward(25, QStringLiteral("Outdoor Adventure Trail Requirements"), QStringLiteral("Rank Advancement"),
                 requirements.join(QLatin1Char('\n')));
        for (int i = 1; i <= 45; ++i)
            giveScout(1, 1 + i % 24,
                      QStringLiteral("2024-%1-%2 10:30:00").arg(twoDigits(i % 12 + 1), twoDigits(i % 27 + 1)));
        for (int i = 2; i <= 60; ++i)
            giveScout(i, 1 + i % 24, QStringLiteral("2024-03-05"), i == 9 ? QVariant(3) : QVariant());
        for (int i = 1; i <= 45; ++i)
            giveAdult(2, 1 + i % 24, QStringLiteral("2023-%1-15").arg(twoDigits(i % 12 + 1)));
        for (int i = 3; i <= 25; ++i)
            giveAdult(i, 1 + i % 24, QStringLiteral("2024-03-05"));
        for (int i = 1; i <= 70; ++i)
            exec(QStringLiteral("Insert Into Purchase_List (Award_Name, Insignia_Type, Quantity) Values (?, ?, ?)"),
                 {awardName(i), types[i % (types.size() - 1)], 1 + i % 4});
        for (int i = 1; i <= 45; ++i)
            exec(QStringLiteral("Insert Into Other_Purchase_List (Item_Name, Quantity) Values (?, ?)"),
                 {QStringLiteral("Neckerchief slide, Wolf, for the new scouts of the fall recruiting night %1").arg(i), i});
        fill.Commit();
    }
};
