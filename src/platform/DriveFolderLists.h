#pragma once
// The drive list and the folder list: the user picks a volume, then a folder
// in the folder tree of that volume.

#include <QComboBox>
#include <QString>
#include <QTreeWidget>

class QStorageInfo;

// The mounted volumes that hold real file systems (QStorageInfo), each shown
// by its root path and its name; the entry's data is the root path.
class DriveListBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // The root path of the chosen volume.
    QString Drive() const;
    // Chooses the volume that holds `path` (the entry's change runs).
    void SetDrive(const QString& path);

    // Whether the volume is one to list: not a memory or kernel file system.
    static bool IsRealVolume(const QStorageInfo& volume);
    // Whether the volume at `root` can be read now.
    static bool IsReady(const QString& root);
};

// The folder tree of one volume, opened down to the folder shown. Folders are
// read when their branch is opened.
class DirListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit DirListBox(QWidget* parent = nullptr);

    // The chosen folder, without a trailing separator (but the root "/").
    QString Path() const;
    // Shows the tree of the volume that holds `path`, opened down to it, with
    // it chosen. A folder that cannot be read is not entered.
    void SetPath(const QString& path);

private:
    void fill(QTreeWidgetItem* item);
    QTreeWidgetItem* addFolder(QTreeWidgetItem* under, const QString& name, const QString& path);
};
