#pragma once
// The short texts of one result, written one after another into a few shared blocks. Each QString
// made here points into its block and holds a counted reference to it, as a QString holds its own
// data: the block is freed with the last text that uses it. A result of many short texts is then a
// few allocations instead of one per text, and freeing the result frees a few blocks.
//
// A text made here is an ordinary QString: copies share the block, and writing to one that is
// shared copies it out first, as for any QString. Only a text that outlives all the others of its
// block keeps the whole block (kBlockChars characters at most) alive.
#include <QString>

#include <algorithm>

namespace db {

class TextBlocks {
public:
    TextBlocks() = default;
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;
    ~TextBlocks() { release(); }

    // A text of size bytes that are all ASCII, widened; a null QString when a byte is not ASCII
    // (the caller decodes it as UTF-8) or the text is empty.
    QString ascii(const char* text, qsizetype size)
    {
        if (size <= 0 || size >= kBlockChars)
            return QString();
        if (m_capacity - m_used < size + 1)
            renew(size + 1);
        char16_t* to = m_data + m_used;
        for (qsizetype i = 0; i < size; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80)
                return QString();
            to[i] = c;
        }
        to[size] = u'\0'; // QString's data ends in a null character
        m_used += size + 1;
        m_block->ref();
        return QString(QString::DataPointer(m_block, to, size));
    }

    // The first block is small, for a result of a row or two; each next one twice the last, up to
    // kBlockChars.
    static constexpr qsizetype kFirstBlockChars = 240;
    static constexpr qsizetype kBlockChars = 2048;

private:
    using Block = QTypedArrayData<char16_t>;

    void renew(qsizetype atLeast)
    {
        release();
        m_next = std::max(std::min(m_next * 2, kBlockChars), atLeast);
        const auto made = Block::allocate(m_next);
        if (!made.first)
            qBadAlloc();
        m_block = made.first;
        m_data = made.second;
        m_used = 0;
        m_capacity = m_block->constAllocatedCapacity();
    }

    // gives up this object's own reference; the texts made keep theirs
    void release()
    {
        if (m_block && !m_block->deref())
            Block::deallocate(m_block);
        m_block = nullptr;
        m_data = nullptr;
        m_used = m_capacity = 0;
    }

    qsizetype m_next = kFirstBlockChars / 2; // the last block's size (before the first: half of it)

    Block* m_block = nullptr;
    char16_t* m_data = nullptr;
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
};

} // namespace db
