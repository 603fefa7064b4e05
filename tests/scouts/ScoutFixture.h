#pragma once
// What the scout window's tests share: the record-window fixture
// (RecordWindowFixture.h) on the scout window, and rows put in by SQL.

#include "RecordWindowFixture.h"

#include "core/dlgError.h"
#include "scouts/frmScouts.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

// A database with dens and scouts, the scripted boxes and the error catcher.
struct ScoutDb : RecordWindowFixture<frmScouts> {
    ScoutDb()
        : RecordWindowFixture(QStringLiteral("frmScouts"))
    {
    }

    // A scout with its names and Active; `more` sets further fields.
    void addScout(int sid, const QString& first, const QString& last, const QVariant& mi = QString(),
                  const QVariant& active = QStringLiteral("Y"), const QVariantMap& more = {})
    {
        addPerson(QStringLiteral("Scouts"), QStringLiteral("Scout_SID"), sid, first, last, mi, active, more);
    }

    QVariant field(int sid, const QString& name)
    {
        return scalar(MainDB, QStringLiteral("Select %1 From Scouts Where Scout_SID = ?").arg(name), {sid});
    }

    int scouts() { return rowCount(MainDB, QStringLiteral("Select * From Scouts")); }

    // The entries of the scout list.
    QStringList listTexts() const { return texts(window->lbScouts); }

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
