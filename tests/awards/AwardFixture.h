#pragma once
// What the award catalogue's tests share: the record-window fixture
// (RecordWindowFixture.h) on the catalogue window, awards put in by SQL, and
// short readings of its buttons and fields.

#include "RecordWindowFixture.h"

#include "awards/frmInsigniaInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The nine type captions, in the order of the options.
inline const QStringList& typeCaptions()
{
    static const QStringList captions{"Segment", "Belt Loop", "Pin", "Patch", "Trophy",
                                      "Letter", "Medal", "Activity Badge Pin", "Rank Advancement"};
    return captions;
}

// The nine option names, in the same order.
inline const QStringList& typeOptionNames()
{
    static const QStringList names{"optSegment", "optBeltLoop", "optPin", "optPatch", "optTrophy",
                                   "optLetter", "optMedal", "optActBadge", "optRnkAdvancement"};
    return names;
}

struct AwardDb : RecordWindowFixture<frmInsigniaInfo> {
    AwardDb()
        : RecordWindowFixture(QStringLiteral("frmInsigniaInfo"))
    {
    }
    ~AwardDb()
    {
        Windows::Close(QStringLiteral("dlgFindInsignia"));
        Windows::Close(QStringLiteral("frmInsigniaInfo"));
    }

    void addAward(int sid, const QVariant& name, const QVariant& type, const QVariant& description = QStringLiteral(" "))
    {
        MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description) "
                                      "Values (?, ?, ?, ?)"),
                       {sid, name, type, description});
    }

    // A given award of a scout and of an adult.
    void giveAward(int sid)
    {
        MainDB.Execute(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, "
                                      "Year, Month) Values (1, ?, #3/5/2001#, 2001, 3)"),
                       {sid});
        MainDB.Execute(QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned, "
                                      "Year, Month) Values (1, ?, #3/5/2001#, 2001, 3)"),
                       {sid});
    }

    QVariant award(int sid, const QString& field)
    {
        return scalar(MainDB, QStringLiteral("Select %1 From Insignias Where Insignia_SID = ?").arg(field), {sid});
    }
    int awards() { return rowCount(MainDB, QStringLiteral("Select * From Insignias")); }

    // New, Save, Delete, Find.
    QString record() const { return bits({window->cmdNew, window->cmdSave, window->cmdDelete, window->cmdFind}); }

    // The caption of the chosen type option; "" when none is chosen, "?"
    // when more than one is.
    QString chosenType() const
    {
        QStringList chosen;
        for (const QString& name : typeOptionNames()) {
            auto* option = window->findChild<QRadioButton*>(name);
            if (option->isChecked())
                chosen << option->text();
        }
        return chosen.size() > 1 ? QStringLiteral("?") : chosen.value(0);
    }
    QRadioButton* option(const QString& caption) const
    {
        return window->findChild<QRadioButton*>(typeOptionNames().value(typeCaptions().indexOf(caption)));
    }

    QString name() const { return window->txtInsigniaName->text(); }
    QString description() const { return window->txtInsigniaInfo->toPlainText(); }
    QString caption() const { return window->lblRecordInfo->text(); }
};

// Four awards stored out of name order:
//   id 4 "Arrow of Light" Rank Advancement, id 2 "Bear" Rank Advancement,
//   id 1 "Belt Loop Chess" Belt Loop, id 3 "Whittling Chip" Patch.
inline void addFourAwards(AwardDb& db)
{
    db.addAward(3, QStringLiteral("Whittling Chip"), QStringLiteral("Patch"), QStringLiteral("Knife safety"));
    db.addAward(1, QStringLiteral("Belt Loop Chess"), QStringLiteral("Belt Loop"), QStringLiteral("Chess"));
    db.addAward(4, QStringLiteral("Arrow of Light"), QStringLiteral("Rank Advancement"), QStringLiteral("Highest"));
    db.addAward(2, QStringLiteral("Bear"), QStringLiteral("Rank Advancement"), QStringLiteral("Third year"));
}
