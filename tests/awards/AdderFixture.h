#pragma once
// What the tests of the per-person award adders share: a person window (the
// scout window, or the adult window) on its second person, the award
// catalogue, the adder of that person window, and short scripts that tick,
// move and highlight awards in the adder's lists.
//
// Awards, by letter (the catalogue is read as A, B, C, W; ids differ from that
// order on purpose):
//   A "Arrow Patch" (id 2), B "Bobcat Rank Advancement" (id 3),
//   C "Compass Pin" (id 4), W "Whittling Belt Loop" (id 1).

#include "../leaders/AdultFixture.h"
#include "../scouts/ScoutFixture.h"

#include "awards/PersonAwardAdder.h"
#include "awards/frmAddAdultAwards.h"
#include "awards/frmAddPellmark.h"
#include "platform/FlexGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

inline const QMap<QChar, QString>& awardTexts()
{
    static const QMap<QChar, QString> texts{{'A', "Arrow Patch"},
                                            {'B', "Bobcat Rank Advancement"},
                                            {'C', "Compass Pin"},
                                            {'W', "Whittling Belt Loop"}};
    return texts;
}

inline void addInsignia(int sid, const QString& name, const QString& type)
{
    MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description) "
                                  "Values (?, ?, ?, ?)"),
                   {sid, name, type, QStringLiteral("d")});
}

inline void addCatalogue()
{
    addInsignia(1, QStringLiteral("Whittling"), QStringLiteral("Belt Loop"));
    addInsignia(2, QStringLiteral("Arrow"), QStringLiteral("Patch"));
    addInsignia(3, QStringLiteral("Bobcat"), QStringLiteral("Rank Advancement"));
    addInsignia(4, QStringLiteral("Compass"), QStringLiteral("Pin"));
}

// The entries of a list as letters, in list order ("?" for an unknown text).
inline QString letters(const QList<QListWidgetItem*>& items)
{
    QString out;
    for (QListWidgetItem* item : items)
        out += awardTexts().key(item->text(), QLatin1Char('?'));
    return out;
}

inline QList<QListWidgetItem*> entries(const QListWidget* list)
{
    QList<QListWidgetItem*> out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i);
    return out;
}

// The collected list, as letters.
inline QString selectedLetters(const PersonAwardAdder* d)
{
    return letters(entries(d->lbSelected));
}

// The ticked awards of the award list, as letters.
inline QString tickedLetters(const PersonAwardAdder* d)
{
    QList<QListWidgetItem*> ticked;
    for (QListWidgetItem* item : entries(d->lbAwardList))
        if (item->checkState() == Qt::Checked)
            ticked << item;
    return letters(ticked);
}

inline QListWidgetItem* entryOf(const QListWidget* list, QChar letter)
{
    for (QListWidgetItem* item : entries(list))
        if (item->text() == awardTexts().value(letter))
            return item;
    return nullptr;
}

