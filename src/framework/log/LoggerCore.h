#pragma once
// The line format and file log shared by the common library's logger and the game's copy.
#include <string>
#include <string_view>

namespace KW::detail {

// "[Mirafu][" + category + "]" + subKey, then "[" + subType + "]" when subType is not empty.
std::string Header(std::string_view category, std::string_view subType, std::string_view subKey = {});
// Header(category, subType) + " " + text.
std::string Message(std::string_view category, std::string_view text, std::string_view subType);
// Appends "[" + local date and time + "]" + msg and a line break to <data dir>/DebugLog.txt,
// opening and closing the file for the line. Throws std::runtime_error when it cannot write.
void AppendToLogFile(std::string_view msg);
// The full path of the file log.
std::string LogFilePath();

}  // namespace KW::detail
