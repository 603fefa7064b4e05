/*
 * Fills a combo box with the mounted volumes and a tree with the folders of one volume.
 * DriveListBox keeps each volume's root path as its entry's data. DirListBox keeps each folder's
 * full path on its tree item and reads a folder's subfolders only the first time its branch is
 * expanded. SetPath rebuilds the tree from the volume root and expands each folder on the way
 * down, which is what makes those lazily read children exist to be searched.
 */
#include "platform/DriveFolderLists.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStorageInfo>

namespace {

// File systems that live in memory or show the kernel's state: no place for
// a user's files.
bool isPseudoType(const QByteArray& type)
{
    static const QList<QByteArray> pseudo = {
        "tmpfs",    "ramfs",     "devtmpfs", "proc",      "sysfs",   "cgroup",      "cgroup2",
        "devpts",   "securityfs", "debugfs", "tracefs",   "pstore",  "bpf",         "mqueue",
        "hugetlbfs", "fusectl",  "configfs", "autofs",    "binfmt_misc", "efivarfs", "nsfs",
        "rpc_pipefs", "selinuxfs", "squashfs",
    };
    return pseudo.contains(type);
}

// Qt::UserRole is also where QComboBox::addItem stores its data argument, so findData and
// currentData with this role see the root paths added by the constructor and SetDrive.
constexpr int PathRole = Qt::UserRole;
// Set on a tree item once its subfolders have been read, so fill reads each folder at most once.
constexpr int FilledRole = Qt::UserRole + 1;

} // namespace

// ---------------------------------------------------------------- drives

DriveListBox::DriveListBox(QWidget* parent)
    : QComboBox(parent)
{
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!IsRealVolume(volume))
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.name();
        addItem(name.isEmpty() ? root : QStringLiteral("%1 [%2]").arg(root, name), root);
    }
}

QString DriveListBox::Drive() const
{
    return currentData(PathRole).toString();
}

void DriveListBox::SetDrive(const QString& path)
{
    const QString root = QStorageInfo(path).rootPath();
    int index = findData(root, PathRole);
    // A volume that is not listed, because it was filtered out or mounted since, gets an entry of
    // its own. An empty root leaves the index at -1, which clears the choice.
    if (index < 0 && !root.isEmpty()) {
        addItem(root, root);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

bool DriveListBox::IsRealVolume(const QStorageInfo& volume)
{
    return volume.isValid() && (volume.isRoot() || !isPseudoType(volume.fileSystemType()));
}

bool DriveListBox::IsReady(const QString& root)
{
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady() && QFileInfo(root).isDir() && QFileInfo(root).isReadable();
}

// ---------------------------------------------------------------- folders

DirListBox::DirListBox(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    // Long names are shown whole; the list scrolls sideways instead.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // SetPath's setExpanded(true) also arrives here, so an item's children exist before the walk
    // searches them.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { fill(item); });
}

QString DirListBox::Path() const
{
    const QTreeWidgetItem* item = currentItem();
    return item ? item->data(0, PathRole).toString() : QString();
}

void DirListBox::SetPath(const QString& path)
{
    // Made absolute and cleaned first so relativeFilePath yields plain folder names. For example,
    // root "/" and target "/home/ann/docs" give "home/ann/docs", which splits into home, ann and
    // docs.
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = QStorageInfo(target).rootPath();
    clear();
    if (root.isEmpty())
        return;
    QTreeWidgetItem* item = addFolder(nullptr, root, QDir::cleanPath(root));
    // Down from the root, one folder at a time.
    const QString rest = QDir(root).relativeFilePath(target);
    const QStringList parts = rest == QLatin1String(".") ? QStringList() : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Expanding fills the item through itemExpanded, so its children are there to compare.
        // Names are matched case-sensitively.
        item->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == part)
                next = item->child(i);
        // When no child has that name (an unreadable parent, or the folder is gone), the walk
        // stops and the deepest folder reached is chosen.
        if (!next)
            break;
        item = next;
    }
    item->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

QTreeWidgetItem* DirListBox::addFolder(QTreeWidgetItem* under, const QString& name, const QString& path)
{
    auto item = under ? new QTreeWidgetItem(under, {name}) : new QTreeWidgetItem(this, {name});
    item->setData(0, PathRole, path);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void DirListBox::fill(QTreeWidgetItem* item)
{
    if (item->data(0, FilledRole).toBool())
        return;
    item->setData(0, FilledRole, true);
    const QString path = item->data(0, PathRole).toString();
    const QStringList folders =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folders)
        addFolder(item, name, QDir::cleanPath(path + QLatin1Char('/') + name));
    // An empty or unreadable folder loses its expand arrow once it has been tried.
    if (folders.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}
