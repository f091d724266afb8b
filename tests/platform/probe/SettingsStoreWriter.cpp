// settings_store_writer NAME COUNT: waits for a byte on standard input, so that the writers a
// test starts begin together, then keeps COUNT keys "Writers/NAME/Key<i>" in the settings
// store, each by a change of its own, as programs saving at once do. Ends with 0 when every
// change was kept; says why on standard error and ends with 1 otherwise.
#include "platform/SettingsStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString name = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    // Every change is to be kept, also while a busy machine keeps the others' writes long.
    SettingsStore::setLockWait(std::chrono::minutes(2));
    char go = 0;
    if (std::fread(&go, 1, 1, stdin) != 1)
        return 2;
    int failed = 0;
    for (int key = 0; key < count; ++key) {
        QString error;
        if (!SettingsStore::SaveSetting(QStringLiteral("Writers"), name, QStringLiteral("Key%1").arg(key),
                                        QStringLiteral("%1 %2").arg(name).arg(key), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
