#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

class QSocketNotifier;

// Tells when subfolders come into or leave the folders it watches, from the kernel's watch on
// each folder. Files coming and going are not told: a download into a watched folder of
// thousands of images causes no reading. A folder that cannot be watched (a network share,
// the kernel's limit of watches reached) is simply not told about.
class SubfolderWatch : public QObject
{
    Q_OBJECT

public:
    explicit SubfolderWatch(QObject *parent = nullptr);
    ~SubfolderWatch() override;

    void watch(const QByteArray &folder);
    void forget(const QByteArray &folder);

signals:
    // A subfolder, or a link that may lead to one, came or went; or the folder itself went
    // or was renamed, or so much changed that the kernel lost count.
    void subfoldersChanged(const QByteArray &folder);
    // Something that is no folder itself left folder: a link to a folder may have been it.
    void otherEntryLeft(const QByteArray &folder, const QByteArray &name);

private:
    void readEvents();
    void tell(const QByteArray &folder, quint32 mask, const QByteArray &name);

    int m_queue = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, QByteArray> m_folders;
    QHash<QByteArray, int> m_watches;
};