// Runs a script of steps separated by ";" on the adder:
//   +A / -A    tick / untick award A in the award list (as a click on its box)
//   cur A      make A the current entry of the award list; "cur -" none
//   hl AC      highlight A and C in the collected list (C ends current)
//   dbl C      double-click C in the collected list
//   <  <<  >  >>   the four move buttons
inline void runScript(PersonAwardAdder* d, const QString& script)
{
    for (QString step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        step = step.trimmed();
        if (step.startsWith(QLatin1Char('+')) || step.startsWith(QLatin1Char('-'))) {
            QListWidgetItem* item = entryOf(d->lbAwardList, step.at(1));
            QVERIFY2(item, qPrintable(step));
            item->setCheckState(step.startsWith(QLatin1Char('+')) ? Qt::Checked : Qt::Unchecked);
        } else if (step.startsWith(QLatin1String("cur "))) {
            const QChar letter = step.at(4);
            if (letter == QLatin1Char('-'))
                d->lbAwardList->setCurrentRow(-1);
            else
                d->lbAwardList->setCurrentItem(entryOf(d->lbAwardList, letter));
        } else if (step.startsWith(QLatin1String("hl "))) {
            d->lbSelected->clearSelection();
            for (QChar letter : step.mid(3)) {
                QListWidgetItem* item = entryOf(d->lbSelected, letter);
                QVERIFY2(item, qPrintable(step));
                d->lbSelected->setCurrentItem(item, QItemSelectionModel::Select);
            }
        } else if (step.startsWith(QLatin1String("dbl "))) {
            QListWidgetItem* item = entryOf(d->lbSelected, step.at(4));
            QVERIFY2(item, qPrintable(step));
            d->lbSelected->doItemsLayout(); // entries just added are laid out later
            const QPoint at = d->lbSelected->visualItemRect(item).center();
            // As a user gives it: a click, then the double-click.
            QTest::mouseClick(d->lbSelected->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(d->lbSelected->viewport(), Qt::LeftButton, {}, at);
        } else if (step == QLatin1String("<")) {
            d->cmdSelectSelected->click();
        } else if (step == QLatin1String("<<")) {
            d->cmdSelectAll->click();
        } else if (step == QLatin1String(">")) {
            d->cmdRemoveSelected->click();
        } else if (step == QLatin1String(">>")) {
            d->cmdRemoveAll->click();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// One side of the adders: the person window and what the tests read of it.
struct AdderSide {
    virtual ~AdderSide() = default;
    // The adder's window slot, Add button name and the person's award table.
    virtual QString adderSlot() const = 0;
    virtual QString addButtonName() const = 0;
    virtual QString table() const = 0;
    virtual QString personField() const = 0;
    // Opens the person window on its second person, on the page of awards.
    virtual void openPersonWindow() = 0;
    // The id of the person on screen.
    virtual int personOnScreen() const = 0;
    // The Add button of the person window's award history.
    virtual QPushButton* personAddButton() const = 0;
    // The rows of the person window's award history: "date | award".
    virtual QStringList historyRows() const = 0;

    virtual ScriptedMsgBox& boxes() = 0;
    virtual ErrorReportCatcher& errors() = 0;

    // The adder loaded into its slot and shown without blocking.
    PersonAwardAdder* openAdder()
    {
        auto* d = Windows::Load<PersonAwardAdder>(adderSlot());
        if (d)
            d->show();
        return d;
    }
    QPushButton* addButton(PersonAwardAdder* d) const
    {
        return d->findChild<QPushButton*>(addButtonName());
    }

    int rows() const { return rowCount(MainDB, QStringLiteral("Select * From %1").arg(table())); }
    // The given awards as "person|award id|date|year|month|quantity" (the
    // adults' table has no quantity: "<null>"), in the order written.
    QStringList given() const
    {
        const bool scouts = table() == QLatin1String("Assigned_Awards_Scouts");
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select %1, Insignia_SID, Date_Assigned, [Year], [Month]%2 From %3 Order By rowid")
                .arg(personField(), scouts ? QStringLiteral(", Quantity") : QString(), table()));
        QStringList out;
        auto text = [](const QVariant& v) {
            if (v.isNull())
                return QStringLiteral("<null>");
            if (v.typeId() == QMetaType::QDate)
                return v.toDate().toString(Qt::ISODate);
            return v.toString();
        };
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList fields;
            for (int c = 0; c < rs.FieldCount(); ++c)
                fields << text(rs.Fields(c).Value());
            if (!scouts)
                fields << QStringLiteral("<null>");
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
};

// The scout side: scouts Amy Adams (1) and Bob Baker (2); the window on Bob.
struct ScoutSide : AdderSide {
    ScoutDb db;

    ScoutSide()
    {
        db.addDen(1, QStringLiteral("Wolf"), 3);
        db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
        db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
        addCatalogue();
    }
    ~ScoutSide() override { Windows::Close(QStringLiteral("frmAddPellmark")); }

    QString adderSlot() const override { return QStringLiteral("frmAddPellmark"); }
    QString addButtonName() const override { return QStringLiteral("cmdAddToScout"); }
    QString table() const override { return QStringLiteral("Assigned_Awards_Scouts"); }
    QString personField() const override { return QStringLiteral("Scout_SID"); }
    void openPersonWindow() override
    {
        frmScouts* w = db.openAt(2);
        w->tabScout->setCurrentIndex(1);
    }
    int personOnScreen() const override { return db.window->CurrentScoutSID; }
    QPushButton* personAddButton() const override { return db.window->cmdAddAward; }
    QStringList historyRows() const override
    {
        FlexGrid* g = db.window->fgScoutsAwards;
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1) + QStringLiteral(" | ") + g->TextMatrix(r, 3);
        return out;
    }
    ScriptedMsgBox& boxes() override { return db.boxes; }
    ErrorReportCatcher& errors() override { return db.errors; }
};

// The adult side: adults Ann Adams (1) and Ben Baker (2); the window on Ben.
struct AdultSide : AdderSide {
    AdultDb db;

    AdultSide()
    {
        db.addDen(1, QStringLiteral("Wolf"), 3);
        db.addAdult(1, QStringLiteral("Ann"), QStringLiteral("Adams"));
        db.addAdult(2, QStringLiteral("Ben"), QStringLiteral("Baker"));
        addCatalogue();
    }
    ~AdultSide() override { Windows::Close(QStringLiteral("frmAddAdultAwards")); }

    QString adderSlot() const override { return QStringLiteral("frmAddAdultAwards"); }
    QString addButtonName() const override { return QStringLiteral("cmdAddToAdult"); }
    QString table() const override { return QStringLiteral("Assigned_Awards_Adults"); }
    QString personField() const override { return QStringLiteral("Adult_SID"); }
    void openPersonWindow() override
    {
        frmAdults* w = db.openAt(2);
        w->tabAdult->setCurrentIndex(1);
    }
    int personOnScreen() const override { return db.window->CurrentAdultSID; }
    QPushButton* personAddButton() const override { return db.window->cmdAddAward; }
    QStringList historyRows() const override
    {
        FlexGrid* g = db.window->fgAdultsAwards;
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1) + QStringLiteral(" | ") + g->TextMatrix(r, 2);
        return out;
    }
    ScriptedMsgBox& boxes() override { return db.boxes; }
    ErrorReportCatcher& errors() override { return db.errors; }
};

// The side named in a test's data: "scout" or "adult".
inline std::unique_ptr<AdderSide> makeSide(const QString& person)
{
    if (person == QLatin1String("scout"))
        return std::make_unique<ScoutSide>();
    if (person == QLatin1String("adult"))
        return std::make_unique<AdultSide>();
    return nullptr;
}

// Every adder side, for the rows of a data table.
inline QStringList adderSides()
{
    return {QStringLiteral("scout"), QStringLiteral("adult")};
}

// Presses the person window's Add button and runs `act` on the adder once it
// is shown; `act` must leave it closed or close it. Returns whether the adder
// came.
inline bool runAdder(AdderSide& side, std::function<void(PersonAwardAdder*)> act)
{
    auto seen = std::make_shared<bool>(false);
    onNextModal([act, seen](QWidget* dialog) {
        auto* d = qobject_cast<PersonAwardAdder*>(dialog);
        if (!d) {
            dialog->close();
            return;
        }
        *seen = true;
        act(d);
        if (d->isVisible())
            d->reject();
    });
    side.personAddButton()->click();
    return *seen;
}
