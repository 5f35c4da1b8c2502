/*
 * Searches the log with one cursor that only moves forward; a miss reports the wanted line and the
 * whole log.
 */
#include "support/LineMatchers.h"

#include <algorithm>

namespace testsupport {

testing::AssertionResult containsInOrder(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& wanted) {
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) {
            std::string all;
            for (const std::string& l : lines) all += "\n  " + l;
            return testing::AssertionFailure() << "missing (in order) \"" << line << "\" in:" << all;
        }
        // Steps past the match, so a line wanted twice must occur twice.
        ++at;
    }
    return testing::AssertionSuccess();
}

}  // namespace testsupport
