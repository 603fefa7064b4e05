#pragma once
// What the den window's tests share: the record-window fixture
// (RecordWindowFixture.h) on the den window, rows put in by SQL, and a way to
// answer the member pickers.

#include "RecordWindowFixture.h"

#include "core/dlgError.h"
#include "leaders/frmDenInfo.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// What a member picker showed, and how it was answered.
struct PickerAnswer {
    QStringList pick;       // entries to select
    bool cancel = false;    // press Cancel instead of Select
    // Filled in when the picker was shown:
    bool shown = false;
    QString title;
    QString frameCaption;
    QString listName;
    QStringList offered;
    bool multiSelection = false;
};

struct DenDb : RecordWindowFixture<frmDenInfo> {
    DenDb()
        : RecordWindowFixture(QStringLiteral("frmDenInfo"))
    {
    }
    ~DenDb() { Windows::Close(QStringLiteral("frmDenInfo")); }

    void addDen(int sid, const QVariant& type, const QVariant& number, const QVariant& name = QString(),
                const QVariant& year = 2000, const QVariant& active = QStringLiteral("Y"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, "
                                      "Active) Values (?, ?, ?, ?, ?, ?)"),
                       {sid, number, type, name, year, active});
    }

    void addScout(int sid, const QString& first, const QString& last, const QVariant& mi, const QVariant& den,
                  const QString& active = QStringLiteral("Y"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, Last_Name, MI, Assigned_Den_SID, "
                                      "Active) Values (?, ?, ?, ?, ?, ?)"),
                       {sid, first, last, mi, den, active});
    }

    void addAdult(int sid, const QString& first, const QString& last, const QVariant& mi = QString(),
                  const QString& active = QStringLiteral("Y"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, Last_Name, MI, Active) "
                                      "Values (?, ?, ?, ?, ?)"),
                       {sid, first, last, mi, active});
    }

    // A den position of the adult.
    void lead(int adult, int den, const QVariant& title = QStringLiteral("Den Leader"))
    {
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, "
                                      "Sort_Order) Values (?, ?, ?, ?)"),
                       {adult, den, title, title.isNull() ? QVariant() : QVariant(1)});
    }

    QVariant den(int sid, const QString& field)
    {
        return scalar(MainDB, QStringLiteral("Select %1 From Dens Where Den_SID = ?").arg(field), {sid});
    }
    int dens() { return rowCount(MainDB, QStringLiteral("Select * From Dens")); }
    QVariant scoutDen(int sid)
    {
        return scalar(MainDB, QStringLiteral("Select Assigned_Den_SID From Scouts Where Scout_SID = ?"), {sid});
    }
    int positions(int adult, int den)
    {
        return rowCount(MainDB, QStringLiteral("Select * From Leader_Den_Assignments Where Adult_SID = ? And "
                                               "Den_SID = ?"),
                        {adult, den});
    }

    // Answers the next member picker; `answer` is filled in when it shows.
    static void answerPicker(const std::shared_ptr<PickerAnswer>& answer)
    {
        onNextModal([answer](QWidget* w) {
            answer->shown = true;
            answer->title = w->windowTitle();
            if (auto* f = w->findChild<QGroupBox*>(QStringLiteral("FraScoutList")))
                answer->frameCaption = f->title();
            auto* list = w->findChild<QListWidget*>();
            answer->listName = list->objectName();
            answer->multiSelection = list->selectionMode() == QAbstractItemView::MultiSelection;
            for (int i = 0; i < list->count(); ++i)
                answer->offered << list->item(i)->text();
            for (int i = 0; i < list->count(); ++i)
                if (answer->pick.contains(list->item(i)->text()))
                    list->item(i)->setSelected(true);
            w->findChild<QPushButton*>(answer->cancel ? QStringLiteral("cmdCancel") : QStringLiteral("cmdSelect"))
                ->click();
        });
    }

    // New, Save, Delete.
    QString record() const { return bits({window->cmdNew, window->cmdSave, window->cmdDelete}); }
    // Add and Del of the scouts, Add and Del of the leaders.
    QString members() const
    {
        return bits({window->cmdAddScouts, window->cmdDelScouts, window->cmdAddDenLeader, window->cmdDelDenLeader});
    }
    // The five field controls and the two lists.
    QString fields() const
    {
        return bits({window->txtDenNumber, window->txtDenName, window->comDenType, window->txtYearStarted,
                     window->txtActive, window->lstScouts, window->lstAdults});
    }
};

// Three dens: Tiger 1 (id 1), Wolf 2 (id 2), Bear 3 (id 3), stored out of
// number order.
inline void addThreeDens(DenDb& db)
{
    db.addDen(2, QStringLiteral("Wolf"), 2, QStringLiteral("Wolves"));
    db.addDen(3, QStringLiteral("Bear"), 3, QStringLiteral("Bears"));
    db.addDen(1, QStringLiteral("Tiger"), 1, QStringLiteral("Tigers"));
}

inline QString thisYear()
{
    return QString::number(QDate::currentDate().year());
}
