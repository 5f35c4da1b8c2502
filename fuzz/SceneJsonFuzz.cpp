// libFuzzer target for the scene-file reader from parsed JSON: the input is a
// scene as CBOR, so that nearly every mutation is a well-formed tree and the
// fuzzing reaches the reader's checks of objects, prefabs, overrides,
// components and fields rather than the JSON syntax. Its seeds are the shipped
// scenes and prefabs in that form.
#include <cstdint>
#include <fstream>
#include <vector>

#include "ShippedSeeds.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFileReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    fuzzseeds::writeSeedsIfAsked([](const nlohmann::json& scene) {
        std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(scene);
        return std::string(bytes.begin(), bytes.end());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json scene;
    try {
        // The decoder throws for some sizes even when asked not to; such input is no scene.
        scene = nlohmann::json::from_cbor(data, data + size, true, false);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (scene.is_discarded()) return 0;
    static const std::filesystem::path file = fuzzseeds::inputFile();
    {
        std::ofstream out(file, std::ios::trunc);
        // Invalid UTF-8 in strings cannot be written as JSON text; replace it.
        out << scene.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    engine::SceneFileReader reader(engine::Paths::dataDir());
    auto read = reader.readScene(file);
    (void)read;
    return 0;
}
