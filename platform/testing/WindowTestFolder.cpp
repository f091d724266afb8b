/*
 * Each folder is the fixed prefix plus the random part that QTemporaryDir fills in.
 */
#include "platform/testing/WindowTestFolder.h"

#include <QRegularExpression>

namespace {

const QString Prefix = QStringLiteral("/tmp/pyrelle_tests-");

} // namespace

WindowTestFolder::WindowTestFolder() : QTemporaryDir(Prefix + QStringLiteral("XXXXXX")) {}

QString WindowTestFolder::masked(QString text)
{
    // The random part runs to the next slash or space, so "/tmp/pyrelle_tests-aB3xQz/a.txt"
    // becomes "<folder>/a.txt".
    static const QRegularExpression folder(QRegularExpression::escape(Prefix) + QStringLiteral("[^/\\s]+"));
    return text.replace(folder, QStringLiteral("<folder>"));
}
