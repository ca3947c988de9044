// The help viewer. The help file "Vx32.HLP" (program folder) is plain text cut into topics: a
// line that begins with "*---" starts a topic, the line after it is the topic's title and
// first line, and the topic runs up to the next "*---" line. Topics are numbered 0, 1, 2 ... in
// file order; lines before the first "*---" belong to none. A topic is shown through the
// report file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* kHelpFileName = "Vx32.HLP";

// The list text of a topic title: at most 49 characters, and a title longer than 46 shows its
// first 46 followed by "...".
std::string HelpTopicListText(std::string_view title);

// Offers the topic titles in a pick list and shows each chosen topic, offering the list again
// until it is cancelled. A file with one topic shows it once without a list.
void ShowHelpContents(std::string_view path);

// Shows topic n (from 0) through the report file; "Help information not found." when the file
// has no topic n, "Help file cannot be found." when it cannot be opened.
void ShowHelpTopic(int32_t n, std::string_view path);
