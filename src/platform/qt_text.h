#pragma once
// The program's texts are single bytes (Latin-1); Qt's are Unicode. These two convert at the
// boundary between them. (The texts of Prompts are UTF-8 and converted in qt_prompts.cpp.)

#include <QString>

#include <string>
#include <string_view>

namespace orrelwick {

inline QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

inline std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

} // namespace orrelwick
