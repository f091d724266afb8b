#pragma once

#include <QComboBox>

// A drive list on a desktop without drives: the places of FolderPlaces. Setting the drive
// from code selects the place that holds the given folder; Change is raised whenever the
// chosen place changes, by the user or by code.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    // The chosen place, ending in "/".
    QString Drive() const;
    // Chooses the place that holds path (the whole path, not only its first characters).
    void setDrive(const QString &path);
    // Reads the places again, keeping the choice where it still exists.
    void Refresh();

signals:
    void Change();

private:
    void fill(const QStringList &places);
};
