#pragma once
// The rows of a result, their values in one block, row after row, kept in chunks of many rows: a
// result of many rows is a few allocations instead of a list per row, and a dataset that opens it
// takes the block as it is. A row reads as a view of its values (RowValues); a row is made into a
// list only where a caller asks for one.

#include <QList>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace db {

// The values of one row of a block; valid while the block stands unchanged.
class RowValues {
public:
    RowValues() = default;
    RowValues(const QVariant* values, qsizetype count) : m_values(values), m_count(count) {}

    qsizetype size() const { return m_count; }
    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const QVariant& operator[](qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_count);
        return m_values[i];
    }
    const QVariant& at(qsizetype i) const { return (*this)[i]; }
    const QVariant& first() const { return (*this)[0]; }
    const QVariant& constFirst() const { return (*this)[0]; }
    const QVariant& last() const { return (*this)[m_count - 1]; }
    // Null out of range, as QList::value().
    QVariant value(qsizetype i) const { return i >= 0 && i < m_count ? m_values[i] : QVariant(); }
    const QVariant* begin() const { return m_values; }
    const QVariant* end() const { return m_values + m_count; }

    QList<QVariant> toList() const { return QList<QVariant>(begin(), end()); }
    operator QList<QVariant>() const { return toList(); }

    friend bool operator==(const RowValues& a, const RowValues& b)
    {
        return a.m_count == b.m_count && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const RowValues& a, const QList<QVariant>& b)
    {
        return a.m_count == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    const QVariant* m_values = nullptr;
    qsizetype m_count = 0;
};

