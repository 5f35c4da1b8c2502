/*
 * Holds Widget's component macro and the write helper, which creates parent folders first because
 * ofstream does not.
 */
#include "SceneFixtures.h"

#include <fstream>

namespace scenetest {

BUSLINE_COMPONENT(Widget)

void DataFolder::write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = dir.path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace scenetest
