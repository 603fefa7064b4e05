#pragma once
// What the den window's tests share: a database in a temporary program
// folder with rows put in by SQL, scripted message boxes, a catcher for the
// error report, the den window in its window slot, and a way to answer the
// member pickers.

#include "TestSupport.h"

#include "core/Module1.h"
#include "core/Windows.h"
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

// Each error report is recorded and closed at once.
using DenErrorCatcher = ErrorReportCatcher;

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

struct DenDb {
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    DenErrorCatcher errors;
    QPointer<frmDenInfo> window;

    DenDb() { folder.installCurrentDb(); }
    ~DenDb()
    {
        Windows::Close(QStringLiteral("frmDenInfo"));
        delete window.data();
    }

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

    // The window in its slot, as the Forms menu makes it, shown on its own.
    frmDenInfo* open()
    {
        window = Windows::Load<frmDenInfo>(QStringLiteral("frmDenInfo"));
        window->show();
        return window;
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

    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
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

// Opens the window and moves to the den at `position` with Next.
inline frmDenInfo* openAt(DenDb& db, int position)
{
    frmDenInfo* w = db.open();
    for (int i = 1; i < position; ++i)
        w->cmdNext->click();
    return w;
}

inline QString thisYear()
{
    return QString::number(QDate::currentDate().year());
}
