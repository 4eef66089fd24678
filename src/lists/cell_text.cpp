/*
 * Stores a cell's text either in the cell's own 16 bytes or in a counted heap block, and byte 15
 * tells which. Construction picks the form by length, copies of a block raise its count, and moves
 * hand the reference over. Every path that gives up a text goes through Release, which frees the
 * block with its last holder.
 */
#include "lists/cell_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

namespace orrelwick {

CellText::CellText(std::string_view text)
{
    if (text.size() <= InlineCapacity) {
        if (!text.empty())  // an empty view may have no text at all
            std::memcpy(bytes_, text.data(), text.size());
        SetInlineSize(text.size());
        return;
    }
    // The text has no terminator: 20 characters take the header plus exactly 20 bytes, so readers
    // must use the stored length.
    auto* block = static_cast<Shared*>(std::malloc(offsetof(Shared, text) + text.size()));
    if (!block)
        throw std::bad_alloc();
    block->refs = 1;
    std::memcpy(block->text, text.data(), text.size());
    const auto length = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + 8, &length, sizeof length);
    bytes_[15] = static_cast<char>(SharedMark);
}

CellText::CellText(const CellText& other) noexcept
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    if (IsShared())
        ++SharedBlock()->refs;
}

CellText::CellText(CellText&& other) noexcept
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    // The source becomes an empty inline text, so its destructor leaves the count alone.
    other.SetInlineSize(0);
}

CellText& CellText::operator=(const CellText& other) noexcept
{
    if (this != &other) {
        if (other.IsShared())
            ++other.SharedBlock()->refs;
        Release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    }
    return *this;
}

CellText& CellText::operator=(CellText&& other) noexcept
{
    if (this != &other) {
        Release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.SetInlineSize(0);
    }
    return *this;
}

std::string_view CellText::View() const noexcept
{
    if (IsShared())
        return std::string_view(SharedBlock()->text, SharedLength());
    // A 5-character text stores 10 in byte 15, giving 15 - 10 = 5. The view points into this cell
    // and ends with it.
    return std::string_view(bytes_, InlineCapacity - static_cast<unsigned char>(bytes_[15]));
}

CellText::Shared* CellText::SharedBlock() const noexcept
{
    Shared* block = nullptr;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
}

std::uint32_t CellText::SharedLength() const noexcept
{
    std::uint32_t length = 0;
    std::memcpy(&length, bytes_ + 8, sizeof length);
    return length;
}

void CellText::Release() noexcept
{
    if (!IsShared())
        return;
    Shared* block = SharedBlock();
    if (--block->refs == 0)
        std::free(block);
    SetInlineSize(0);
}

std::ostream& operator<<(std::ostream& out, const CellText& text) { return out << text.View(); }

} // namespace orrelwick
