#include "viewer/thumbnails/ListingSorter.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr int DigitCount = 16; // bytes of the two numbers of a key
constexpr int BucketCount = 256;

char16_t asciiFolded(char c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : char16_t(c);
}

// Byte digit of a key: 0 … 7 the second number's bytes from the lowest, 8 … 15 the first's.
template<typename Key>
unsigned digitOf(const Key &key, int digit)
{
    const std::uint64_t number = digit < 8 ? key.next : key.first;
    return unsigned(number >> (8 * (digit % 8))) & 0xFFu;
}

// Orders keys by their two numbers, keys of equal numbers in the order given: one counting pass
// per byte, lowest first, leaving out the bytes every key shares (card dumps name their files
// alike, so most are shared).
template<typename Key>
void radixSort(std::vector<Key> &keys)
{
    std::vector<std::array<std::uint32_t, BucketCount>> counts(DigitCount);
    for (const Key &key : keys) {
        for (int digit = 0; digit < DigitCount; ++digit)
            ++counts[std::size_t(digit)][digitOf(key, digit)];
    }
    std::vector<Key> sorted(keys.size());
    for (int digit = 0; digit < DigitCount; ++digit) {
        std::array<std::uint32_t, BucketCount> &places = counts[std::size_t(digit)];
        if (std::find(places.begin(), places.end(), std::uint32_t(keys.size())) != places.end())
            continue;
        std::uint32_t place = 0;
        for (std::uint32_t &bucket : places)
            place += std::exchange(bucket, place);
        for (const Key &key : keys)
            sorted[places[digitOf(key, digit)]++] = key;
        keys.swap(sorted);
    }
}

} // namespace

void ListingSorter::addAscii(QByteArrayView name)
{
    m_spans.push_back({m_text.size(), name.size()});
    m_text.append(QLatin1StringView(name));
    m_foldedSpans.push_back({qsizetype(m_folded.size()), name.size()});
    for (const char c : name)
        m_folded.push_back(asciiFolded(c));
}

void ListingSorter::add(const QString &name)
{
    m_spans.push_back({m_text.size(), name.size()});
    m_text.append(name);
    const QString folded = name.toCaseFolded();
    m_foldedSpans.push_back({qsizetype(m_folded.size()), folded.size()});
    for (const QChar c : folded) {
        m_folded.push_back(c.unicode());
        m_narrow = m_narrow && c.unicode() < BucketCount;
    }
}

ListedNames ListingSorter::sorted() &&
{
    std::vector<Key> ordered = keys();
    radixSort(ordered);
    orderAlikeKeys(ordered);
    std::vector<ListedNames::Span> spans;
    spans.reserve(ordered.size());
    for (const Key &key : ordered)
        spans.push_back(m_spans[std::size_t(key.index)]);
    return ListedNames(std::move(m_text), std::move(spans));
}

std::vector<ListingSorter::Key> ListingSorter::keys() const
{
    std::vector<Key> made;
    made.reserve(m_foldedSpans.size());
    for (std::size_t i = 0; i < m_foldedSpans.size(); ++i)
        made.push_back({packedUnits(m_foldedSpans[i], 0), packedUnits(m_foldedSpans[i], 1), int(i)});
    return made;
}

// The folded code units of the word-th number, high unit first. Units past the name's end
// count as 0: no name holds the code unit 0, so a name that ends there comes before every
// longer one that begins with it.
std::uint64_t ListingSorter::packedUnits(const ListedNames::Span &folded, int word) const
{
    const int unitBits = m_narrow ? 8 : 16;
    const qsizetype perWord = 64 / unitBits;
    std::uint64_t packed = 0;
    for (qsizetype i = word * perWord; i < (word + 1) * perWord; ++i) {
        const char16_t unit = i < folded.length ? m_folded[std::size_t(folded.start + i)] : u'\0';
        packed = (packed << unitBits) | unit;
    }
    return packed;
}

bool ListingSorter::comesBefore(const Key &a, const Key &b) const
{
    const ListedNames::Span &foldedA = m_foldedSpans[std::size_t(a.index)];
    const ListedNames::Span &foldedB = m_foldedSpans[std::size_t(b.index)];
    const std::u16string_view whole(m_folded);
    const int byFolded = whole.substr(std::size_t(foldedA.start), std::size_t(foldedA.length))
                             .compare(whole.substr(std::size_t(foldedB.start), std::size_t(foldedB.length)));
    if (byFolded != 0)
        return byFolded < 0;
    const ListedNames::Span &nameA = m_spans[std::size_t(a.index)];
    const ListedNames::Span &nameB = m_spans[std::size_t(b.index)];
    const QStringView text(m_text);
    const int byName = text.sliced(nameA.start, nameA.length).compare(text.sliced(nameB.start, nameB.length));
    return byName != 0 ? byName < 0 : a.index < b.index;
}

// Keys of equal numbers name files alike as far as the numbers reach: each run of them is
// ordered by the whole folded names, then by the names.
void ListingSorter::orderAlikeKeys(std::vector<Key> &keys) const
{
    const auto alike = [](const Key &a, const Key &b) { return a.first == b.first && a.next == b.next; };
    for (auto run = keys.begin(); run != keys.end();) {
        const auto end = std::find_if_not(run, keys.end(), [&](const Key &key) { return alike(key, *run); });
        if (end - run > 1)
            std::sort(run, end, [this](const Key &a, const Key &b) { return comesBefore(a, b); });
        run = end;
    }
}
