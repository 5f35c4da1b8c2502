#pragma once
// The UI's pointers from the engine's input: the first mouse button as
// pointer 0 and every touch under its own id.
#include "platform/ui/UiPointerSource.h"

namespace engine {

class InputPointerSource : public UiPointerSource {
public:
    std::vector<UiPointer> poll() override;
};

}  // namespace engine
