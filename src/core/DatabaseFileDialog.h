#pragma once
// The frame of the backup window and the restore dialog: a frame holding the
// drive list and the folder list, a notice, and two buttons. Neither window
// has a default or a cancel button: Enter and Esc do nothing.

#include <QDialog>
#include <QString>

class DirListBox;
class DriveListBox;
class QGroupBox;
class QLabel;
class QPushButton;

class DatabaseFileDialog : public QDialog {
    Q_OBJECT

public:
    QGroupBox* Frame1;
    DriveListBox* lstDrive;
    QLabel* Label1;

protected:
    struct Texts {
        QString caption;
        QString frame;
        const char* folderListName;
        QString notice;
        const char* actionName;
        QString actionText;
        const char* closeName;
        QString closeText;
    };
    DatabaseFileDialog(const Texts& texts, QWidget* parent);

    DirListBox* const folderList;
    QPushButton* const actionButton;
    QPushButton* const closeButton;

    // The backup file in the folder the folder list shows.
    QString ChosenBackupFile() const;
    // Runs `work` with the window's pointer as the hourglass, the arrow after.
    template <class F>
    void WithHourglass(F&& work)
    {
        setCursor(Qt::WaitCursor);
        work();
        setCursor(Qt::ArrowCursor);
    }

    // The end of the work on the file: MainDB opened again on the database
    // file when the work closed it (a failure to open it is reported), then
    // the window unloaded when `unload`.
    void EndFileWork(bool mainDbClosed, bool unload);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The folder list switches to the chosen drive; a drive that is not
    // ready is reported and the lists stay on the drive they showed.
    void lstDrive_Change();

    QString shownDrive_;
    bool placed_ = false;
};
