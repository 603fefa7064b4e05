#pragma once
// The restore dialog: puts a backup "Dravenly11_Backup" from a folder the
// user chooses in place of the database file. Modal.

#include "core/DatabaseFileDialog.h"

class frmRestorBackup : public DatabaseFileDialog {
    Q_OBJECT

public:
    explicit frmRestorBackup(QWidget* parent = nullptr);

    DirListBox* const lstFolders;
    QPushButton* const cmdRestore;
    QPushButton* const cmdClose;

private:
    void cmdRestore_Click();
    void RestoreDatabase();
};
