#pragma once
// The backup window: copies the database file to "Dravenly11_Backup" in a
// folder the user chooses. A window of its own, shown without blocking.

#include "core/DatabaseFileDialog.h"

class frmDataBackup : public DatabaseFileDialog {
    Q_OBJECT

public:
    explicit frmDataBackup(QWidget* parent = nullptr);

    DirListBox* const lstDir;
    QPushButton* const cmdBack;
    QPushButton* const cmdCancel;

private:
    void cmdBack_Click();
    void BackupDatabase();
};
