#pragma once
// What the scout window's tests share: a database in a temporary program
// folder with rows put in by SQL, scripted message boxes, a catcher for the
// error report, and the window itself.

#include "TestSupport.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgError.h"
#include "scouts/frmScouts.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

// Each error report is recorded and closed at once.
using ErrorCatcher = ErrorReportCatcher;

// A database with dens and scouts, the scripted boxes and the error catcher.
struct ScoutDb {
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    ErrorCatcher errors;
    QPointer<frmScouts> window;

    ScoutDb() { folder.installCurrentDb(); }
    ~ScoutDb() { delete window.data(); }

    void addDen(int sid, const QString& type, int number, const QString& active = QStringLiteral("Y"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, "
                                      "Active) Values (?, ?, ?, ?, ?, ?)"),
                       {sid, number, type, type + QStringLiteral(" den"), 2000, active});
    }

    // A scout with its names and Active; `more` sets further fields.
    void addScout(int sid, const QString& first, const QString& last, const QVariant& mi = QString(),
                  const QVariant& active = QStringLiteral("Y"), const QVariantMap& more = {})
    {
        QStringList cols{QStringLiteral("Scout_SID"), QStringLiteral("First_Name"), QStringLiteral("Last_Name"),
                         QStringLiteral("MI"), QStringLiteral("Active")};
        QVariantList values{sid, first, last, mi, active};
        for (auto it = more.begin(); it != more.end(); ++it) {
            cols << it.key();
            values << it.value();
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        MainDB.Execute(QStringLiteral("Insert Into Scouts (%1) Values (%2)")
                           .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
    }

    QVariant field(int sid, const QString& name)
    {
        return scalar(MainDB, QStringLiteral("Select %1 From Scouts Where Scout_SID = ?").arg(name), {sid});
    }

    int scouts() { return rowCount(MainDB, QStringLiteral("Select * From Scouts")); }

    // The window in its program-wide slot, where its dialogs reach it.
    frmScouts* open()
    {
        window = Windows::Load<frmScouts>(QStringLiteral("frmScouts"));
        window->show();
        return window;
    }

    QStringList listTexts() const
    {
        QStringList out;
        for (int i = 0; i < window->lbScouts->count(); ++i)
            out << window->lbScouts->item(i)->text();
        return out;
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

    // The enabled state of the buttons, as a string of 1 and 0 in the order
    // First, Prev, Next, Last, New, Save, Delete, Find.
    QString buttons() const
    {
        QString s;
        for (QWidget* b : {static_cast<QWidget*>(window->cmdFirst), static_cast<QWidget*>(window->cmdPrevious),
                           static_cast<QWidget*>(window->cmdNext), static_cast<QWidget*>(window->cmdLast),
                           static_cast<QWidget*>(window->cmdNew), static_cast<QWidget*>(window->cmdSave),
                           static_cast<QWidget*>(window->cmdDelete), static_cast<QWidget*>(window->cmdFind)})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    // New, Delete, Find and the two award buttons that New turns off.
    QString newStateButtons() const
    {
        QString s;
        for (QWidget* b : {static_cast<QWidget*>(window->cmdNew), static_cast<QWidget*>(window->cmdDelete),
                           static_cast<QWidget*>(window->cmdFind), static_cast<QWidget*>(window->cmdAddAward),
                           static_cast<QWidget*>(window->cmdDeleteAward)})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

// Three active scouts Adams, Baker and Clark (ids 1, 2, 3) and one inactive
// scout, Dunn (id 4).
inline void addThree(ScoutDb& db)
{
    db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    db.addScout(3, QStringLiteral("Cal"), QStringLiteral("Clark"));
    db.addScout(4, QStringLiteral("Dan"), QStringLiteral("Dunn"), QString(), QStringLiteral("N"));
}
