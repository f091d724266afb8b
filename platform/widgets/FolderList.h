#pragma once

#include "platform/widgets/ElidedPathLabel.h"

#include <QTreeView>

class FolderTreeModel;

// A folder list: the folder tree below the chosen place, at most one folder chosen. Path() is
// the chosen folder, ending in "/", and a line above the tree shows it. A new list has no
// folder chosen: Path() is empty, no row is current and the line is empty, until a folder is
// chosen by a click, by the keys or from code. Setting the path from code to another folder,
// or the user choosing a folder, raises Change once. The list never asks the file system in
// the window's thread: its model finds in its own thread what a path leads to. A chosen
// folder found gone (renamed or removed outside the program, or never there) leaves no folder
// chosen, raises Change and is told to the user by name. Only the left button chooses: a
// right click leaves the choice to the pop-up menu it opens. Return and Enter open the
// current folder and go no further, where a dialog would take them for its default button.
class FolderList : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    // Chooses path, a full path; returns false, and leaves the list as it was, for another.
    bool setPath(const QString &path);
    // Shows the tree below place (a drive-list choice) and chooses place itself.
    void setPlace(const QString &place);
    // Shows the tree below place and chooses path in it (the tree shows "/" where place does
    // not hold path); Change is raised once, only when the choice changes.
    void setPlaceAndPath(const QString &place, const QString &path);
    // Chooses no folder, as a new list has none; raises no Change.
    void clearPath();
    // Reads the folder tree again (after folders were made, renamed or removed).
    void Refresh();

    // The line that shows the chosen folder.
    const QLabel &pathLine() const { return *m_pathLine; }

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void followCurrentIndex(const QModelIndex &current);
    static bool isFullPath(const QString &path);
    void noteFoldersGoing(const QStringList &folders);
    void showChosen();
    void announceNewRows();
    void scrollOnceLoaded(const QString &readFolder);
    void scrollToChosenSoon();
    void showPathLine();

    FolderTreeModel *m_model;
    ElidedPathLabel *m_pathLine;
    QString m_place = QStringLiteral("/");
    QString m_path;
    // The model reads folders in its own time: the chosen row has its place only once the
    // folders above it are read, so until the user scrolls the list follows it as they arrive.
    bool m_scrollPending = false;
    // Rows are going: a current row that moves now moves without the user.
    bool m_rowsGoing = false;
};
