/*
 * Builds and wires the shared buttons of a record window without a list, and passes its pattern
 * operations on to the RecordNavigator. MakeCommands must run before CommandRow, NavigationRow and
 * ConnectCommands, because they use the button pointers it sets. A navigation click first offers
 * the save. When the move lands on a row, it shows that row, the caption and the first field. The
 * navigation buttons are then set from Position and Count.
 */
#include "core/SingleRecordWindow.h"

#include "core/Module1.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

SingleRecordWindow::SingleRecordWindow(const QString& noun, QWidget* parent)
    : QWidget(parent)
    , Nav(noun)
{
}

void SingleRecordWindow::closeEvent(QCloseEvent* event)
{
    // Closing is accepted at once with no save prompt, so unsaved changes and a pending new row
    // are dropped; only cmdExit_Click asks before it calls close().
    event->accept();
}

void SingleRecordWindow::MakeCommands(QWidget* parent, QPushButton** find)
{
    using RecordControls::Button;
    cmdNew = Button(parent, "cmdNew", QStringLiteral("&New"));
    cmdSave = Button(parent, "cmdSave", QStringLiteral("&Save"));
    cmdDelete = Button(parent, "cmdDelete", QStringLiteral("&Delete"));
    cmdCancel = Button(parent, "cmdCancel", QStringLiteral("Cancel"));
    if (find)
        *find = find_ = Button(parent, "cmdFind", QStringLiteral("Find"));
    cmdExit = Button(parent, "cmdExit", QStringLiteral("&Close"));
    // Save starts off because its enabled state is the only mark of unsaved changes.
    cmdSave->setEnabled(false);
    RecordControls::MakeNavigation(parent, cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);
}

QHBoxLayout* SingleRecordWindow::CommandRow() const
{
    auto* commands = new QHBoxLayout;
    // find_ stays null unless MakeCommands was given a pointer for it; the null check leaves it
    // out of the row.
    for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdCancel, find_, cmdExit})
        if (b)
            commands->addWidget(b);
    commands->addStretch(1);
    return commands;
}

QHBoxLayout* SingleRecordWindow::NavigationRow() const
{
    return RecordControls::NavigationRow(cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);
}

void SingleRecordWindow::ConnectCommands()
{
    using Move = RecordNavigator::Move;
    connect(cmdFirst, &QPushButton::clicked, this, [this] { Navigate(Move::First); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { Navigate(Move::Previous); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { Navigate(Move::Next); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { Navigate(Move::Last); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    // find_ is given no connection here.
    connect(cmdExit, &QPushButton::clicked, this, &SingleRecordWindow::cmdExit_Click);
}

void SingleRecordWindow::ShowRecordInfo()
{
    Nav.ShowRecordInfo();
}

void SingleRecordWindow::DisableRecordButtons()
{
    Nav.DisableRecordButtons();
}

bool SingleRecordWindow::PromptSaveChanges()
{
    return Nav.PromptSaveChanges([this] { return SaveForPrompt(); });
}

void SingleRecordWindow::SetNavButtons()
{
    Nav.SetNavButtonsWithoutList();
}

void SingleRecordWindow::Navigate(RecordNavigator::Move move)
{
    RunReported([&] {
        if (!PromptSaveChanges())
            return; // the offered save failed: the record stays on screen
        // False means a step before the first or past the last row was taken back, so the record
        // on screen and the focus stay as they were.
        if (Nav.MoveWithoutList(move)) {
            ShowRecord();
            ShowRecordInfo();
            FirstField()->setFocus();
        }
        // This runs whether or not a row was moved to.
        SetNavButtons();
    });
}

void SingleRecordWindow::cmdExit_Click()
{
    if (!PromptSaveChanges())
        return; // the offered save failed: the window stays open on the record
    close();
}
