// libFuzzer target for the scene-file reader from raw bytes: the input is a
// scene file, read against the shipped data folder (its prefabs). Every input
// must be read or refused with an error; nothing may crash, hang or overflow.
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "ShippedSeeds.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFileReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    fuzzseeds::writeSeedsIfAsked([](const nlohmann::json& scene) { return scene.dump(1); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzzseeds::inputFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SceneFileReader reader(engine::Paths::dataDir());
    auto read = reader.readScene(file);
    (void)read;
    return 0;
}
