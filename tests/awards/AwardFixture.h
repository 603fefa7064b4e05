#pragma once
// What the award catalogue's tests share: a database in a temporary program
// folder with awards put in by SQL, scripted message boxes, a catcher for the
// error report, the catalogue window in its window slot, and short readings
// of its buttons and fields.

#include "TestSupport.h"

#include "awards/frmInsigniaInfo.h"
#include "core/Module1.h"
#include "core/Windows.h"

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

struct AwardDb {
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    ErrorReportCatcher errors;
    QPointer<frmInsigniaInfo> window;

    AwardDb() { folder.installCurrentDb(); }
    ~AwardDb()
    {
        Windows::Close(QStringLiteral("dlgFindInsignia"));
        Windows::Close(QStringLiteral("frmInsigniaInfo"));
        delete window.data();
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

    // The window in its slot, as the Forms menu makes it, shown on its own.
    frmInsigniaInfo* open()
    {
        window = Windows::Load<frmInsigniaInfo>(QStringLiteral("frmInsigniaInfo"));
        window->show();
        return window;
    }

    // Opens the window and moves to the award at `position` with Next.
    frmInsigniaInfo* openAt(int position)
    {
        frmInsigniaInfo* w = open();
        for (int i = 1; i < position; ++i)
            w->cmdNext->click();
        return w;
    }

    int prompts() const
    {
        int n = 0;
        for (const auto& c : boxes.calls())
            if (c.prompt == QLatin1String("Data Changes Not Saved.Do you want to save your changes")
                && c.title == QLatin1String("Save Changes") && c.buttons == vbYesNo)
                ++n;
        return n;
    }

    static QString bits(std::initializer_list<const QWidget*> widgets)
    {
        QString s;
        for (const QWidget* w : widgets)
            s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // First, Prev, Next, Last.
    QString nav() const
    {
        return bits({window->cmdFirst, window->cmdPrevious, window->cmdNext, window->cmdLast});
    }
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