class ResultRows {
public:
    ResultRows() = default;
    explicit ResultRows(int columns) : m_columns(columns), m_rowsPerChunk(rowsPerChunk(columns)) {}
    ResultRows(const ResultRows& other) : ResultRows(other.m_columns)
    {
        for (const RowValues row : other)
            append(row.begin(), row.end());
    }
    ResultRows(ResultRows&& other) noexcept { swap(other); }
    ResultRows& operator=(const ResultRows& other)
    {
        if (this != &other) {
            ResultRows copy(other);
            swap(copy);
        }
        return *this;
    }
    ResultRows& operator=(ResultRows&& other) noexcept
    {
        ResultRows gone(std::move(other));
        swap(gone);
        return *this;
    }
    ~ResultRows() { clear(); }
    void swap(ResultRows& other) noexcept
    {
        m_chunks.swap(other.m_chunks);
        std::swap(m_rows, other.m_rows);
        std::swap(m_filled, other.m_filled);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_expected, other.m_expected);
        std::swap(m_columns, other.m_columns);
        std::swap(m_rowsPerChunk, other.m_rowsPerChunk);
    }

    int columnCount() const { return m_columns; }
    qsizetype size() const { return m_rows; }
    qsizetype count() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }

    RowValues operator[](qsizetype row) const
    {
        Q_ASSERT(row >= 0 && row < m_rows);
        return m_columns == 0 ? RowValues() : RowValues(rowData(row), m_columns);
    }
    RowValues at(qsizetype row) const { return (*this)[row]; }
    RowValues first() const { return (*this)[0]; }
    RowValues constFirst() const { return (*this)[0]; }
    RowValues last() const { return (*this)[m_rows - 1]; }
    // The row's values; an empty list out of range, as QList::value().
    QList<QVariant> value(qsizetype row) const
    {
        return row >= 0 && row < m_rows ? (*this)[row].toList() : QList<QVariant>();
    }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = RowValues;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = RowValues;

        const_iterator() = default;
        const_iterator(const ResultRows* rows, qsizetype row) : m_rows(rows), m_row(row) {}
        RowValues operator*() const { return (*m_rows)[m_row]; }
        RowValues operator[](qsizetype n) const { return (*m_rows)[m_row + n]; }
        const_iterator& operator++() { ++m_row; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++m_row; return t; }
        const_iterator& operator--() { --m_row; return *this; }
        const_iterator operator--(int) { const_iterator t = *this; --m_row; return t; }
        const_iterator& operator+=(qsizetype n) { m_row += n; return *this; }
        const_iterator& operator-=(qsizetype n) { m_row -= n; return *this; }
        friend const_iterator operator+(const_iterator i, qsizetype n) { return i += n; }
        friend const_iterator operator+(qsizetype n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, qsizetype n) { return i -= n; }
        friend qsizetype operator-(const const_iterator& a, const const_iterator& b) { return a.m_row - b.m_row; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_row == b.m_row; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_row <=> b.m_row; }

    private:
        const ResultRows* m_rows = nullptr;
        qsizetype m_row = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_rows); }

    // Room for that many rows (the chunks' list, and the size of the first chunk; the chunks come
    // as the rows do).
    void reserve(qsizetype rows)
    {
        m_chunks.reserve(size_t((rows + m_rowsPerChunk - 1) / m_rowsPerChunk));
        m_expected = rows;
    }
    // A row of columnCount() values (the first row of a block made without a column count sets it).
    void append(const QList<QVariant>& row)
    {
        if (m_rows == 0 && m_columns == 0 && m_chunks.empty())
            *this = ResultRows(int(row.size()));
        Q_ASSERT(row.size() == m_columns);
        append(row.begin(), row.end());
    }
    ResultRows& operator<<(const QList<QVariant>& row)
    {
        append(row);
        return *this;
    }
    // For the backends, which read the values one by one: each value of a row in column order,
    // then endRow().
    void appendValue(QVariant&& v)
    {
        if (m_filled == m_capacity) [[unlikely]]
            grow();
        new (m_chunks.back() + m_filled) QVariant(std::move(v));
        ++m_filled;
    }
    // The same, with the value made in its place by make() (a function returning a QVariant).
    template <typename Make>
    void appendValueMadeBy(Make&& make)
    {
        if (m_filled == m_capacity) [[unlikely]]
            grow();
        new (m_chunks.back() + m_filled) QVariant(make());
        ++m_filled;
    }
    void endRow()
    {
        if (m_columns == 0) [[unlikely]] {
            // a row without columns: a chunk of its own would hold nothing
            ++m_rows;
            return;
        }
        ++m_rows;
        Q_ASSERT(m_filled % m_columns == 0);
    }
    // A value of a row as stored, to be changed in place.
    QVariant& valueRef(qsizetype row, int column)
    {
        Q_ASSERT(row >= 0 && row < m_rows && column >= 0 && column < m_columns);
        return const_cast<QVariant*>(rowData(row))[column];
    }
    void clear()
    {
        for (size_t i = 0; i < m_chunks.size(); ++i) {
            const qsizetype n = i + 1 == m_chunks.size() ? m_filled : chunkValues();
            std::destroy_n(m_chunks[i], n);
            std::free(m_chunks[i]);
        }
        m_chunks.clear();
        m_rows = 0;
        m_filled = 0;
        m_capacity = 0;
    }

    friend bool operator==(const ResultRows& a, const ResultRows& b)
    {
        return a.m_rows == b.m_rows && (a.m_rows == 0 || a.m_columns == b.m_columns)
            && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // Chunks of about 64 KB: below the size at which the C library maps memory of its own for
    // each allocation, and no growing block to copy while rows come. The first chunk starts at the
    // rows expected (or a few) and grows up to that size, so that a result of a few rows holds
    // little.
    static qsizetype rowsPerChunk(int columns) { return columns > 0 ? std::max<qsizetype>(1, 2048 / columns) : 1; }
    qsizetype chunkValues() const { return m_rowsPerChunk * m_columns; }
    const QVariant* rowData(qsizetype row) const
    {
        return m_chunks[size_t(row / m_rowsPerChunk)] + (row % m_rowsPerChunk) * m_columns;
    }
    static QVariant* allocate(QVariant* chunk, qsizetype values)
    {
        // QVariant is relocatable (its value lives inline only for relocatable types), so a chunk
        // may move to a larger block as bytes
        void* p = std::realloc(static_cast<void*>(chunk), sizeof(QVariant) * size_t(values));
        if (!p)
            throw std::bad_alloc();
        return static_cast<QVariant*>(p);
    }
    void grow()
    {
        const qsizetype full = chunkValues();
        if (!m_chunks.empty() && m_capacity < full) {
            const qsizetype capacity = std::min(full, m_capacity * 2);
            m_chunks.back() = allocate(m_chunks.back(), capacity);
            m_capacity = capacity;
            return;
        }
        const qsizetype capacity =
            m_chunks.empty() ? std::min(full, std::max<qsizetype>(8, m_expected) * m_columns) : full;
        QVariant* chunk = allocate(nullptr, capacity);
        try {
            m_chunks.push_back(chunk);
        } catch (...) {
            std::free(chunk);
            throw;
        }
        m_filled = 0;
        m_capacity = capacity;
    }
    template <typename It>
    void append(It from, It to)
    {
        for (; from != to; ++from)
            appendValue(QVariant(*from));
        endRow();
    }

    std::vector<QVariant*> m_chunks; // each full but the last, which holds m_filled values
    qsizetype m_rows = 0;
    qsizetype m_filled = 0;   // values in the last chunk
    qsizetype m_capacity = 0; // values the last chunk has room for
    qsizetype m_expected = 0; // rows reserved for
    int m_columns = 0;
    qsizetype m_rowsPerChunk = 1;
};

} // namespace db
