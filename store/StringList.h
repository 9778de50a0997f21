#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// Raised by a list operation given an index outside the list.
class EListError : public std::out_of_range
{
public:
    explicit EListError(int index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")")
    {
    }
};

// An ordered list of (key, record) pairs: entries stay in the order they were
// added, duplicate keys are kept, and a lookup finds the first key equal to
// the given text regardless of letter case.
//
// The list owns its records, so clearing it or deleting an entry releases the
// record: nothing leaks, and a record is never reachable after it is gone.
template <class T>
class TStringList
{
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    // Appends and returns the record's index.
    int Add(const QString& key, std::unique_ptr<T> record)
    {
        m_entries.emplace_back(key, std::move(record));
        return Count() - 1;
    }

    const QString& Strings(int index) const { return at(index).first; }
    T* Objects(int index) const { return at(index).second.get(); }

    // Index of the first entry whose key equals key without regard to case; -1 when none.
    int IndexOf(const QString& key) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (m_entries[static_cast<size_t>(i)].first.compare(key, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return -1;
    }

    void Delete(int index)
    {
        at(index);
        m_entries.erase(m_entries.begin() + index);
    }

    // Removes the entries [first, last) in one step.
    void DeleteRange(int first, int last)
    {
        if (first < 0 || last > Count() || first > last) {
            throw EListError(first < 0 || first > Count() ? first : last);
        }
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + last);
    }

    void Clear() { m_entries.clear(); }

    // Exchanges the entries, records included, of the two lists.
    void Swap(TStringList& other) noexcept { m_entries.swap(other.m_entries); }

    // Makes room for count entries in all, so that a loader that knows how
    // many it will add grows the list once.
    void Reserve(int count) { m_entries.reserve(static_cast<size_t>(std::max(count, 0))); }

private:
    const std::pair<QString, std::unique_ptr<T>>& at(int index) const
    {
        if (index < 0 || index >= Count()) {
            throw EListError(index);
        }
        return m_entries[static_cast<size_t>(index)];
    }

    std::vector<std::pair<QString, std::unique_ptr<T>>> m_entries;
};
