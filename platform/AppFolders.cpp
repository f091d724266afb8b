#include "platform/AppFolders.h"

#include "platform/AppInfo.h"
#include "platform/FileFacts.h"
#include "platform/FolderPlaces.h"
#include "platform/NativePath.h"
#include "platform/PathWalk.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <utility>


namespace {

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Owns the per-process working folder; its destructor runs at normal process exit.
class PrivateTempFolder
{
public:
    ~PrivateTempFolder() { remove(); }

    QString path()
    {
        if (m_path.isEmpty())
            create();
        return m_path;
    }

    void remove()
    {
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
        m_path.clear();
    }

private:
    void create()
    {
        // mkdtemp makes the folder with mode 0700 under a name nobody else can claim.
        QByteArray pattern = QFile::encodeName(withTrailingSlash(QDir::tempPath()) + QLatin1String(AppInfo::privateTempPrefix) + QLatin1String("XXXXXX"));
        if (char *made = ::mkdtemp(pattern.data()))
            m_path = withTrailingSlash(QFile::decodeName(made));
    }

    QString m_path;
};

PrivateTempFolder &privateTempFolder()
{
    static PrivateTempFolder folder;
    return folder;
}

QString &standInProgramDir()
{
    static QString folder;
    return folder;
}

} // namespace

QString AppFolders::programDir()
{
    if (!standInProgramDir().isEmpty())
        return standInProgramDir();
    // Read from the kernel so it works before (and without) an application object.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (executable.isEmpty())
        return withTrailingSlash(QDir::currentPath());
    return withTrailingSlash(QFileInfo(executable).absolutePath());
}

QString AppFolders::setProgramDir(const QString &folder)
{
    return std::exchange(standInProgramDir(), folder.isEmpty() ? QString() : withTrailingSlash(folder));
}

QString AppFolders::configDir()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        // Never "/.config": without a home folder the settings have no place.
        const QString home = FolderPlaces::home();
        if (home.isEmpty())
            return {};
        base = home + QLatin1String(".config");
    }
    const QString folder = withTrailingSlash(QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(AppInfo::configFolderName)));
    // Made by the writers' rule of links, each folder in the one opened before it.
    PathWalk::toFolder(NativePath::encode(folder).toStdString(), PathWalk::Making::MissingFolders);
    return folder;
}

QString AppFolders::configFile(const QString &name)
{
    const QString folder = configDir();
    return folder.isEmpty() ? QString() : folder + name;
}

QString AppFolders::configDirRefusal()
{
    const QString folder = configDir();
    if (folder.isEmpty())
        return {};
    const PathWalk::Landing landing = PathWalk::toFolder(NativePath::encode(folder).toStdString());
    if (landing.reached() || (landing.stop == PathWalk::Stop::SystemError && landing.error == ENOENT))
        return {};
    return WholeFileWriter::refusalOf(landing);
}

QString AppFolders::shippedDataFile(const QString &name)
{
    if (!FileFacts::isPlainName(name))
        return {};
    const QString dir = programDir();
    const QString candidates[] = {
        dir + name,
        QDir::cleanPath(dir + QLatin1String(AppInfo::sharedDataFolder) + name),
    };
    // Whatever has the name is the file: a pipe or a link loop there is refused by its
    // reader, with the reason, never taken for a missing file.
    for (const QString &candidate : candidates) {
        if (FileFacts::isTaken(candidate))
            return candidate;
    }
    return {};
}

QString AppFolders::privateTempDir()
{
    return privateTempFolder().path();
}

QString AppFolders::tempFile(const QString &name)
{
    if (!FileFacts::isPlainName(name))
        return {};
    const QString dir = privateTempDir();
    return dir.isEmpty() ? QString() : dir + name;
}

void AppFolders::removePrivateTempDir()
{
    privateTempFolder().remove();
}
