#pragma once

#include <QByteArray>

// A file or folder a test makes under a name that is not valid UTF-8. Qt cannot spell such a
// name, so a temporary folder could not remove it: it goes, with all it holds, when the
// guard does.
class NativeNamedTree
{
public:
    explicit NativeNamedTree(QByteArray path) : m_path(std::move(path)) {}
    ~NativeNamedTree();
    NativeNamedTree(const NativeNamedTree &) = delete;
    NativeNamedTree &operator=(const NativeNamedTree &) = delete;

    const QByteArray &path() const { return m_path; }

private:
    QByteArray m_path;
};
