// settings.ini as the settings store reads it, changes one value and writes it back: what it
// wrote reads back with the value it was given.

#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    IniFile ini = IniFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString key = QStringLiteral("VELNOR/SOFTWARE/Language");
    const QString value = ini.value(key) + QStringLiteral(",\"\\ @");
    ini.setValue(key, value);
    if (IniFile::parse(ini.bytes()).value(key) != value)
        std::abort();
    return 0;
}
