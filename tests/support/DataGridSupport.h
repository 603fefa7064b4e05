#pragma once
// Typing into a data-bound grid as a user does, and reading what it shows.

#include "core/Module1.h"
#include "platform/DataGrid.h"
#include "platform/DataGridModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace gridtest {

// The editor open in the grid's current cell, or nullptr.
inline QLineEdit* openEditor(DataGrid* grid)
{
    const auto editors = grid->View()->viewport()->findChildren<QLineEdit*>();
    for (QLineEdit* e : editors)
        if (!e->isHidden())
            return e;
    return nullptr;
}

// Makes the cell current, opens its editor and types `text` over what it
// holds; with `enter` presses Enter, which takes the text into the row (the
// row is written only when another row becomes current, or by Update).
// False when the cell opened no editor.
inline bool type(DataGrid* grid, int row, int field, const QString& text, bool enter = true)
{
    QTableView* view = grid->View();
    const QModelIndex index = grid->Model()->index(row, field);
    view->setCurrentIndex(index);
    if (!(index.flags() & Qt::ItemIsEditable))
        return false;
    view->edit(index);
    QLineEdit* editor = openEditor(grid);
    if (!editor)
        return false;
    editor->selectAll();
    editor->insert(text);
    if (enter) {
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over in a queued call.
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

// Clicks a cell of the grid, as a user moving to another row does.
inline void click(DataGrid* grid, int row, int field = 0)
{
    QTableView* view = grid->View();
    const QRect rect = view->visualRect(grid->Model()->index(row, field));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCoreApplication::sendPostedEvents();
}

// Clicks the selector of a row (the box left of it in the vertical header).
inline void clickSelector(DataGrid* grid, int row)
{
    QHeaderView* selectors = grid->View()->verticalHeader();
    const QPoint at(selectors->width() / 2, selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2);
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::sendPostedEvents();
}

// The text the grid shows in a cell.
inline QString cell(DataGrid* grid, int row, int field)
{
    return grid->Model()->index(row, field).data().toString();
}

// The captions of the shown columns, in the order shown.
inline QStringList shownCaptions(DataGrid* grid)
{
    QHeaderView* header = grid->View()->horizontalHeader();
    QStringList out;
    for (int v = 0; v < header->count(); ++v) {
        const int f = header->logicalIndex(v);
        if (!header->isSectionHidden(f))
            out << grid->Model()->headerData(f, Qt::Horizontal).toString();
    }
    return out;
}

// The field names of all columns, hidden ones included, in the order shown.
inline QStringList columnOrder(DataGrid* grid)
{
    QHeaderView* header = grid->View()->horizontalHeader();
    QStringList out;
    for (int v = 0; v < header->count(); ++v)
        out << grid->GetDataSource()->FieldName(header->logicalIndex(v));
    return out;
}

// The rows `sql` gives on the program's connection, each as its first two
// columns' texts joined by "|".
inline QStringList pairs(const QString& sql)
{
    QStringList out;
    dao::Recordset rs = MainDB.OpenRecordset(sql);
    while (!rs.IsEOF()) {
        out << rs.Fields(0).Value().toString() + QLatin1Char('|') + rs.Fields(1).Value().toString();
        rs.MoveNext();
    }
    return out;
}

// One adult (Ann, 5) holding Den Leader (rank 1) in Wolf Den 3 and Cub
// Master (rank 1) in the pack.
inline void addAnnsPositions()
{
    MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Active) Values (3, 3, 'Wolf', "
                                  "'Y')"));
    MainDB.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, Last_Name, Active) Values (5, 'Ann', "
                                  "'Alder', 'Y')"));
    MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) "
                                  "Values (5, 3, 'Den Leader', 1)"));
    MainDB.Execute(QStringLiteral("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) Values "
                                  "('Cub Master', 5, 1)"));
}

// True when another connection can take the file for writing at once: no
// connection holds a read (or a write) open on it.
inline bool fileFreeForWriting(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 0);
    const bool ok = sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace gridtest
