// The checker's report: each level's screenshot with every box outlined (green when it holds, red
// with its fault's number when not) and an index.html showing them with the table.
#pragma once

#include <string>

#include "tools/check-pack/PackChecker.hpp"

namespace hh::checkpack {

/// Draws the boxes onto the screenshots `result` names in `dir` and writes `dir`/index.html.
/// False, with the reason in `why`, when a file cannot be read or written.
[[nodiscard]] bool writeReport(const std::string& dir, const PackResult& result, std::string* why);

/// `text` with &, <, >, " and ' written as HTML entities.
std::string escapeHtml(const std::string& text);

}  // namespace hh::checkpack

// Why the boxes are drawn onto the screenshots here and not by the renderer: the report marks the
// game's frame as a player sees it, and the marks (a small digit font included) stay the checker's own.
