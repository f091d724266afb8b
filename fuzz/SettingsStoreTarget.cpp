// settings.ini as the settings store reads it, changes one value, removes another and writes
// it back: what it wrote reads back with the value it was given, without the key it removed,
// and with every other value as it was.

#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void expectOthersAsBefore(const IniFile &before, const QByteArray &written, const QString &changed)
{
    const IniFile after = IniFile::parse(written);
    for (const QString &key : before.keys()) {
        if (key != changed && (!after.contains(key) || after.value(key) != before.value(key)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const IniFile read = IniFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    IniFile ini = read;
    const QString key = QStringLiteral("VELNOR/SOFTWARE/Language");
    const QString value = ini.value(key) + QStringLiteral(",\"\\ @");
    ini.setValue(key, value);
    if (IniFile::parse(ini.bytes()).value(key) != value)
        std::abort();
    expectOthersAsBefore(read, ini.bytes(), key);
    const QStringList keys = read.keys();
    if (!keys.isEmpty() && keys.first() != key) {
        IniFile removed = read;
        removed.remove(keys.first());
        if (IniFile::parse(removed.bytes()).contains(keys.first()))
            std::abort();
        expectOthersAsBefore(read, removed.bytes(), keys.first());
    }
    return 0;
}
