#pragma once
// The text of one cell of a list. A list of the object database holds over a million cells, and
// many repeat (every item of a shop shows its settlement and its shop): a short text lives inside
// the cell, and a copy of a longer one shares its text rather than allocating it again. The
// sharing is not thread-safe; rows are made and shown on one thread.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace orrelwick {

class CellText {
public:
    CellText() noexcept { SetInlineSize(0); }
    CellText(std::string_view text);
    CellText(const std::string& text) : CellText(std::string_view(text)) {}
    CellText(const char* text) : CellText(std::string_view(text)) {}
    CellText(const CellText& other) noexcept;
    CellText(CellText&& other) noexcept;
    CellText& operator=(const CellText& other) noexcept;
    CellText& operator=(CellText&& other) noexcept;
    ~CellText() { Release(); }

    std::string_view View() const noexcept;
    operator std::string_view() const noexcept { return View(); }
    std::string Str() const { return std::string(View()); }
    const char* Data() const noexcept { return View().data(); }
    std::size_t Size() const noexcept { return View().size(); }
    bool Empty() const noexcept { return Size() == 0; }

    friend bool operator==(const CellText& a, const CellText& b) { return a.View() == b.View(); }
    friend bool operator==(const CellText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const CellText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const CellText& a, const char* b) { return a.View() == b; }
    template <typename Other>
    friend bool operator!=(const CellText& a, const Other& b) { return !(a == b); }

private:
    // Bytes 0..14 hold an inline text and byte 15 says how much room is left (so a text of 15
    // characters ends in 0); a shared text keeps its block and length in bytes 0..11 and
    // SharedMark in byte 15.
    static constexpr std::size_t InlineCapacity = 15;
    static constexpr unsigned char SharedMark = 0xff;
    struct Shared {
        std::uint32_t refs;
        char text[1];
    };

    bool IsShared() const noexcept { return static_cast<unsigned char>(bytes_[15]) == SharedMark; }
    void SetInlineSize(std::size_t size) noexcept { bytes_[15] = static_cast<char>(InlineCapacity - size); }
    Shared* SharedBlock() const noexcept;
    std::uint32_t SharedLength() const noexcept;
    void Release() noexcept;

    alignas(8) char bytes_[16];
};

std::ostream& operator<<(std::ostream& out, const CellText& text);

// A list shows no more than the first CellShownLength characters of a cell, in the cell and in
// its tooltip: a note can be a whole turn report, and laying it out at every repaint would stall
// the list. The row keeps the whole text for searching and sorting.
constexpr std::size_t CellShownLength = 400;

inline std::string_view CellShownPart(std::string_view text) { return text.substr(0, CellShownLength); }

} // namespace orrelwick
