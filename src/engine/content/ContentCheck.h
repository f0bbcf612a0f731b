#pragma once
// The whole content folder read as the game would read it when it comes to
// each part, all at once when the program starts: every scene of the scene
// list (a field that names a template names one that can be read) and every
// template and resource (templates/, resources/: panels, marks, days). A
// broken file is then refused at
// start, naming its file, object, component and field, rather than leaving
// a panel or a mark missing later with nothing said.

#include <string>
#include <vector>

namespace eng {

// One line per fault; empty when the content holds. Builds in a world of its
// own and throws it away: nothing wakes, the current world stays current.
std::vector<std::string> CheckContent();

}  // namespace eng
