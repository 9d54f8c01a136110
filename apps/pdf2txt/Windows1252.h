#pragma once
// Text in the Windows-1252 code page, the one the pre-summary import reads. A character the code
// page does not have becomes '?'.

#include <string>
#include <string_view>

namespace pdf2txt {

std::string toWindows1252(std::u32string_view text);

} // namespace pdf2txt
