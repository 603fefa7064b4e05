/*
 * Builds the shared frame of the backup and restore windows and keeps the drive list and the
 * folder list in step. The constructor lays out the frame, the notice and the two buttons, then
 * starts both lists on the current folder. A drive change moves the folder list only when the
 * drive is ready; otherwise the drive list is put back. Derived windows read the chosen folder
 * through ChosenBackupFile and finish with EndFileWork, which opens MainDB again when their work
 * closed it.
 */
#include "core/DatabaseFileDialog.h"

#include "core/DatabaseMaintenance.h"
#include "core/Windows.h"
#include "platform/DriveFolderLists.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto b = named(new QPushButton(text, parent), name);
    // No default button: Enter presses no button, not even the one focused.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

// The folder list is made in the initializer list, before Frame1 exists, so it is reparented into
// the frame further down.
DatabaseFileDialog::DatabaseFileDialog(const Texts& texts, QWidget* parent)
    : QDialog(parent),
      folderList(named(new DirListBox, texts.folderListName)),
      actionButton(button(texts.actionName, texts.actionText, this)),
      closeButton(button(texts.closeName, texts.closeText, this))
{
    setWindowTitle(texts.caption);

    Frame1 = named(new QGroupBox(texts.frame, this), "Frame1");
    lstDrive = named(new DriveListBox(Frame1), "lstDrive");
    folderList->setParent(Frame1);
    folderList->setFixedSize(360, 220);
    auto frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lstDrive);
    frameLayout->addWidget(folderList);

    Label1 = named(new QLabel(texts.notice, this), "Label1");
    Label1->setWordWrap(true);
    Label1->setFixedWidth(380);

    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(actionButton);
    buttons->addWidget(closeButton);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    // A fixed frame.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The system's current drive and folder.
    {
        const QSignalBlocker block(lstDrive);
        lstDrive->SetDrive(QDir::currentPath());
    }
    // Read after the blocked SetDrive, so the first comparison in lstDrive_Change uses the drive
    // actually shown.
    shownDrive_ = lstDrive->Drive();
    folderList->SetPath(QDir::currentPath());
    connect(lstDrive, &QComboBox::currentIndexChanged, this, &DatabaseFileDialog::lstDrive_Change);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

QString DatabaseFileDialog::ChosenBackupFile() const
{
    return BackupFileIn(folderList->Path());
}

void DatabaseFileDialog::lstDrive_Change()
{
    const QString drive = lstDrive->Drive();
    if (drive == shownDrive_)
        return;
    if (!DriveListBox::IsReady(drive)) {
        MsgBox(QStringLiteral("The drive %1 is not ready.").arg(drive) + vbCrLf
                   + QStringLiteral("Please insert a disk or select another drive."),
               vbOKOnly + vbExclamation, windowTitle());
        const QSignalBlocker block(lstDrive);
        // Blocked so that putting the old drive back does not run this handler a second time.
        lstDrive->setCurrentIndex(lstDrive->findData(shownDrive_));
        return;
    }
    shownDrive_ = drive;
    folderList->SetPath(drive);
}

void DatabaseFileDialog::EndFileWork(bool mainDbClosed, bool unload)
{
    if (mainDbClosed) {
        const PendingError reopenFailed = ReopenMainDB();
        // A Number of 0 means MainDB opened again; any other value is reported to the user.
        if (reopenFailed.Number != 0)
            ReportError(reopenFailed);
    }
    if (unload)
        close();
}

void DatabaseFileDialog::keyPressEvent(QKeyEvent* event)
{
    // Without this, QDialog would close the window on Esc and press a default button on Enter.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept(); // no cancel button, no default button
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void DatabaseFileDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window is centred on its first show only; a window shown again stays where the user left
    // it.
    if (placed_)
        return;
    placed_ = true;
    // Centred on its owner: the window it is shown over, else the main window.
    QWidget* owner = parentWidget() ? parentWidget()->window() : Windows::MainWindow();
    if (owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
}
