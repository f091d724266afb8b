#pragma once

#include "imaging/imagefiles/ImageFileRewrite.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

// Small helpers shared by the sound and picture tests.
namespace SoundFixtures {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

// The file as a reader opens it now, for the rewrites that must find it so.
inline OpenedFile openedNow(const QString &path)
{
    OpenedFile opened;
    ImageFileRewrite::readWhole(path, nullptr, &opened);
    return opened;
}

inline quint32 le32(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

inline quint16 le16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

inline qint16 sampleAt(const QByteArray &wave, int index)
{
    return qFromLittleEndian<qint16>(wave.constData() + 44 + 2 * index);
}

} // namespace SoundFixtures
