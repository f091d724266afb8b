/*
 * Holds all names in one shared immutable text with spans into it, so copies share the data and at
 * slices out one name.
 */
#include "viewer/thumbnails/ListedNames.h"

#include <utility>

ListedNames::ListedNames(QString text, std::vector<Span> spans)
    : m_names(std::make_shared<const Names>(Names{std::move(text), std::move(spans)}))
{
}

QString ListedNames::at(int index) const
{
    // An index out of range gives an empty text.
    if (index < 0 || index >= count())
        return {};
    const Span &span = m_names->spans[std::size_t(index)];
    return m_names->text.sliced(span.start, span.length);
}

QStringList ListedNames::toStringList() const
{
    QStringList names;
    names.reserve(count());
    for (int i = 0; i < count(); ++i)
        names << at(i);
    return names;
}
