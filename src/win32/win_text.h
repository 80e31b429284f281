// Texts between the viewer and the Windows API: the view model's texts are
// UTF-8, paths and messages are in the system's code page, and the window's
// controls take UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace mirevane::win32 {

// A text of the system (a path, a message) as UTF-16, from the ANSI code page.
std::wstring SystemWide(std::string_view text);
// A UTF-8 text of the viewer (page data ready to show) as UTF-16.
std::wstring Utf8Wide(std::string_view text);
// UTF-16 back to UTF-8, for reading what a control shows.
std::string Utf8Of(std::wstring_view text);

// An open-file dialog's filter of one entry: description and pattern, each
// ended by a NUL, the list ended by another.
std::string DialogFilter(std::string_view description, std::string_view pattern);

}  // namespace mirevane::win32
