#pragma once

#include <QTreeView>

class QFileSystemModel;

// A folder list: the folder tree below the chosen place, one folder chosen. Path() is the
// chosen folder, ending in "/". Setting the path from code to another existing folder, or
// the user choosing a folder, raises Change once; a folder that does not exist leaves the
// list where it was.
class FolderList : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    // Returns whether the list now shows path.
    bool setPath(const QString &path);
    // Shows the tree below place (a drive-list choice) and chooses place itself.
    void setPlace(const QString &place);
    // Reads the folder tree again (after folders were made, renamed or removed).
    void Refresh();

signals:
    void Change();

private:
    void followCurrentIndex(const QModelIndex &current);
    void showChosen();

    QFileSystemModel *m_model;
    QString m_place = QStringLiteral("/");
    QString m_path;
};
